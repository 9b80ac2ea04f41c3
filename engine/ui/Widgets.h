// The user-interface components: a canvas with a reference resolution, rect transforms that place
// widgets on it, and the widgets themselves (text, image, raw image, slider, canvas group, button).
// These hold state only; the UI system lays them out, feeds them pointer events and draws them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;
template <class E>
struct EnumNames;
class Sprite;
class Font;
class Material;

// The root of a UI tree: everything below it with a RectTransform is drawn over the 3D view.
class Canvas : public Component {
    SW_COMPONENT(Canvas)
public:
    static void reflect(TypeBuilder<Canvas>& t);

    // Layout size in UI units; the canvas scales it to fit the window (matching the shorter side).
    Vec2 referenceResolution{1280.0f, 720.0f};
    // Canvases draw in ascending order; higher is on top.
    int sortingOrder = 0;
    // Where an outermost canvas's origin sits: a fraction of the window (0, 0 bottom left; 0, 1 top
    // left), then screenOffset UI units from there. The default puts it on the window's origin.
    Vec2 screenAnchor;
    Vec2 screenOffset;
};

// Places a widget relative to its parent's rectangle: anchors are fractions of the parent,
// the pivot a fraction of the widget, anchoredPosition and sizeDelta in UI units.
class RectTransform : public Component {
    SW_COMPONENT(RectTransform)
public:
    static void reflect(TypeBuilder<RectTransform>& t);

    // This widget's rectangle given its parent's, in the same units (the object's transform adds rotation and scale).
    [[nodiscard]] Rect layout(const Rect& parent) const {
        const float minX = parent.x + parent.width * anchorMin.x;
        const float minY = parent.y + parent.height * anchorMin.y;
        const float maxX = parent.x + parent.width * anchorMax.x;
        const float maxY = parent.y + parent.height * anchorMax.y;
        const float w = (maxX - minX) + sizeDelta.x;
        const float h = (maxY - minY) + sizeDelta.y;
        // The pivot sits at the anchor reference point (between the anchors, by the pivot) plus the offset.
        const float refX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
        const float refY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
        return {refX - w * pivot.x, refY - h * pivot.y, w, h};
    }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};

private:
    friend class UiSystem;
    // What the UI system last wrote to the object's transform, so that a move made by other code
    // (setting the world position in pixels) is taken over into anchoredPosition.
    Vec2 laidOutPosition_;
    std::uint64_t laidOutVersion_ = 0;
    bool laidOut_ = false;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array names{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};

class Text : public Component {
    SW_COMPONENT(Text)
public:
    static void reflect(TypeBuilder<Text>& t);

    std::string text;  // UTF-8; Turkish letters are drawn
    Color color = Color::rgba8(50, 50, 50);
    int fontSize = 24;  // UI units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Font* font = nullptr;  // nullptr: the default font
    bool raycastTarget = true;  // catches pointers (and hides what lies below from them)
};

enum class ImageType { Simple, Filled };
template <>
struct EnumNames<ImageType> {
    static constexpr std::array names{"Simple", "Filled"};
};
// How a filled image grows with its fill amount.
enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array names{"Horizontal", "Vertical", "Radial360"};
};

class Image : public Component {
    SW_COMPONENT(Image)
public:
    static void reflect(TypeBuilder<Image>& t);

    Color color = Color::white();
    Sprite* sprite = nullptr;  // nullptr: a plain rectangle in color
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1, for filled images
    Material* material = nullptr;  // optional: its main texture offset scrolls the sprite
    bool raycastTarget = true;
};

// Shows a picture through a movable UV window (scrolling backgrounds).
class RawImage : public Component {
    SW_COMPONENT(RawImage)
public:
    static void reflect(TypeBuilder<RawImage>& t);

    Color color = Color::white();
    Sprite* texture = nullptr;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
};

class Slider : public Component {
    SW_COMPONENT(Slider)
public:
    static void reflect(TypeBuilder<Slider>& t);

    [[nodiscard]] float value() const { return value_; }
    // Sets the value (clamped to the range, rounded if whole numbers) and tells the listeners if it changed.
    void setValue(float v);
    // Sets the value without telling the listeners.
    void setValueWithoutNotify(float v);
    // Value as a fraction of the range, 0..1.
    [[nodiscard]] float normalizedValue() const;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    // Optional parts the UI system stretches with the value: the fill grows from the left up to
    // the value, the handle sits at the value.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<std::function<void(float)>> onValueChanged;

private:
    [[nodiscard]] float clampValue(float v) const;
    float value_ = 0.0f;
};

// Fades and locks a whole UI subtree at once.
class CanvasGroup : public Component {
    SW_COMPONENT(CanvasGroup)
public:
    static void reflect(TypeBuilder<CanvasGroup>& t);

    float alpha = 1.0f;  // multiplies the alpha of everything below
    bool interactable = true;
    bool blocksRaycasts = true;
};

// An on-screen button. Press fires when a pointer goes down on it, release when that pointer lifts
// (wherever it is), click when it lifts over the button. Each pointer keeps its own press, so several
// buttons can be held at once.
class Button : public Component {
    SW_COMPONENT(Button)
public:
    static void reflect(TypeBuilder<Button>& t);

    void OnDisable() override;

    // Called by the UI system (or a scenario) when a pointer goes down on the button.
    void press();
    // Called when the pointer that pressed it lifts; a release without a press does nothing.
    void release();
    // Called when a pointer lifts over the button after pressing it.
    void click();
    [[nodiscard]] bool pressed() const { return pressCount_ > 0; }

    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor = Color::rgba8(200, 200, 200);
    std::vector<std::function<void()>> onPress;
    std::vector<std::function<void()>> onRelease;
    std::vector<std::function<void()>> onClick;

private:
    int pressCount_ = 0;
};

}  // namespace sw
