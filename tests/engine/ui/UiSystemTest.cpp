/*
 * Builds small widget trees in code and checks where UiSystem places them, what a pointer hits,
 * which callbacks run and which vertices are drawn. Tests either call layout() directly or run
 * world.frame(), which also handles the pointer events given to the world's input. Layout produces
 * the node list that nodeOf() and the raycasts read, so a change to the hierarchy or to a
 * rectangle shows only after another pass. Sizes are written in 1280 x 720 reference units, while
 * results are compared in window pixels, 1.5 times as large, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "tests/support/AllocationCounter.h"

namespace sw {
namespace {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() : world(log), scene(world.createScene("ui")) {
        log.setEcho(false);
        world.addService(ui);
        ui.setScreenSize({1920.0f, 1080.0f});  // 1.5 times the 1280 x 720 reference
        canvas = &scene.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }

    // A widget with a rectangle and (optionally) an image that catches pointers.
    Object& widget(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                   Vec2 size, bool image = true) {
        // With no parent given the widget goes under the fixture's canvas. Siblings draw in the
        // order they are made, so a later one covers an earlier one.
        Object& o = scene.createObject(name, parent ? parent : canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        if (image) o.addComponent<Image>();
        return o;
    }

    // The button is 100 x 50 units around its centre, so it reaches 50 units sideways and 25 up
    // and down. The callbacks hold a reference to events, so that vector must outlive any frame
    // that can fire them; the name is copied.
    Button& button(const std::string& name, Vec2 centre, std::vector<std::string>& events) {
        Object& o = widget(name, nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, {100, 50});
        auto& b = o.addComponent<Button>();
        b.onPress.push_back([&events, name] { events.push_back(name + " press"); });
        b.onRelease.push_back([&events, name] { events.push_back(name + " release"); });
        b.onClick.push_back([&events, name] { events.push_back(name + " click"); });
        return b;
    }

    // Window pixels of a point given in reference units (the canvas scale is 1.5).
    static Vec2 px(float x, float y) { return {x * 1.5f, y * 1.5f}; }

    // Reads corner 0 (bottom-left) and the opposite corner 2 (top-right) as a position and a size.
    // This describes only an upright widget; tests that turn one look at the corners themselves.
    Rect screenRect(const Object& o) {
        const UiNode* n = ui.nodeOf(o);
        EXPECT_NE(n, nullptr);
        Vec2 c[4];
        UiSystem::corners(*n, c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }

    // Members are built in the order they are declared: the log before the world that takes it,
    // and the world before the scene made in it. Moving them would use an object before it exists.
    Log log;
    World world;
    Scene& scene;
    UiSystem ui;
    Object* canvas = nullptr;
};

// Compares with a small tolerance, since the pixel values come from scaled float arithmetic.
void expectRect(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.width, b.width, 1e-3f);
    EXPECT_NEAR(a.height, b.height, 1e-3f);
}

TEST_F(UiFixture, AnchorsPivotsAndCanvasScalePlaceWidgetsInPixels) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;  // reference units, before the 1.5 scale
    };
    // In the top-right row the pivot sits at (1280 - 10, 720 - 20) = (1270, 700), and taking off
    // the size gives (1170, 650). In the stretched row the anchors span the full 1280, sizeDelta
    // -20 leaves 1260, and the middle pivot splits the loss into 10 on each side.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},      // centred
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1170, 650, 100, 50}},                    // top-right corner
        {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 40}, {5, 5, 30, 40}},                               // bottom-left
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-20, 60}, {10, 0, 1260, 60}},                        // stretched bar
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},                        // fill
    };
    std::vector<Object*> objects;
    // The widgets share one name and one canvas; they are told apart by their object pointers,
    // kept in the order of the rows.
    for (const Case& c : cases) objects.push_back(&widget("w", nullptr, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size));
    ui.layout(world);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        const Rect e = cases[i].expected;
        expectRect(screenRect(*objects[i]), {e.x * 1.5f, e.y * 1.5f, e.width * 1.5f, e.height * 1.5f});
    }
}

TEST_F(UiFixture, ChildRectsFollowTheParentAndTheTransformTurnsAndScalesAboutThePivot) {
    Object& panel = widget("Panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    Object& child = widget("Child", &panel, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20});
    ui.layout(world);
    // The panel's top-right corner is at (300, 200). The child's anchor and pivot are both its
    // top-right, so it starts at (300 - 50, 200 - 20).
    expectRect(screenRect(child), {250 * 1.5f, 180 * 1.5f, 50 * 1.5f, 20 * 1.5f});

    // Turning the panel 90 degrees about its pivot (its bottom-left corner) swings the child round it.
    panel.transform().setLocalEulerAngles({0, 0, 90});
    // Scaling works about the child's pivot, its top-right corner, so that corner stays where the
    // turn puts it and the others move away from it.
    child.transform().setLocalScale({2, 2, 1});
    ui.layout(world);
    Vec2 c[4];
    // A quarter turn takes (x, y) to (-y, x). The pivot offset (200, 100) becomes (-100, 200), and
    // adding the panel's corner at (100, 100) puts it at (0, 300).
    UiSystem::corners(*ui.nodeOf(child), c);
    // The child's pivot sat at (200, 100) from the panel's pivot; turned it is at (-100, 200).
    EXPECT_NEAR(c[2].x, (100 - 100) * 1.5f, 1e-3f);
    EXPECT_NEAR(c[2].y, (100 + 200) * 1.5f, 1e-3f);
    // Its bottom-left corner lies 2 x (50, 20) before the pivot, turned: (+40, -100).
    EXPECT_NEAR(c[0].x, (0 + 40) * 1.5f, 1e-3f);
    EXPECT_NEAR(c[0].y, (300 - 100) * 1.5f, 1e-3f);
}

TEST_F(UiFixture, WorldPositionReadsInPixelsAndSettingItMovesTheWidget) {
    Object& marker = widget("Marker", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 40}, {10, 10});
    ui.layout(world);
    // After a layout the transform's position is the pivot in pixels: 100 x 1.5 and 40 x 1.5.
    EXPECT_NEAR(marker.transform().position().x, 150.0f, 1e-3f);
    EXPECT_NEAR(marker.transform().position().y, 60.0f, 1e-3f);

    // The new position is turned back into reference units by the next layout, 300 / 1.5 = 200,
    // and only then appears in anchoredPosition.
    marker.transform().setPosition({300.0f, 60.0f, 0.0f});  // pixels
    ui.layout(world);
    EXPECT_NEAR(marker.getComponent<RectTransform>()->anchoredPosition.x, 200.0f, 1e-3f);
    EXPECT_NEAR(marker.transform().position().x, 300.0f, 1e-3f);
    // A second pass must not apply the same move again.
    ui.layout(world);  // an unmoved widget stays put
    EXPECT_NEAR(marker.transform().position().x, 300.0f, 1e-3f);
}

TEST_F(UiFixture, AKeptPlacingFollowsEveryFieldCodeWritesBetweenPasses) {
    Object& panel = widget("Panel", nullptr, {0, 0}, {0.5f, 1}, {0, 0}, {10, 20}, {-40, -30});
    auto& group = panel.addComponent<CanvasGroup>();
    Object& child = widget("Child", &panel, {0.2f, 0.2f}, {0.8f, 0.4f}, {0.5f, 0.5f}, {5, 5}, {10, 10});
    // Has no RectTransform, so the chain from child to leaf passes through a plain transform,
    // which must also be watched for turns and moves.
    Object& plain = scene.createObject("Plain", &child);
    Object& leaf = widget("Leaf", &plain, {1, 1}, {1, 1}, {1, 0}, {-3, 4}, {30, 12});
    auto rt = [](Object& o) { return o.getComponent<RectTransform>(); };
    // The edits add up: each runs on the state the earlier ones left. The first changes nothing,
    // to show that a pass over an untouched tree keeps its results.
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"nothing", [] {}},
        {"anchorMin", [&] { rt(child)->anchorMin = {0.1f, 0.3f}; }},
        {"anchorMax", [&] { rt(panel)->anchorMax = {0.7f, 0.9f}; }},
        {"pivot", [&] { rt(leaf)->pivot = {0.25f, 0.75f}; }},
        {"anchoredPosition", [&] { rt(child)->anchoredPosition = {-8, 2}; }},
        {"sizeDelta", [&] { rt(panel)->sizeDelta = {12, 0}; }},
        {"group alpha", [&] { group.alpha = 0.3f; }},
        {"group interactable", [&] { group.interactable = false; }},
        {"group blocks", [&] { group.blocksRaycasts = false; }},
        {"group disabled", [&] { group.setEnabled(false); }},
        {"turned", [&] { plain.transform().setLocalEulerAngles({0, 0, 30}); }},
        {"scaled", [&] { child.transform().setLocalScale({2, 0.5f, 1}); }},
        {"plain moved", [&] { plain.transform().setLocalPosition({7, -9, 0}); }},
        {"moved in pixels", [&] { leaf.transform().setPosition({400, 300, 0}); }},
        {"window resized", [&] { ui.setScreenSize({1280, 1024}); }},
    };
    ui.layout(world);
    for (const auto& [what, edit] : edits) {
        edit();
        ui.layout(world);
        UiSystem fresh;  // lays everything out from scratch
        // The last edit resizes the window, so the size must be copied for both systems to lay out
        // against the same screen.
        fresh.setScreenSize(ui.screenSize());
        fresh.layout(world);
        // Stops here on a mismatch, because the loop below uses one index for both node lists.
        ASSERT_EQ(ui.nodes().size(), fresh.nodes().size()) << what;
        for (std::size_t i = 0; i < ui.nodes().size(); ++i) {
            const UiNode& kept = ui.nodes()[i];
            const UiNode& made = fresh.nodes()[i];
            // Compared exactly, without a tolerance: a kept value must equal the one computed from
            // scratch, not just come close.
            EXPECT_EQ(kept.rect, made.rect) << what << ", node " << i;
            EXPECT_EQ(kept.toScreen, made.toScreen) << what << ", node " << i;
            EXPECT_EQ(kept.alpha, made.alpha) << what << ", node " << i;
            EXPECT_EQ(kept.interactable, made.interactable) << what << ", node " << i;
            EXPECT_EQ(kept.blocksRaycasts, made.blocksRaycasts) << what << ", node " << i;
        }
    }
}

TEST_F(UiFixture, CanvasGroupAlphaMultipliesAndInactiveObjectsAreSkipped) {
    Object& outer = widget("Outer", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    outer.addComponent<CanvasGroup>().alpha = 0.5f;
    Object& inner = widget("Inner", &outer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    inner.addComponent<CanvasGroup>().alpha = 0.4f;
    Object& leaf = widget("Leaf", &inner, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Object& hidden = widget("Hidden", &inner, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Object& belowHidden = widget("BelowHidden", &hidden, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // Hiding the parent also removes belowHidden, which is still active itself.
    hidden.setActive(false);
    ui.layout(world);
    ASSERT_NE(ui.nodeOf(leaf), nullptr);
    // Group alphas multiply down the tree: 0.5 x 0.4 = 0.2. The leaf has no group of its own and
    // takes the product.
    EXPECT_NEAR(ui.nodeOf(leaf)->alpha, 0.2f, 1e-6f);
    EXPECT_EQ(ui.nodeOf(hidden), nullptr);
    EXPECT_EQ(ui.nodeOf(belowHidden), nullptr);

    UiDrawList list;
    ui.buildDrawList(list);
    ASSERT_EQ(list.vertices().size(), 3u * 6u);  // outer, inner and leaf images, two triangles each
    // A parent draws before its children, so the last vertex belongs to the leaf and carries the
    // multiplied alpha.
    EXPECT_NEAR(list.vertices().back().color.a, 0.2f, 1e-6f);
}

TEST_F(UiFixture, RaycastFindsTheTopmostTargetAndRespectsGroups) {
    std::vector<std::string> events;
    Button& under = button("Under", {200, 200}, events);
    Object& cover = widget("Cover", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {40, 40});
    ui.layout(world);
    EXPECT_EQ(ui.buttonAt(px(200, 200)), nullptr);            // covered by a plain image drawn later
    // The button spans x 150 to 250 and the cover 180 to 220, so 240 touches only the button and
    // 260 touches neither.
    EXPECT_EQ(ui.buttonAt(px(240, 200)), &under);              // beside the cover
    EXPECT_EQ(ui.buttonAt(px(260, 200)), nullptr);             // outside the button

    cover.addComponent<CanvasGroup>().blocksRaycasts = false;  // lets pointers through
    ui.layout(world);
    EXPECT_EQ(ui.buttonAt(px(200, 200)), &under);

    // The button is still laid out and in the way, but a group that is not interactable keeps it
    // from being returned.
    under.gameObject().addComponent<CanvasGroup>().interactable = false;
    ui.layout(world);
    EXPECT_EQ(ui.buttonAt(px(200, 200)), nullptr);
}

TEST_F(UiFixture, ATextChildPassesThePointerToItsButton) {
    std::vector<std::string> events;
    Button& b = button("Play", {640, 360}, events);
    Object& label = widget("Label", &b.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, false);
    label.addComponent<Text>().text = "Oyna";
    ui.layout(world);
    // The label is drawn over the button and is the one hit; buttonAt() goes on from there to the
    // button above it in the hierarchy.
    EXPECT_EQ(ui.raycast(px(640, 360))->object, &label);
    EXPECT_EQ(ui.buttonAt(px(640, 360)), &b);
    ASSERT_TRUE(ui.centreOf(b.gameObject()));
    // centreOf() answers in window pixels, so its result can be passed straight to buttonAt() with
    // no px() conversion.
    EXPECT_EQ(ui.buttonAt(*ui.centreOf(b.gameObject())), &b);
    label.setActive(false);
    ui.layout(world);
    // A hidden object has no place on screen, so the optional comes back empty.
    EXPECT_FALSE(ui.centreOf(label));
}

TEST_F(UiFixture, EachPointerKeepsItsOwnPressAndClicksOnlyWhenReleasedOver) {
    std::vector<std::string> events;
    Button& left = button("Left", {100, 100}, events);
    Button& right = button("Right", {1100, 100}, events);
    world.frame(0.02f);

    world.input().pointerEvent(1, px(100, 100), true);
    world.input().pointerEvent(2, px(1100, 100), true);
    world.frame(0.02f);
    EXPECT_TRUE(left.pressed());
    EXPECT_TRUE(right.pressed());
    EXPECT_EQ(events, (std::vector<std::string>{"Left press", "Right press"}));

    // Finger 1 slides off its button and lifts there: release without click; finger 2 holds on.
    world.input().pointerEvent(1, px(600, 600), true);
    world.frame(0.02f);
    // The button stays pressed while its pointer is held, even away from it. Only the lift ends
    // the press, and where it happens decides whether there is a click.
    EXPECT_TRUE(left.pressed());
    world.input().pointerEvent(1, px(600, 600), false);
    world.frame(0.02f);
    EXPECT_FALSE(left.pressed());
    EXPECT_TRUE(right.pressed());

    // The lift is 10 units from where the press began but still inside the button, whose y range
    // is 75 to 125, so it counts as a click. The release callback runs before the click.
    world.input().pointerEvent(2, px(1100, 110), false);
    world.frame(0.02f);
    EXPECT_FALSE(right.pressed());
    EXPECT_EQ(events, (std::vector<std::string>{"Left press", "Right press", "Left release", "Right release",
                                                "Right click"}));
}

TEST_F(UiFixture, MouseTapBetweenFramesPressesThenReleasesAndClicks) {
    std::vector<std::string> events;
    button("Horn", {640, 360}, events);
    world.frame(0.02f);
    world.input().pointerEvent(kMousePointerId, px(640, 360), true);
    world.input().pointerEvent(kMousePointerId, px(640, 360), false);
    world.frame(0.02f);
    // Both events came before one frame, yet the frame reports only the press. The release waits
    // for the next one, so a quick tap is not lost and the button is seen held for a frame.
    EXPECT_EQ(events, (std::vector<std::string>{"Horn press"}));
    world.frame(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"Horn press", "Horn release", "Horn click"}));
}

TEST_F(UiFixture, ReleaseAllStillReleasesAHeldButton) {
    std::vector<std::string> events;
    Button& b = button("Gas", {640, 360}, events);
    world.frame(0.02f);
    world.input().pointerEvent(3, px(640, 360), true);
    world.frame(0.02f);
    world.input().releaseAll();  // the window lost focus
    world.frame(0.02f);
    world.frame(0.02f);
    EXPECT_FALSE(b.pressed());
    // A click would be recorded after the release, so finding the release last also shows that
    // losing the pointer did not click.
    EXPECT_EQ(events.back(), "Gas release");
}

TEST_F(UiFixture, SliderDragSetsTheValueAndMovesFillAndHandle) {
    // The pivot is at the left end, so the slider spans x 100 to 500. A press at 200 is (200 -
    // 100) / 400 = 0.25 of the way, or 2.5 on the 0 to 10 range.
    Object& o = widget("Volume", nullptr, {0, 0}, {0, 0}, {0, 0.5f}, {100, 300}, {400, 20});
    auto& slider = o.addComponent<Slider>();
    slider.minValue = 0.0f;
    slider.maxValue = 10.0f;
    Object& fill = widget("Fill", &o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    slider.fillRect = fill.getComponent<RectTransform>();
    std::vector<float> changes;
    slider.onValueChanged.push_back([&](float v) { changes.push_back(v); });
    world.frame(0.02f);

    world.input().pointerEvent(7, px(200, 300), true);  // a quarter along
    world.frame(0.02f);
    EXPECT_NEAR(slider.value(), 2.5f, 1e-4f);
    world.input().pointerEvent(7, px(900, 300), true);  // dragged past the end: clamped
    world.frame(0.02f);
    EXPECT_NEAR(slider.value(), 10.0f, 1e-4f);
    world.input().pointerEvent(7, px(900, 300), false);
    world.frame(0.02f);
    world.input().pointerEvent(8, px(600, 600), true);  // a new pointer away from the slider does nothing
    world.frame(0.02f);
    EXPECT_NEAR(slider.value(), 10.0f, 1e-4f);
    // Two changes only: neither lifting the pointer at the clamped end nor the press elsewhere
    // reports the value again.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 10.0f}));
    EXPECT_NEAR(screenRect(fill).width, 400 * 1.5f, 1e-3f);
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// Sums half the cross product of two edges for each triangle. The absolute value makes winding
// order irrelevant, and overlapping triangles would count twice, so a fill drawn over itself also
// fails the comparison. An empty list gives 0.
float area(const UiDrawList& list) {
    float sum = 0.0f;
    const auto& v = list.vertices();
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

TEST_F(UiFixture, FilledImagesCoverTheirFillAmount) {
    Object& o = widget("Bar", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    auto& image = *o.getComponent<Image>();
    image.type = ImageType::Filled;
    // Area in square pixels, so the scale counts once per axis: 20000 x 2.25 = 45000.
    const float full = 200 * 100 * 1.5f * 1.5f;
    struct Case {
        FillMethod method;
        float amount;
    };
    for (const Case& c : {Case{FillMethod::Horizontal, 0.5f}, Case{FillMethod::Vertical, 0.3f},
                          // Radial fills turn by angle; quarter turns cover quarters of any rectangle.
                          Case{FillMethod::Radial360, 0.25f}, Case{FillMethod::Radial360, 0.75f},
                          Case{FillMethod::Radial360, 1.0f}, Case{FillMethod::Horizontal, 1.7f}}) {
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        ui.layout(world);
        UiDrawList list;
        ui.buildDrawList(list);
        // Amounts above 1 must fill the bar just once, so 1.7 is compared as 1. The tolerance
        // grows with the area and comes to 4.5 square pixels here.
        EXPECT_NEAR(area(list), full * std::min(c.amount, 1.0f), full * 1e-4f) << static_cast<int>(c.method) << " " << c.amount;
    }
    // A radial quarter from the top, clockwise, covers the upper right of the rectangle.
    image.fillMethod = FillMethod::Radial360;
    image.fillAmount = 0.25f;
    ui.layout(world);
    UiDrawList list;
    ui.buildDrawList(list);
    // The bar covers 300 x 150 pixels, so its centre is at (150, 75). The wedge has a vertex on
    // the centre itself, which is why a small tolerance is allowed.
    for (const UiVertex& v : list.vertices()) {
        EXPECT_GE(v.position.x, 100 * 1.5f - 1e-3f);
        EXPECT_GE(v.position.y, 50 * 1.5f - 1e-3f);
    }
}

TEST_F(UiFixture, APressedButtonDrawsInItsPressedColour) {
    std::vector<std::string> events;
    Button& b = button("Horn", {640, 360}, events);
    b.pressedColor = Color{0.5f, 0.5f, 0.5f, 1.0f};
    world.input().pointerEvent(1, px(640, 360), true);
    world.frame(0.02f);
    UiDrawList list;
    ui.buildDrawList(list);
    ASSERT_FALSE(list.vertices().empty());
    // The button's image is the only thing drawn, so the first vertex carries its tint: white
    // times 0.5.
    EXPECT_NEAR(list.vertices().front().color.r, 0.5f, 1e-6f);
    world.input().pointerEvent(1, px(640, 360), false);
    world.frame(0.02f);
    // The same list is filled again; building replaces what it held, so the first vertex now shows
    // the normal colour.
    ui.buildDrawList(list);
    EXPECT_NEAR(list.vertices().front().color.r, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

TEST_F(UiFixture, TextIsDrawnAgainWhenItChanges) {
    Object& o = widget("Label", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, false);
    auto& text = o.addComponent<Text>();
    text.text = "0";
    ui.layout(world);
    UiDrawList list;
    ui.buildDrawList(list);
    EXPECT_EQ(list.vertices().size(), 6u);
    text.text = "360";
    // No layout runs between the edit and the build: new characters, alignment and colour are
    // picked up while drawing. Each of the three digits makes one quad of six vertices, 18 in all.
    ui.buildDrawList(list);
    EXPECT_EQ(list.vertices().size(), 18u);
    text.alignment = TextAnchor::UpperLeft;
    ui.buildDrawList(list);
    // The label fills the window, so text aligned to the left starts within a few pixels of x = 0.
    EXPECT_LT(list.vertices().front().position.x, 10.0f);
    // The same string moved or recoloured is drawn where and how it now is.
    const Vec2 before = list.vertices().front().position;
    o.getComponent<RectTransform>()->anchoredPosition = {40.0f, 0.0f};
    // Unlike the text itself, a moved rectangle needs a layout pass before it is drawn in its new
    // place.
    ui.layout(world);
    ui.buildDrawList(list);
    EXPECT_NEAR(list.vertices().front().position.x, before.x + 40.0f * 1.5f, 1e-3f);
    text.color = Color{0.0f, 1.0f, 0.0f, 0.5f};
    ui.buildDrawList(list);
    EXPECT_EQ(list.vertices().back().color, text.color);
    text.text.clear();
    ui.buildDrawList(list);
    EXPECT_TRUE(list.vertices().empty());
}

// A press on a widget belongs to the interface: its drag turns no camera, while a drag on the 3D view
// (or with the right button) does. No lock or hidden cursor is applied while a button is shown.
TEST_F(UiFixture, PointersOnWidgetsDoNotLookAndShownControlsKeepThePointerFree) {
    std::vector<std::string> events;
    Button& b = button("B", {100, 100}, events);
    Input& in = world.input();
    in.setCursorLockMode(CursorLockMode::Locked);
    in.setCursorVisible(false);
    world.frame(0.02f);
    EXPECT_TRUE(in.onScreenControlsShown());
    // The request and its effect are kept apart: a shown button overrides the lock for now,
    // without forgetting what was asked.
    EXPECT_EQ(in.effectiveCursorLockMode(), CursorLockMode::None);
    EXPECT_TRUE(in.effectiveCursorVisible());
    EXPECT_EQ(in.cursorLockMode(), CursorLockMode::Locked) << "what was asked for is kept";

    in.mouseMotion(10.0f, 0.0f);
    world.frame(0.02f);
    EXPECT_EQ(in.getAxis("Mouse X"), 0.0f) << "a moving mouse with no drag does not look";

    in.pointerEvent(kMousePointerId, px(100, 100), true);
    in.mouseMotion(10.0f, 0.0f);
    world.frame(0.02f);
    EXPECT_TRUE(b.pressed());
    EXPECT_EQ(in.getAxis("Mouse X"), 0.0f) << "a drag that started on a button does not look";
    // Whether a drag looks is settled where the press began. Moving onto the open view with the
    // button still down does not change it.
    in.pointerEvent(kMousePointerId, px(300, 300), true);
    in.mouseMotion(10.0f, 0.0f);
    world.frame(0.02f);
    EXPECT_EQ(in.getAxis("Mouse X"), 0.0f) << "nor once it left the button";
    in.pointerEvent(kMousePointerId, px(300, 300), false);
    // The release gets a frame of its own, so the press that follows is a new one and is judged by
    // its own starting point.
    world.frame(0.02f);

    in.pointerEvent(kMousePointerId, px(600, 400), true);
    in.mouseMotion(10.0f, 0.0f);
    world.frame(0.02f);
    // A motion of 10 reads as 1.0 on the axis, and the 5 given below reads as 0.5.
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 1.0f) << "a drag on the 3D view looks";
    in.pointerEvent(kMousePointerId, px(600, 400), false);
    world.frame(0.02f);

    in.keyEvent(KeyCode::Mouse1, true);
    in.mouseMotion(0.0f, 5.0f);
    world.frame(0.02f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), 0.5f) << "the right button looks anywhere";
    in.keyEvent(KeyCode::Mouse1, false);

    // This was the only control on screen, so hiding it lets the stored lock request take effect
    // with no new call.
    b.gameObject().setActive(false);
    in.mouseMotion(10.0f, 0.0f);
    world.frame(0.02f);
    EXPECT_FALSE(in.onScreenControlsShown());
    EXPECT_EQ(in.effectiveCursorLockMode(), CursorLockMode::Locked) << "no controls: the lock applies";
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 1.0f) << "and every motion looks";
}

// An outermost canvas under a moving, turned object is still laid out in window pixels, at its screen
// anchor: a widget's world position reads in pixels wherever the object stands or faces.
TEST_F(UiFixture, OutermostCanvasUnderAMovingObjectStaysInScreenSpace) {
    Object& vehicle = scene.createObject("Vehicle");
    Object& panel = scene.createObject("Panel", &vehicle);
    Canvas& c = panel.addComponent<Canvas>();
    // Anchored to the top-left of the window, with the offset in reference units: x = 10 x 1.5 =
    // 15 and y = 1080 - 120 x 1.5 = 900.
    c.screenAnchor = {0.0f, 1.0f};
    c.screenOffset = {10.0f, -120.0f};
    Object& w = scene.createObject("W", &panel);
    auto& rt = w.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
    rt.anchoredPosition = {50.0f, 40.0f};
    rt.sizeDelta = {20.0f, 10.0f};
    w.addComponent<Image>();
    // The first pass has the vehicle at the origin, the second moved and turned; both must give
    // the same pixels.
    for (const auto& [position, yaw] : {std::pair{Vec3{0, 0, 0}, 0.0f}, std::pair{Vec3{30, 2, -7}, 135.0f}}) {
        vehicle.transform().setPositionAndRotation(position, Quat::euler(0.0f, yaw, 0.0f));
        world.frame(0.02f);
        const Vec2 origin{10.0f * 1.5f, 1080.0f - 120.0f * 1.5f};
        // The pivot is left at its default, the centre, so the corner is half the size before it:
        // 50 - 10 = 40 and 40 - 5 = 35. In pixels that is (75, 952.5).
        expectRect(screenRect(w), {origin.x + 40.0f * 1.5f, origin.y + 35.0f * 1.5f, 30.0f, 15.0f});
        const Vec3 p = w.transform().position();
        EXPECT_NEAR(p.x, origin.x + 50.0f * 1.5f, 1e-2f);
        EXPECT_NEAR(p.y, origin.y + 40.0f * 1.5f, 1e-2f);
        EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// The laid-out tree is kept between frames: every kind of change to the hierarchy shows at the
// next layout, and fields set by code show without any change to the hierarchy.
TEST_F(UiFixture, TheKeptTreeFollowsEveryChangeOfTheHierarchy) {
    Object& a = widget("A", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    // Made without an image, so at first B has a node but draws nothing.
    Object& b = widget("B", nullptr, {0, 0}, {0, 0}, {0, 0}, {20, 0}, {10, 10}, false);
    Object& other = scene.createObject("Other");
    Canvas& otherCanvas = other.addComponent<Canvas>();
    ui.layout(world);
    // Counts quads at six vertices each. It does not lay out, so each check needs its own layout()
    // call first.
    auto drawnQuads = [this] {
        UiDrawList list;
        ui.buildDrawList(list);
        return list.vertices().size() / 6;
    };
    EXPECT_EQ(drawnQuads(), 1u);

    b.addComponent<Image>();  // a component added
    ui.layout(world);
    EXPECT_EQ(drawnQuads(), 2u);

    a.getComponent<Image>()->setEnabled(false);  // a component disabled: not drawn, not hit
    ui.layout(world);
    EXPECT_EQ(drawnQuads(), 1u);
    EXPECT_EQ(ui.raycast(px(5, 5)), nullptr);

    b.setActive(false);  // an object hidden
    ui.layout(world);
    EXPECT_EQ(ui.nodeOf(b), nullptr);
    b.setActive(true);
    Object& child = widget("Child", &b, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {4, 4});  // an object made
    ui.layout(world);
    ASSERT_NE(ui.nodeOf(child), nullptr);
    // A node stores its parent as an index into nodes(), not as a pointer, so it must be looked up
    // in the list of the same pass.
    EXPECT_EQ(ui.nodes()[static_cast<std::size_t>(ui.nodeOf(child)->parent)].object, &b);

    b.setParent(&other, false);  // moved to another canvas, drawn after the first one
    ui.layout(world);
    ASSERT_NE(ui.nodeOf(b), nullptr);
    // Subtracting the start of the list turns a node pointer into its index. Nodes stand in
    // drawing order, so a larger index is drawn later.
    EXPECT_GT(ui.nodeOf(b) - ui.nodes().data(), ui.nodeOf(a) - ui.nodes().data());
    otherCanvas.sortingOrder = -1;  // a field: the other canvas now comes first
    ui.layout(world);
    EXPECT_LT(ui.nodeOf(b) - ui.nodes().data(), ui.nodeOf(a) - ui.nodes().data());

    child.getComponent<Image>()->destroy();  // a component destroyed: gone at once
    ui.layout(world);
    // A's image is still disabled and the child's is gone, which leaves only B's quad.
    EXPECT_EQ(drawnQuads(), 1u);
    b.destroy();
    // destroy() on an object takes effect when a frame ends, so a frame must run before the layout
    // that expects B and its child to be gone.
    world.frame(1.0f / 60.0f);  // freed at the end of this frame
    ui.layout(world);
    EXPECT_EQ(ui.nodeOf(b), nullptr);
    EXPECT_EQ(ui.nodeOf(child), nullptr);
    // A draws nothing with its image disabled, but its object is active and so keeps its node.
    EXPECT_NE(ui.nodeOf(a), nullptr);
}

// A panel that appears mid-game (a finish menu) draws its texts in the storage made for them when
// the scene was first laid out.
TEST_F(UiFixture, ATextShownLaterDrawsWithoutAllocating) {
    // Its text is longer than the panel's, so the first build grows the vertex storage beyond what
    // the five characters shown later need.
    Object& filler = widget("Filler", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, false);
    filler.addComponent<Text>().text = "a line long enough to size the draw list";
    Object& panel = widget("Panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, false);
    Text& time = panel.addComponent<Text>();
    time.text = "--:--";
    // Hidden before the first layout, so the storage for its text has to be made although the
    // panel is not shown.
    panel.setActive(false);
    UiDrawList list;
    ui.layout(world);
    ui.buildDrawList(list);
    filler.setActive(false);
    panel.setActive(true);
    // As long as the text it replaces, and set before counting starts, so only layout and drawing
    // are measured.
    time.text = "00:42";
    std::size_t allocations = 0;
    {
        test::AllocationCounter counter;
        ui.layout(world);
        ui.buildDrawList(list);
        // The count is copied out so that the checks run after the counter's block has ended.
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(list.vertices().size(), 5u * 6u);
}

}  // namespace
}  // namespace sw
