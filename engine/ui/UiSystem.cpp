/*
 * Lays out the canvas trees in window pixels, routes pointers to buttons, sliders and input
 * fields, and turns the laid-out nodes into draw-list vertices. When the hierarchy version
 * changes, rebuildTree flattens the active objects into entries_; layout then walks these parent
 * first and refills nodes_, which hit testing, dragging and drawing read. Later nodes are drawn
 * over earlier ones, so raycast searches from the back. The Input phase lays out before handling
 * pointers, and AfterLate lays out again to pick up changes made in between. Placements, text
 * layouts and glyph vertices are cached and redone only when their inputs differ.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/StableSort.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Widgets.h"

namespace sw {

Affine2 Affine2::inverse(bool& ok) const {
    const float det = a * d - b * c;
    ok = std::fabs(det) > 1e-12f;
    if (!ok) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

UiSystem::UiSystem() {
    // Room for a large menu's tree, so a panel that appears later does not grow the lists mid-game.
    constexpr std::size_t kReservedNodes = 1024;
    nodes_.reserve(kReservedNodes);
    entries_.reserve(kReservedNodes);
}
// Defined here, where FontAtlas is a complete type, as deleting the atlases held by unique_ptr
// requires.
UiSystem::~UiSystem() = default;

namespace {

// The 2D part of a transform's local rotation and scale: where the local x and y axes go.
Affine2 linearPart(const Transform& t, Vec2 translation) {
    const Quat q = t.localRotation();
    const Vec3 s = t.localScale();
    // Most widgets are unturned: skip the two rotations.
    if (q == Quat{}) return {s.x, 0.0f, 0.0f, s.y, translation.x, translation.y};
    // The scaled axes are turned in 3D and their z is dropped, so a widget turned 60 degrees about
    // y keeps half its width on screen.
    const Vec3 x = q * Vec3{s.x, 0, 0};
    const Vec3 y = q * Vec3{0, s.y, 0};
    return {x.x, x.y, y.x, y.y, translation.x, translation.y};
}

Color tint(Color c, Color by, float alpha) { return {c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a * alpha}; }

// Neither colour alpha nor node alpha is consulted, so an invisible graphic with raycastTarget set
// still catches the pointer.
bool isGraphicTarget(const UiParts& p) {
    if (const Image* i = p.image; i && i->isActiveAndEnabled() && i->raycastTarget) return true;
    if (const RawImage* r = p.rawImage; r && r->isActiveAndEnabled() && r->raycastTarget) return true;
    if (const Text* t = p.text; t && t->isActiveAndEnabled() && t->raycastTarget) return true;
    return false;
}

// An object's widget components, looked up now.
UiParts lookUpParts(const Object& o) {
    return {o.getComponent<RectTransform>(), o.getComponent<CanvasGroup>(), o.getComponent<Slider>(),
            o.getComponent<Image>(),         o.getComponent<RawImage>(),    o.getComponent<Text>(),
            o.getComponent<Button>(),        o.getComponent<InputField>()};
}

// Gives an outermost canvas a world transform in window pixels (its origin at origin, unturned,
// scaled by scale), whatever object it sits under, so that its widgets' world positions read in
// pixels even on a moving vehicle. Writes only on a change, so a still canvas is not touched.
void placeInScreenSpace(Transform& t, Vec2 origin, float scale) {
    const Vec3 position{origin.x, origin.y, 0.0f};
    Vec3 localScale{scale, scale, 1.0f};
    if (const Transform* parent = t.parent()) {
        const Vec3 ps = parent->lossyScale();
        // Divides the parent's scale out so the world scale comes to the wanted one: scale 2 under
        // a parent scaled by 4 needs a local scale of 0.5. A parent with a zero component cannot
        // be divided out, and the undivided scale is kept.
        if (ps.x != 0.0f && ps.y != 0.0f && ps.z != 0.0f) localScale = {scale / ps.x, scale / ps.y, 1.0f / ps.z};
        // The world position of a child is computed through its parents and carries rounding
        // error, so an exact comparison could write on every layout. Without a parent, below, the
        // stored values compare exactly.
        if (distance(t.position(), position) > 1e-4f) t.setPosition(position);
        // The absolute value is needed because q and -q are the same rotation.
        if (1.0f - std::fabs(dot(t.rotation(), Quat{})) > 1e-7f) t.setRotation(Quat{});
    } else {
        if (t.localPosition() != position) t.setLocalPosition(position);
        if (t.localRotation() != Quat{}) t.setLocalRotation(Quat{});
    }
    if (t.localScale() != localScale) t.setLocalScale(localScale);
}

// An enabled canvas inside another enabled canvas is laid out as part of the outer one.
// An object's canvas is its first Canvas component.
bool isOutermostCanvas(const Canvas& canvas) {
    if (!canvas.enabled() || canvas.gameObject().getComponent<Canvas>() != &canvas) return false;
    // Disabled canvases further up are passed over, so a canvas under a disabled one can still be
    // outermost.
    for (const Object* p = canvas.gameObject().parent(); p; p = p->parent())
        if (auto* outer = p->getComponent<Canvas>(); outer && outer->enabled()) return false;
    return true;
}

// Scene by scene, then depth first: the order of a walk over the loaded hierarchies.
bool hierarchyBefore(const World& world, const Object* a, const Object* b) {
    if (&a->scene() == &b->scene()) return a->comesBefore(*b);
    // For objects in different scenes, the scene listed first in the world decides.
    for (const auto& scene : world.scenes()) {
        if (scene.get() == &a->scene()) return true;
        if (scene.get() == &b->scene()) return false;
    }
    return false;
}

}  // namespace

// Rebuilds the flat tree and drops the placements remembered in the old entries. The entries hold
// plain pointers to objects and components, so they may be used only while the hierarchy version
// equals the one recorded at the end.
void UiSystem::rebuildTree(World& world) {
    canvases_.clear();
    entries_.clear();
    world.forEachActive<Canvas>([this](Canvas& c) {
        if (isOutermostCanvas(c)) canvases_.push_back({&c.gameObject(), &c, 0, 0});
    });
    // Hierarchy order here; each pass then sorts by sorting order, keeping this order among equals.
    stableInsertionSort(canvases_.begin(), canvases_.end(), [&world](const TreeCanvas& a, const TreeCanvas& b) {
        return hierarchyBefore(world, a.object, b.object);
    });
    for (TreeCanvas& c : canvases_) {
        // Each canvas owns the contiguous range from begin up to but not including end, and the
        // entry at begin is the canvas object itself.
        c.begin = entries_.size();
        collectTree(*c.object, -1, c.begin);
        c.end = entries_.size();
    }
    // The order list gets its size here; layout refills and sorts the values in place without
    // resizing it.
    canvasOrder_.clear();
    for (std::size_t i = 0; i < canvases_.size(); ++i) canvasOrder_.push_back(i);
    prepareTexts(world);
    treeVersion_ = world.hierarchyVersion();
    treeBuilt_ = true;
}

// Reserves cache storage for the texts of scenes not met before, so that their first layout and
// later short changes need fewer allocations during play. Serials of scenes no longer loaded are
// dropped first, which keeps preparedScenes_ from growing without end.
void UiSystem::prepareTexts(const World& world) {
    // Room for this many glyphs at least: the short texts code writes into a panel (times, counts).
    constexpr std::size_t kMinGlyphs = 16;
    constexpr std::size_t kTypicalLines = 2;
    std::erase_if(preparedScenes_, [&world](std::uint64_t serial) {
        return std::none_of(world.scenes().begin(), world.scenes().end(),
                            [serial](const auto& s) { return s->serial() == serial; });
    });
    for (const auto& scene : world.scenes()) {
        if (std::find(preparedScenes_.begin(), preparedScenes_.end(), scene->serial()) != preparedScenes_.end()) continue;
        preparedScenes_.push_back(scene->serial());
        for (Component* c : scene->components()) {
            const auto* text = dynamic_cast<const Text*>(c);
            if (!text || textCache_.contains(text)) continue;
            CachedText& cached = textCache_[text];
            // The life watch must be set here: an expired one would let the sweep in buildDrawList
            // erase the entry and its reserved storage.
            cached.life = text->lifeWatch();  // no atlas yet: the first draw lays it out
            // The byte count is an upper bound for code points in UTF-8: a two-byte letter such as
            // é is one glyph, so the reserve is sufficient for the present text.
            const std::size_t glyphs = std::max(text->text.size(), kMinGlyphs);
            cached.text.reserve(glyphs);
            cached.result.glyphs.reserve(glyphs);
            cached.result.codePoints.reserve(glyphs);
            cached.result.lines.reserve(kTypicalLines);
            cached.vertices.reserve(glyphs * UiDrawList::kVerticesPerQuad);
        }
    }
}

// Appends the object and then its active descendants depth first, so a parent always precedes its
// children and layout can work in a single forward pass.
void UiSystem::collectTree(Object& object, int parent, std::size_t canvasBegin) {
    TreeEntry e;
    e.object = &object;
    e.parent = parent;
    e.parts = lookUpParts(object);
    entries_.push_back(e);
    // Taken before the recursion appends more entries, and relative to the canvas: with
    // canvasBegin 40, the entry at 41 has index 1 and its parent, the canvas, has index 0.
    const int index = static_cast<int>(entries_.size() - 1 - canvasBegin);
    for (const auto& child : object.children())
        if (child->activeInHierarchy()) collectTree(*child, index, canvasBegin);
}

UiParts UiSystem::partsOf(const UiNode& node) const {
    // Components added or removed since the last layout are not in the cached parts: look again.
    if (world_ && treeVersion_ == world_->hierarchyVersion()) return node.parts;
    return lookUpParts(*node.object);
}

void UiSystem::layout(World& world) {
    // Kept for fontAtlas, which has no world to ask when it must report a font that failed to
    // load.
    log_ = &world.log();
    world_ = &world;
    if (!treeBuilt_ || treeVersion_ != world.hierarchyVersion()) rebuildTree(world);
    nodes_.clear();
    // By sorting order; equal orders keep the order of the hierarchy (canvases_ is in that order, and
    // the sort starts from the hierarchy order each time so the result does not depend on the last).
    for (std::size_t i = 0; i < canvasOrder_.size(); ++i) canvasOrder_[i] = i;
    stableInsertionSort(canvasOrder_.begin(), canvasOrder_.end(), [this](std::size_t a, std::size_t b) {
        return canvases_[a].canvas->sortingOrder < canvases_[b].canvas->sortingOrder;
    });

    for (std::size_t ci : canvasOrder_) {
        const TreeCanvas& tree = canvases_[ci];
        const Canvas& canvas = *tree.canvas;
        Object* canvasObject = tree.object;
        const TreeEntry& own = entries_[tree.begin];
        const float refW = std::max(canvas.referenceResolution.x, 1.0f);
        const float refH = std::max(canvas.referenceResolution.y, 1.0f);
        // The smaller ratio makes the whole reference area fit. A 1280 by 1080 window with a 1920
        // by 1080 reference gives min(0.667, 1) = 0.667, so the canvas is 1920 by 1620 units. The
        // lower bound keeps the scale positive for an empty window, because the canvas rectangle
        // is divided by it.
        const float scale = std::max(std::min(screen_.x / refW, screen_.y / refH), 1e-6f);
        // The anchor is a fraction of the window, while the offset is in canvas units and so grows
        // with the scale.
        const Vec2 origin{canvas.screenAnchor.x * screen_.x + canvas.screenOffset.x * scale,
                          canvas.screenAnchor.y * screen_.y + canvas.screenOffset.y * scale};
        placeInScreenSpace(canvasObject->transform(), origin, scale);
        UiNode node;
        node.object = canvasObject;
        node.parts = own.parts;
        node.rect = {0.0f, 0.0f, screen_.x / scale, screen_.y / scale};
        node.toScreen = {scale, 0.0f, 0.0f, scale, origin.x, origin.y};
        if (const CanvasGroup* g = own.parts.group; g && g->enabled()) {
            node.alpha = g->alpha;
            node.interactable = g->interactable;
            node.blocksRaycasts = g->blocksRaycasts;
        }
        // Parent indices in the entries are relative to the canvas; adding base makes them indices
        // into nodes_. This holds only because each entry adds exactly one node, in entry order.
        const std::size_t base = nodes_.size();
        nodes_.push_back(node);
        for (std::size_t i = tree.begin + 1; i < tree.end; ++i) {
            TreeEntry& e = entries_[i];
            layoutEntry(e, static_cast<int>(base) + e.parent);
        }
    }
}

// Collects what placeEntry depends on, so that layoutEntry can compare it with the previous
// layout's copy. A new property that affects placement has to be added here too, or changes to it
// will go unnoticed. A disabled group leaves the same defaults as no group.
UiSystem::LayoutInputs UiSystem::layoutInputs(const TreeEntry& entry, const UiNode& parentNode) {
    LayoutInputs in;
    in.parentRect = parentNode.rect;
    in.parentToScreen = parentNode.toScreen;
    in.parentAlpha = parentNode.alpha;
    in.parentInteractable = parentNode.interactable ? 1 : 0;
    in.parentBlocks = parentNode.blocksRaycasts ? 1 : 0;
    // The transform's version stands for its position, rotation and scale, so a change made by
    // other code forces a new placement.
    in.version = entry.object->transform().version();
    if (const RectTransform* rt = entry.parts.rect) {
        in.anchorMin = rt->anchorMin;
        in.anchorMax = rt->anchorMax;
        in.pivot = rt->pivot;
        in.anchoredPosition = rt->anchoredPosition;
        in.sizeDelta = rt->sizeDelta;
    }
    if (const CanvasGroup* g = entry.parts.group; g && g->enabled()) {
        in.groupOn = 1;
        in.groupAlpha = g->alpha;
        in.groupInteractable = g->interactable ? 1 : 0;
        in.groupBlocks = g->blocksRaycasts ? 1 : 0;
    }
    return in;
}

void UiSystem::layoutEntry(TreeEntry& entry, int parentIndex) {
    Object& object = *entry.object;
    // This reference points into nodes_ and must not be used after the push_back at the end, which
    // may move the storage.
    const UiNode& parentNode = nodes_[static_cast<std::size_t>(parentIndex)];
    const LayoutInputs inputs = layoutInputs(entry, parentNode);
    // The comparison is bytewise: 0.0 and -0.0 count as different, which costs only a repeated
    // placement.
    if (!entry.placed || std::memcmp(&inputs, &entry.inputs, sizeof inputs) != 0) placeEntry(entry, parentNode);
    // Done on every layout, because the value can change while the slider's own placement inputs
    // stay the same. At 0.25 the fill spans anchors 0 to 0.25 and the handle sits at 0.25. A fill
    // or handle below the slider in the tree is visited later, so it follows in this same pass.
    if (Slider* slider = entry.parts.slider) {
        const float v = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
        if (RectTransform* fill = slider->fillRect.get()) {
            fill->anchorMin.x = 0.0f;
            fill->anchorMax.x = v;
        }
        if (RectTransform* handle = slider->handleRect.get()) {
            handle->anchorMin.x = v;
            handle->anchorMax.x = v;
        }
    }

    UiNode node;
    node.object = &object;
    node.parts = entry.parts;
    node.rect = entry.rect;
    node.toScreen = entry.toScreen;
    node.alpha = entry.alpha;
    node.interactable = entry.interactable;
    node.blocksRaycasts = entry.blocksRaycasts;
    node.parent = parentIndex;
    nodes_.push_back(node);
}

void UiSystem::placeEntry(TreeEntry& entry, const UiNode& parentNode) {
    const Rect parentRect = parentNode.rect;
    const Affine2 parentToScreen = parentNode.toScreen;
    float alpha = parentNode.alpha;
    bool interactable = parentNode.interactable, blocks = parentNode.blocksRaycasts;
    Transform& t = entry.object->transform();

    Vec2 pivotPos;
    Rect local;
    if (RectTransform* rt = entry.parts.rect) {
        if (rt->laidOut_ && t.version() != rt->laidOutVersion_) {
            // Moved by other code since the last layout: keep the move as an anchored offset.
            const Vec3 lp = t.localPosition();
            // If the last layout put the pivot at (100, 50) and code moved it to (110, 50),
            // anchoredPosition.x grows by 10 and the layout below arrives at the moved place. A
            // version change without a move adds zero.
            rt->anchoredPosition = rt->anchoredPosition + (Vec2{lp.x, lp.y} - rt->laidOutPosition_);
        }
        const Rect r = rt->layout(parentRect);
        pivotPos = {r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y};
        // The rectangle is kept relative to the pivot, so rotation and scale act about it. With
        // r.x = 20, width 200 and pivot 0.5, the pivot lies at 120 and the local rectangle starts
        // at -100.
        local = {r.x - pivotPos.x, r.y - pivotPos.y, r.width, r.height};
        const Vec3 lp = t.localPosition();
        // Writing only on a difference leaves the version of a resting widget alone, which is what
        // lets layoutEntry skip it next time. The z set by other code is kept.
        if (lp.x != pivotPos.x || lp.y != pivotPos.y) t.setLocalPosition({pivotPos.x, pivotPos.y, lp.z});
        rt->laidOutPosition_ = pivotPos;
        // Read after the position is written; otherwise the layout's own move would look like one
        // made by other code next time.
        rt->laidOutVersion_ = t.version();
        rt->laidOut_ = true;
    } else {
        // A plain object in a canvas tree fills its parent and moves by its own transform.
        const Vec3 lp = t.localPosition();
        pivotPos = {lp.x, lp.y};
        // Subtracting the object's position makes its rectangle coincide with the parent's while
        // it is unturned and unscaled, and children with anchors can measure against it.
        local = {parentRect.x - pivotPos.x, parentRect.y - pivotPos.y, parentRect.width, parentRect.height};
    }

    if (const CanvasGroup* g = entry.parts.group; g && g->enabled()) {
        // Alpha multiplies down the tree, so 0.5 inside 0.5 shows at 0.25. The two flags can only
        // be switched off on the way down, so an inner group cannot re-enable what an outer one
        // forbids.
        alpha *= g->alpha;
        interactable = interactable && g->interactable;
        blocks = blocks && g->blocksRaycasts;
    }
    entry.rect = local;
    // The local part applies first, then the parent's mapping, so each node goes straight from its
    // own units to window pixels.
    entry.toScreen = parentToScreen * linearPart(t, pivotPos);
    entry.alpha = alpha;
    entry.interactable = interactable;
    entry.blocksRaycasts = blocks;
    // Taken after the placing, which may have moved the transform (and so its version).
    entry.inputs = layoutInputs(entry, parentNode);
    entry.placed = true;
}

// The result points into nodes_ and is valid only until the next layout refills the list. It is
// null for an object outside the laid-out trees.
const UiNode* UiSystem::nodeOf(const Object& object) const {
    const int i = findNode(&object);
    return i < 0 ? nullptr : &nodes_[static_cast<std::size_t>(i)];
}

int UiSystem::findNode(const Object* object) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].object == object) return static_cast<int>(i);
    return -1;
}

// The order is bottom left, bottom right, top right, top left in the widget's own frame; the quads
// built for drawing use the same order.
void UiSystem::corners(const UiNode& node, Vec2 (&out)[4]) {
    const Rect& r = node.rect;
    out[0] = node.toScreen.apply({r.x, r.y});
    out[1] = node.toScreen.apply({r.x + r.width, r.y});
    out[2] = node.toScreen.apply({r.x + r.width, r.y + r.height});
    out[3] = node.toScreen.apply({r.x, r.y + r.height});
}

std::optional<Vec2> UiSystem::centreOf(const Object& object) const {
    const UiNode* n = nodeOf(object);
    if (!n) return std::nullopt;
    return n->toScreen.apply(n->rect.center());
}

const UiNode* UiSystem::raycast(Vec2 pixel) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!it->blocksRaycasts || !isGraphicTarget(partsOf(*it))) continue;
        bool ok = false;
        // Bringing the pixel into the widget's frame lets turned widgets be tested against their
        // true shape, not a bounding box. A widget scaled to zero has no inverse and cannot be
        // hit.
        const Affine2 inv = it->toScreen.inverse(ok);
        if (ok && it->rect.contains(inv.apply(pixel))) return &*it;
    }
    return nullptr;
}

// Sets at most one of the two outputs. The climb starts at the topmost hit graphic and goes
// through its parents, so a press on a label reaches the button that holds it.
void UiSystem::handlerAt(Vec2 pixel, Button*& button, Slider*& slider) const {
    button = nullptr;
    slider = nullptr;
    const UiNode* hit = raycast(pixel);
    for (int i = hit ? static_cast<int>(hit - nodes_.data()) : -1; i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent) {
        const UiNode& n = nodes_[static_cast<std::size_t>(i)];
        const UiParts parts = partsOf(n);
        Button* b = parts.button;
        Slider* s = parts.slider;
        if ((b && b->isActiveAndEnabled()) || (s && s->isActiveAndEnabled())) {
            // The nearest handler takes the pointer, and refuses it while it cannot be used.
            if (!n.interactable) return;
            if (b && b->isActiveAndEnabled() && b->interactable) button = b;
            else if (s && s->isActiveAndEnabled() && s->interactable) slider = s;
            return;
        }
    }
}

// Climbs as handlerAt does but stops only at an enabled input field, so buttons and sliders on the
// way do not end the search. A field that cannot be used gives null instead of passing the press
// to one further up.
InputField* UiSystem::fieldAt(Vec2 pixel) const {
    const UiNode* hit = raycast(pixel);
    for (int i = hit ? static_cast<int>(hit - nodes_.data()) : -1; i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent) {
        const UiNode& n = nodes_[static_cast<std::size_t>(i)];
        InputField* f = partsOf(n).field;
        if (f && f->isActiveAndEnabled()) return n.interactable && f->interactable ? f : nullptr;
    }
    return nullptr;
}

// Called for every press, so a press on empty space or on another widget also takes the focus from
// the current field. The old field loses focus before the new one gains it.
void UiSystem::focusFieldAt(Vec2 pixel) {
    InputField* field = fieldAt(pixel);
    InputField* had = focusedField_.get();
    if (had && had != field) had->unfocus();
    if (field) field->focus();
    focusedField_ = field;
}

Button* UiSystem::buttonAt(Vec2 pixel) const {
    Button* b = nullptr;
    Slider* s = nullptr;
    handlerAt(pixel, b, s);
    return b;
}

Slider* UiSystem::sliderAt(Vec2 pixel) const {
    Button* b = nullptr;
    Slider* s = nullptr;
    handlerAt(pixel, b, s);
    return s;
}

void UiSystem::dragSlider(Slider& slider, Vec2 pixel) const {
    const int i = findNode(&slider.gameObject());
    // A slider that has left the layout keeps its value, as there is no rectangle to measure
    // against.
    if (i < 0) return;
    const UiNode& n = nodes_[static_cast<std::size_t>(i)];
    bool ok = false;
    const Affine2 inv = n.toScreen.inverse(ok);
    if (!ok || n.rect.width <= 0.0f) return;
    // With a rectangle from x = -100, width 200, and a local x of 50, t is 0.75; a range of 0 to
    // 10 then gives 7.5. Clamping holds the value at an end when the pointer runs past it.
    const float t = std::clamp((inv.apply(pixel).x - n.rect.x) / n.rect.width, 0.0f, 1.0f);
    slider.setValue(slider.minValue + (slider.maxValue - slider.minValue) * t);
}

// Counts usable buttons and sliders only; input fields do not make this true.
bool UiSystem::controlsShown() const {
    for (const UiNode& n : nodes_) {
        if (n.alpha <= 0.0f || !n.interactable || !n.blocksRaycasts) continue;
        const UiParts parts = partsOf(n);
        const Button* b = parts.button;
        const Slider* s = parts.slider;
        if ((b && b->isActiveAndEnabled() && b->interactable) || (s && s->isActiveAndEnabled() && s->interactable))
            return true;
    }
    return false;
}

void UiSystem::handlePointers(World& world) {
    Input& input = world.input();
    input.setOnScreenControlsShown(controlsShown());
    const auto& pointers = input.pointers();
    for (const Pointer& p : pointers) {
        if (p.pressedThisFrame) {
            // A press on any widget belongs to the interface: its drag turns no camera.
            if (raycast(p.position)) input.claimPointer(p.id);
            focusFieldAt(p.position);
            Button* b = nullptr;
            Slider* s = nullptr;
            handlerAt(p.position, b, s);
            if (b) {
                presses_.push_back({p.id, b, nullptr});
                b->press();
            } else if (s) {
                presses_.push_back({p.id, nullptr, s});
                dragSlider(*s, p.position);
            }
        }
        // Runs in the same pass as the recording above, so a tap that starts and ends within one
        // frame is still pressed, released and clicked.
        for (auto it = presses_.begin(); it != presses_.end();) {
            if (it->pointerId != p.id) {
                ++it;
                continue;
            }
            // The frame of the press has already set the value above. The frame of the release is
            // included, so the slider ends at the final pointer position.
            if (Slider* s = it->slider.get(); s && !p.pressedThisFrame) dragSlider(*s, p.position);
            if (!p.down || p.releasedThisFrame) {
                if (Button* b = it->button.get()) {
                    // A pointer dropped without lifting (focus lost) releases but does not click.
                    const bool over = p.releasedThisFrame && buttonAt(p.position) == b;
                    b->release();
                    if (over) b->click();
                }
                it = presses_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // A press whose pointer vanished without a release (input dropped) still releases.
    std::erase_if(presses_, [&](const Press& press) {
        const bool present = std::any_of(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == press.pointerId; });
        if (!present)
            if (Button* b = press.button.get()) b->release();
        return !present;
    });
}

void UiSystem::onFramePhase(FramePhase phase, World& world) {
    if (phase == FramePhase::Input) {
        layout(world);
        handlePointers(world);
    } else if (phase == FramePhase::AfterLate) {
        layout(world);
    }
}

const FontAtlas* UiSystem::fontAtlas(const Font* font) {
    // With no default font set either, the key stays null and the built-in path is loaded.
    if (!font) font = defaultFont_;
    auto it = atlases_.find(font);
    if (it == atlases_.end()) {
        auto atlas = std::make_unique<FontAtlas>();
        std::string error;
        if (!atlas->load(font ? font->path() : std::string(kDefaultFontPath), error) && log_)
            log_->error("UI: " + error + "; texts in this font are not drawn");
        // A failed load is stored as well, so the error is logged once and the file is not tried
        // again on every draw; the loaded() test below then returns null.
        it = atlases_.emplace(font, std::move(atlas)).first;
    }
    return it->second->loaded() ? it->second.get() : nullptr;
}

void UiSystem::adoptFontAtlas(const Font* font, std::unique_ptr<FontAtlas> atlas) {
    if (!font) font = defaultFont_;
    // try_emplace leaves an existing entry alone, so atlas pointers already handed out and kept in
    // textCache_ stay valid. An atlas that is null or not loaded is dropped.
    if (atlas && atlas->loaded()) atlases_.try_emplace(font, std::move(atlas));
}

namespace {

// Texture coordinate of a point of a widget's rectangle, for a picture covering the rectangle.
Vec2 uvOf(const Rect& r, Vec2 p) {
    // Widget y points up while v counts from the top: the top edge gives v = 0 and the bottom edge
    // v = 1. A side of zero length is not divided by.
    return {r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f, 1.0f - (r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f)};
}

void addRect(UiDrawList& out, const UiNode& n, const Rect& part, Color color, const Sprite* sprite, Vec2 uvOffset) {
    const Vec2 local[4] = {{part.x, part.y}, {part.x + part.width, part.y}, {part.x + part.width, part.y + part.height},
                           {part.x, part.y + part.height}};
    Vec2 p[4], uv[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = n.toScreen.apply(local[i]);
        // Coordinates come from the whole widget, not from part, so a partly filled bar cuts the
        // picture off instead of squeezing it: a horizontal fill of 0.25 shows u from 0 to 0.25.
        uv[i] = uvOf(n.rect, local[i]) + uvOffset;
    }
    out.addQuad(p, uv, color, sprite, nullptr);
}

// A pie from the top, clockwise, covering fraction of a full turn of the rectangle.
void addRadial(UiDrawList& out, const UiNode& n, float fraction, Color color, const Sprite* sprite, Vec2 uvOffset) {
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    const Rect& r = n.rect;
    const Vec2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0.0f || hh <= 0.0f) return;
    const float end = std::clamp(fraction, 0.0f, 1.0f) * kTurn;
    const float corner = std::atan2(hw, hh);  // angle from the top to the top-right corner
    // The rectangle's corners are breakpoints because its edge is straight only between them. For
    // a 200 by 100 widget corner is atan2(100, 50), about 63.4 degrees, giving corners at 63.4,
    // 116.6, 243.4 and 296.6.
    float angles[6] = {0.0f, corner, kTurn * 0.5f - corner, kTurn * 0.5f + corner, kTurn - corner, end};
    std::sort(angles, angles + 6);
    auto edgePoint = [&](float a) {
        const float dx = std::sin(a), dy = std::cos(a);
        // Stretches the direction until it meets the nearer pair of sides. The huge value takes a
        // pair out of the choice when the direction runs parallel to it, avoiding a division by
        // nearly zero.
        const float s = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        return Vec2{c.x + dx * s, c.y + dy * s};
    };
    auto vertex = [&](Vec2 p) { return UiVertex{n.toScreen.apply(p), uvOf(r, p) + uvOffset, color}; };
    float prev = 0.0f;
    for (float a : angles) {
        // Corners past the end collapse onto it and add no triangle. In a square at fraction 0.25
        // the end is 90 degrees: triangles cover 0 to 45 and 45 to 90, and the corners from 135 on
        // are skipped.
        if (a > end) a = end;
        if (a > prev) out.addTriangle(vertex(c), vertex(edgePoint(prev)), vertex(edgePoint(a)), sprite, nullptr);
        prev = std::max(prev, a);
    }
}

}  // namespace

// Image, raw image and text are added in this order, so a text lies over a picture on the same
// object.
void UiSystem::drawNode(const UiNode& n, UiDrawList& out) {
    const UiParts parts = partsOf(n);
    if (const Image* image = parts.image; image && image->isActiveAndEnabled()) {
        Color c = image->color;
        // The button's colours tint only the Image on its own object; a RawImage or Text there
        // keeps its colour.
        if (const Button* b = parts.button; b && b->isActiveAndEnabled())
            c = tint(c, b->pressed() ? b->pressedColor : b->normalColor, 1.0f);
        c.a *= n.alpha;
        const Vec2 offset = image->material ? image->material->mainTextureOffset : Vec2{};
        const float f = std::clamp(image->fillAmount, 0.0f, 1.0f);
        const Rect& r = n.rect;
        if (image->type == ImageType::Simple) addRect(out, n, r, c, image->sprite, offset);
        else if (image->fillMethod == FillMethod::Horizontal) addRect(out, n, {r.x, r.y, r.width * f, r.height}, c, image->sprite, offset);
        else if (image->fillMethod == FillMethod::Vertical) addRect(out, n, {r.x, r.y, r.width, r.height * f}, c, image->sprite, offset);
        else addRadial(out, n, f, c, image->sprite, offset);
    }
    if (const RawImage* raw = parts.rawImage; raw && raw->isActiveAndEnabled()) {
        const Rect& r = n.rect;
        const Rect& uvr = raw->uvRect;
        const Vec2 local[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
        const Vec2 frac[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Vec2 p[4], uv[4];
        for (int i = 0; i < 4; ++i) {
            p[i] = n.toScreen.apply(local[i]);
            // uvRect counts y from the picture's bottom; texture rows count from its top.
            uv[i] = {uvr.x + uvr.width * frac[i].x, 1.0f - (uvr.y + uvr.height * frac[i].y)};
        }
        out.addQuad(p, uv, raw->color.withAlpha(raw->color.a * n.alpha), raw->texture, nullptr);
    }
    if (const Text* text = parts.text; text && text->isActiveAndEnabled() && !text->text.empty()) {
        const FontAtlas* atlas = fontAtlas(text->font);
        if (!atlas) return;
        const Color c = text->color.withAlpha(text->color.a * n.alpha);
        const std::vector<UiVertex>& vertices = textVertices(*text, *atlas, n, c);
        out.addVertices(vertices.data(), vertices.size(), nullptr, atlas);
    }
}

// The cache is keyed by the component's address, which a new Text can reuse after the old one is
// destroyed; the expired life watch reveals that. Glyphs are laid out in the widget's own units,
// so moving, turning or recolouring a text needs no new layout.
UiSystem::CachedText& UiSystem::cachedLayout(const Text& text, const FontAtlas& atlas, const Rect& box) {
    CachedText& c = textCache_[&text];
    if (c.life.expired() || c.text != text.text || c.fontSize != text.fontSize || c.box != box ||
        c.alignment != text.alignment || c.atlas != &atlas) {
        c.life = text.lifeWatch();
        c.text = text.text;
        c.fontSize = text.fontSize;
        c.box = box;
        c.alignment = text.alignment;
        c.atlas = &atlas;
        layoutTextInto(c.result, atlas, text.text, static_cast<float>(text.fontSize), box, text.alignment);
        c.fresh = true;
    }
    return c;
}

const std::vector<UiVertex>& UiSystem::textVertices(const Text& text, const FontAtlas& atlas, const UiNode& n, Color color) {
    CachedText& c = cachedLayout(text, atlas, n.rect);
    // A move or fade rebuilds the vertices from the cached glyphs without laying the text out
    // again; a resting text reuses both. The colour passed in already includes the node's alpha.
    if (c.fresh || c.toScreen != n.toScreen || c.color != color) {
        c.fresh = false;
        c.toScreen = n.toScreen;
        c.color = color;
        c.vertices.clear();
        for (const PlacedGlyph& g : c.result.glyphs) {
            const Rect& q = g.quad;
            const Vec2 p[4] = {n.toScreen.apply({q.x, q.y}), n.toScreen.apply({q.x + q.width, q.y}),
                               n.toScreen.apply({q.x + q.width, q.y + q.height}), n.toScreen.apply({q.x, q.y + q.height})};
            // Corners start at the bottom left, while v0 belongs to the glyph's top, so the first
            // corner takes (u0, v1).
            const Vec2 uv[4] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
            UiVertex quad[6];
            UiDrawList::quadVertices(p, uv, color, quad);
            c.vertices.insert(c.vertices.end(), quad, quad + 6);
        }
    }
    return c.vertices;
}

void UiSystem::buildDrawList(UiDrawList& out) {
    // Texts go only with a change of the hierarchy, so the cache needs a look only after one.
    if (!world_ || sweptVersion_ != world_->hierarchyVersion()) {
        // Runs before drawing, so entries of destroyed texts are gone before any lookup, and the
        // sweep is not repeated for each frame of an unchanged hierarchy.
        std::erase_if(textCache_, [](const auto& entry) { return entry.second.life.expired(); });
        if (world_) sweptVersion_ = world_->hierarchyVersion();
    }
    out.clear();
    // The order of nodes_ is the painting order: canvases by sorting order, then each tree depth
    // first. Since alpha multiplies downwards, a group at zero hides its whole subtree here.
    for (const UiNode& n : nodes_)
        if (n.alpha > 0.0f) drawNode(n, out);
}

}  // namespace sw
