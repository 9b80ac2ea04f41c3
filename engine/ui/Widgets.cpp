/*
 * Gives the interface components their behaviour and their reflected names. Each reflect function
 * binds a component's members to the string names the type registry knows, and registerUiTypes
 * adds those types. Slider funnels both of its setters through one clamp, and only setValue tells
 * listeners. Button counts presses rather than keeping a flag, so press and release must come in
 * pairs, and disabling the button pays back what is still held.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/ButtonKey.h"
#include "engine/ui/KeyLabel.h"
#include "engine/ui/ButtonSounds.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RegisterUi.h"

namespace sw {

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution).field("sortingOrder", &Canvas::sortingOrder);
    t.field("screenAnchor", &Canvas::screenAnchor).field("screenOffset", &Canvas::screenOffset);
}

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

void Text::reflect(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("font", &Text::font)
        .field("raycastTarget", &Text::raycastTarget);
}

void Image::reflect(TypeBuilder<Image>& t) {
    t.field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("material", &Image::material)
        .field("raycastTarget", &Image::raycastTarget);
}

void RawImage::reflect(TypeBuilder<RawImage>& t) {
    t.field("color", &RawImage::color)
        .field("texture", &RawImage::texture)
        .field("uvRect", &RawImage::uvRect)
        .field("raycastTarget", &RawImage::raycastTarget);
}

// The bounds are ordered first because std::clamp needs lo <= hi, so a slider may run backwards
// (minValue 10, maxValue 0). Rounding comes after clamping: with whole numbers on 0..10, 3.6 gives
// 4 and 12 gives 10.
float Slider::clampValue(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float next = clampValue(v);
    // Compared after clamping, so pushing a slider further past its end tells nobody. It also ends
    // the recursion when a listener sets the same value again.
    if (next == value_) return;
    value_ = next;
    for (auto& listener : onValueChanged) listener(value_);
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero. A backwards range still works: from 10
    // to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::reflect(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .property("value", &Slider::value, &Slider::setValue);
}

void CanvasGroup::reflect(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void Button::OnDisable() {
    // A button hidden while held must not leave its latch set: it releases.
    while (pressCount_ > 0) release();
}

void Button::press() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Counted before the watch and the handlers run, so they already see pressed() as true.
    ++pressCount_;
    if (ButtonWatch* watch = scene().findExtension<ButtonWatch>()) watch->changed(*this);
    for (auto& handler : onPress) handler();
}

void Button::release() {
    // Unlike press, this does not ask whether the button is interactable or enabled; otherwise one
    // locked or hidden while held could never let go.
    if (pressCount_ == 0) return;
    --pressCount_;
    if (ButtonWatch* watch = scene().findExtension<ButtonWatch>()) watch->changed(*this);
    for (auto& handler : onRelease) handler();
}

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    for (auto& handler : onClick) handler();
}

void Button::reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .event("on_press", &Button::onPress)
        .event("on_release", &Button::onRelease)
        .event("on_click", &Button::onClick)
        .method("press", &Button::press)
        .method("release", &Button::release)
        .method("click", &Button::click);
}

void registerUiTypes(TypeRegistry& types) {
    types.add<Canvas>();
    types.add<RectTransform>();
    types.add<Text>();
    types.add<Image>();
    types.add<RawImage>();
    types.add<Slider>();
    types.add<CanvasGroup>();
    types.add<Button>();
    types.add<ButtonKey>();
    types.add<KeyLabel>();
    types.add<ButtonSounds>();
    types.add<InputField>();
}

}  // namespace sw
