/*
 * Moves the player between two states, seated and on foot, held in onFoot. Update works out what
 * is possible now and sends a key press to toggle, which picks getOut or getIn; these check the
 * conditions again, since they can also be called directly. leaveSeat and takeSeat are the
 * matching halves of the change: the first fills the cameras and panels lists, the second restores
 * from them and empties them. CabDoor looks after the machine's controls.
 */
#include "game/onfoot/OnFootSwitch.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "game/onfoot/CabDoor.h"
#include "game/onfoot/DriverPanel.h"
#include "game/onfoot/OnFootController.h"

namespace sw {

namespace {

// The object itself counts as within root; a null root gives false.
bool isWithin(const Object& o, const Object* root) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == root) return true;
    return false;
}

}  // namespace

void OnFootSwitch::Start() {
    if (!walker) {
        log().error("OnFootSwitch on '" + gameObject().path() + "': no walker set; getting out is off");
        setEnabled(false);
        return;
    }
    if (!startOnFoot) {
        walker->setActive(false);
        return;
    }
    // Every door starts out occupied, so all active ones are emptied here; nearestDoor would skip
    // them otherwise. The walker then starts where the scene placed it.
    scene().forEachActive<CabDoor>([](CabDoor& d) { d.vacate(); });
    leaveSeat();
}

CabDoor* OnFootSwitch::driven() const {
    // The remembered seat comes first, because several doors may be occupied at once; the search
    // below takes the first enabled one it meets.
    if (CabDoor* d = seat.get(); d && d->isActiveAndEnabled() && d->occupied()) return d;
    CabDoor* found = nullptr;
    scene().forEachActive<CabDoor>([&found](CabDoor& d) {
        if (!found && d.enabled() && d.occupied()) found = &d;
    });
    return found;
}

CabDoor* OnFootSwitch::nearestDoor() const {
    if (!walker) return nullptr;
    const Vec3 at = walker->transform().position();
    CabDoor* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    scene().forEachActive<CabDoor>([&](CabDoor& d) {
        if (!d.enabled() || d.occupied()) return;
        const float gap = distance(d.doorPoint(), at);
        // Each door is judged by its own reach: at 2 m, one with reach 1.5 is ignored while one
        // with reach 2.5 qualifies. On equal distances the door met first stays.
        if (gap <= d.reach && gap < bestDistance) {
            best = &d;
            bestDistance = gap;
        }
    });
    return best;
}

void OnFootSwitch::Update() {
    // A menu over the game (pause, finish, failure) stops the clock: no getting out or in then.
    const bool running = time().timeScale() > 0.0f;
    walking = onFoot && running;
    if (onFoot) {
        canGetOut = false;
        canGetIn = running && nearestDoor() != nullptr;
    } else {
        // Looked up each frame, so the flag follows the machine's speed and a change of seat.
        const CabDoor* d = driven();
        canGetOut = running && d && d->canLeave();
        canGetIn = false;
    }
    if (input().getKeyDown(key) || input().getKeyDown(padKey)) toggle();
}

void OnFootSwitch::toggle() {
    if (onFoot) getIn();
    else getOut();
}

void OnFootSwitch::leaveSeat() {
    // Off go the driver's panels and every camera but the walker's own.
    panels.clear();
    // Panels that something else has already hidden are left out, so takeSeat will not show them.
    scene().forEachActive<DriverPanel>([this](DriverPanel& p) {
        if (!p.hidden()) panels.emplace_back(&p);
    });
    // Hiding waits until the search is over, so no panel changes state while the scene is being
    // walked; the cameras below are handled the same way.
    for (const Ref<DriverPanel>& p : panels) p->hide();
    cameras.clear();
    scene().forEachActive<Camera>([this](Camera& c) {
        // Cameras that are already off are not listed and so stay off when the driver returns.
        if (c.enabled() && !isWithin(c.gameObject(), walker.get())) cameras.emplace_back(&c);
    });
    for (const Ref<Camera>& c : cameras) c->setEnabled(false);
    walker->setActive(true);
    onFoot = true;
    // Update set this flag before calling toggle, so it is reset here rather than left true until
    // the next frame.
    canGetOut = false;
}

void OnFootSwitch::takeSeat() {
    walker->setActive(false);
    // Cameras and panels may have gone away while the player was walking, hence the null checks.
    for (const Ref<Camera>& c : cameras)
        if (Camera* cam = c.get()) cam->setEnabled(true);
    for (const Ref<DriverPanel>& p : panels)
        if (DriverPanel* panel = p.get()) panel->show();
    cameras.clear();
    panels.clear();
    onFoot = false;
    canGetIn = false;
}

bool OnFootSwitch::getOut() {
    if (onFoot || !walker || !(time().timeScale() > 0.0f)) return false;
    CabDoor* d = driven();
    if (!d || !d->canLeave()) return false;
    d->vacate();
    seat = d;
    // The walker is placed before leaveSeat activates it, so it does not appear at its old
    // position first.
    walker->transform().setPosition(d->doorPoint());
    leaveSeat();
    // Must follow leaveSeat: OnEnable takes the yaw from the transform, and face then replaces it
    // with the door's direction.
    if (OnFootController* c = walker->getComponent<OnFootController>()) c->face(d->doorYaw());
    return true;
}

bool OnFootSwitch::getIn() {
    if (!onFoot || !walker || !(time().timeScale() > 0.0f)) return false;
    // The door is chosen before anything changes, so a failed attempt leaves the walker on foot
    // with the lists intact.
    CabDoor* d = nearestDoor();
    if (!d) return false;
    takeSeat();
    d->occupy();
    seat = d;
    return true;
}

void OnFootSwitch::reflect(TypeBuilder<OnFootSwitch>& t) {
    t.field("walker", &OnFootSwitch::walker)
        .field("key", &OnFootSwitch::key)
        .field("padKey", &OnFootSwitch::padKey)
        .field("startOnFoot", &OnFootSwitch::startOnFoot)
        .privateField("onFoot", &OnFootSwitch::onFoot)
        .privateField("walking", &OnFootSwitch::walking)
        .privateField("canGetOut", &OnFootSwitch::canGetOut)
        .privateField("canGetIn", &OnFootSwitch::canGetIn)
        .method("toggle", &OnFootSwitch::toggle)
        .method("getOut", &OnFootSwitch::getOut)
        .method("getIn", &OnFootSwitch::getIn);
}

}  // namespace sw
