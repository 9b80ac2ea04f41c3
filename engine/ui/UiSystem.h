// UiSystem: lays out every canvas tree, turns pointers into button and slider events, and builds
// the draw list of the interface. Headless: it runs the same with or without a window, so button
// callbacks fire identically in scenarios and in play.
//
// Layout, at FramePhase::Input (before pointers are handled) and again at FramePhase::AfterLate
// (after the frame's updates, for drawing). Which objects are laid out, in which order, and their
// widget components are found once and kept until the world's hierarchy version moves (an object
// shown, hidden, made, destroyed or moved in the tree, a component added, removed, enabled or
// disabled); the placing below is redone on every pass, so fields set by code need no signal:
//   - a canvas's rectangle is the window in UI units: the reference resolution scaled to fit the
//     window (scale = the smaller of width / reference width and height / reference height);
//   - every outermost canvas is in screen space wherever its object sits (under a moving vehicle
//     too): its world transform is set to window pixels, its origin at its screenAnchor and
//     screenOffset, unturned;
//   - each RectTransform is placed in its parent's rectangle by anchors, pivot, anchoredPosition
//     and sizeDelta, then turned and scaled about its pivot by its object's transform;
//   - the object's transform is given the pivot's place (the canvas transform carries the scale),
//     so a widget's world position reads in window pixels; code that sets a widget's position
//     moves its anchoredPosition by as much;
//   - CanvasGroup alpha multiplies down the tree; inactive objects and their subtrees are skipped.
//
// Pointer routing, at FramePhase::Input: a pointer that goes down on a widget is the interface's
// until it lifts (Input::claimPointer), and while a usable button or slider is shown the mouse axes
// follow only drags on the 3D view and no pointer lock is applied (Input::setOnScreenControlsShown).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/TextLayout.h"

namespace sw {

class Object;
class World;
class Button;
class Slider;
class InputField;
class Text;
class Canvas;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class Font;
class FontAtlas;
class Log;

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr bool operator==(const Affine2&) const = default;
    // The inverse map; ok is false (and the identity returned) for a degenerate map (a zero scale).
    [[nodiscard]] Affine2 inverse(bool& ok) const;
};
[[nodiscard]] inline Affine2 operator*(const Affine2& l, const Affine2& r) {
    return {l.a * r.a + l.c * r.b, l.b * r.a + l.d * r.b, l.a * r.c + l.c * r.d,
            l.b * r.c + l.d * r.d, l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
}

// The widget components of a laid-out object (each its object's first of that type), or null.
struct UiParts {
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    Slider* slider = nullptr;
    Image* image = nullptr;
    RawImage* rawImage = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    InputField* field = nullptr;
};

// One laid-out object of a canvas tree, in drawing order (parents before children).
struct UiNode {
    Object* object = nullptr;
    UiParts parts;       // valid until the hierarchy changes, like object
    Rect rect;           // the widget's rectangle in its own units (origin at its pivot)
    Affine2 toScreen;    // own units to window pixels
    float alpha = 1.0f;  // product of the canvas groups above and on it
    bool interactable = true;    // no canvas group above or on it forbids interaction
    bool blocksRaycasts = true;  // no canvas group above or on it lets pointers through
    int parent = -1;             // index of the parent node, -1 for a canvas
};

class UiSystem : public WorldService, public UiDrawSource {
public:
    // Window size in pixels that canvases fit; headless runs keep the default 1280 x 720.
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    [[nodiscard]] Vec2 screenSize() const { return screen_; }
    // The font used by texts without one; nullptr uses kDefaultFontPath.
    void setDefaultFont(Font* font) { defaultFont_ = font; }
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Lays out every canvas of the loaded scenes now (the frame does it; tests may call it).
    void layout(World& world);
    [[nodiscard]] const std::vector<UiNode>& nodes() const { return nodes_; }
    // The node of an object in the last layout, or nullptr when it was not laid out.
    [[nodiscard]] const UiNode* nodeOf(const Object& object) const;
    // The four corners in pixels (bottom-left, bottom-right, top-right, top-left) of a laid-out node.
    static void corners(const UiNode& node, Vec2 (&out)[4]);
    // The pixel at the centre of a laid-out widget (where a scenario's pointer_down on it presses), or nothing.
    [[nodiscard]] std::optional<Vec2> centreOf(const Object& object) const;

    // The topmost raycast target under a window point (pixels), or nullptr.
    [[nodiscard]] const UiNode* raycast(Vec2 pixel) const;
    // The button or slider a pointer at this point would press (topmost target, then up its parents).
    [[nodiscard]] Button* buttonAt(Vec2 pixel) const;
    [[nodiscard]] Slider* sliderAt(Vec2 pixel) const;

    // True when the last layout shows a button or slider that can be used (the pointer must stay free).
    [[nodiscard]] bool controlsShown() const;

    // Builds the draw list of the last layout (read-only: changes no game state).
    void buildDrawList(UiDrawList& out) override;
    // The atlas for a font (nullptr: the default), loaded on first use; nullptr if it cannot load.
    [[nodiscard]] const FontAtlas* fontAtlas(const Font* font);
    // Takes an atlas of font (nullptr: the default) baked elsewhere, e.g. on a worker thread at
    // start-up, in place of loading it on first use; ignored when the font has an atlas already or
    // this one did not load (first use then loads it and reports why). Call between frames.
    void adoptFontAtlas(const Font* font, std::unique_ptr<FontAtlas> atlas);

    // Input: lays out, then turns this frame's pointers into button and slider events. AfterLate: lays out for drawing.
    void onFramePhase(FramePhase phase, World& world) override;

    UiSystem();
    ~UiSystem() override;

private:
    struct Press {
        int pointerId = 0;
        Ref<Button> button;
        Ref<Slider> slider;
    };

    // What an entry's placing reads, compared bit for bit: while all of it is as at the last pass
    // the entry is placed as then. The transform's version covers its local pose, which the pass
    // itself may set (the version is taken after that).
    struct LayoutInputs {
        Rect parentRect;
        Affine2 parentToScreen;
        float parentAlpha = 1.0f;
        float groupAlpha = 1.0f;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        std::uint64_t version = 0;
        std::uint8_t parentInteractable = 0, parentBlocks = 0, groupOn = 0, groupInteractable = 0, groupBlocks = 0;
        std::uint8_t spare[3] = {};  // fills the tail, so the struct has no padding bytes to compare
    };
    static_assert(sizeof(LayoutInputs) == sizeof(Rect) + sizeof(Affine2) + 2 * sizeof(float) + 5 * sizeof(Vec2) +
                                              sizeof(std::uint64_t) + 8,
                  "LayoutInputs is compared bytewise: no padding");
    // One object of the cached tree: its parent's place among its canvas's entries (-1 for the canvas),
    // and the last pass's inputs and placing.
    struct TreeEntry {
        Object* object = nullptr;
        int parent = -1;
        UiParts parts;
        bool placed = false;  // inputs and the placing below are those of a pass
        LayoutInputs inputs;
        Rect rect;
        Affine2 toScreen;
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The inputs of an entry's placing under parentNode, as they are now.
    [[nodiscard]] static LayoutInputs layoutInputs(const TreeEntry& entry, const UiNode& parentNode);
    struct TreeCanvas {
        Object* object = nullptr;
        const Canvas* canvas = nullptr;
        std::size_t begin = 0, end = 0;  // its entries, the canvas's own first
    };
    // Finds the outermost canvases and the active objects below them, in hierarchy order.
    void rebuildTree(World& world);
    // Gives every text of a newly loaded scene, shown or not, its cache entry with room for its
    // string, so a panel that appears later (a finish menu) draws without allocating.
    void prepareTexts(const World& world);
    void collectTree(Object& object, int parent, std::size_t canvasBegin);
    // Adds an entry's node under the node at parentIndex: placed afresh when its inputs changed.
    void layoutEntry(TreeEntry& entry, int parentIndex);
    // Places an entry in its parent's node: its rectangle, map to the screen, alpha and flags.
    void placeEntry(TreeEntry& entry, const UiNode& parentNode);
    // A node's widget components: the cached ones while the hierarchy is as laid out.
    [[nodiscard]] UiParts partsOf(const UiNode& node) const;
    void handlePointers(World& world);
    void dragSlider(Slider& slider, Vec2 pixel) const;
    // The topmost raycast target's nearest button or slider (on it or above it); both null if none.
    void handlerAt(Vec2 pixel, Button*& button, Slider*& slider) const;
    [[nodiscard]] int findNode(const Object* object) const;
    // The usable text field under the topmost raycast target at pixel (on it or above it), or null.
    [[nodiscard]] InputField* fieldAt(Vec2 pixel) const;
    // A press gives the keyboard to the field under it, and takes it from the one that had it.
    void focusFieldAt(Vec2 pixel);
    void drawNode(const UiNode& node, UiDrawList& out);

    Vec2 screen_{1280.0f, 720.0f};
    Font* defaultFont_ = nullptr;
    Log* log_ = nullptr;
    World* world_ = nullptr;
    std::vector<UiNode> nodes_;
    std::vector<TreeCanvas> canvases_;    // in hierarchy order
    std::vector<TreeEntry> entries_;
    std::vector<std::size_t> canvasOrder_;  // canvases_ by sorting order, kept between frames
    std::uint64_t treeVersion_ = 0;
    bool treeBuilt_ = false;
    std::vector<std::uint64_t> preparedScenes_;  // serials of the loaded scenes whose texts are prepared
    std::uint64_t sweptVersion_ = 0;             // hierarchy version when the text cache was last swept
    std::vector<Press> presses_;
    Ref<InputField> focusedField_;
    std::map<const Font*, std::unique_ptr<FontAtlas>> atlases_;
    // The last layout of each text, redone only when its string, size, box, alignment or font
    // changes, so drawing an unchanged interface allocates nothing; and its glyph quads in window
    // pixels, rebuilt only when the layout, the placement on screen or the colour changes.
    struct CachedText {
        std::weak_ptr<char> life;
        std::string text;
        int fontSize = 0;
        Rect box;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        const FontAtlas* atlas = nullptr;
        TextLayoutResult result;
        bool fresh = false;  // the layout was redone since the quads were built
        Affine2 toScreen;
        Color color;
        std::vector<UiVertex> vertices;
    };
    [[nodiscard]] CachedText& cachedLayout(const Text& text, const FontAtlas& atlas, const Rect& box);
    // The glyph quads of a text as laid out in node, from the cache while nothing changed.
    [[nodiscard]] const std::vector<UiVertex>& textVertices(const Text& text, const FontAtlas& atlas, const UiNode& node, Color color);
    std::unordered_map<const Text*, CachedText> textCache_;
};

}  // namespace sw
