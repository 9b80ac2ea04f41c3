/*
 * Builds the provider's two views out of ordinary UI components. Each gets its own canvas root
 * stretched over the screen, with coloured images and text placed by anchors given as fractions of
 * the parent. Only references to the parts the provider touches later are returned. The advert is
 * ready to be seen at once, while the banner waits to be activated.
 */
#include "engine/ads/HouseAdViews.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"

namespace sw {
namespace {

// UI units per density-independent pixel: the 720-unit-high reference canvas is about twice a
// phone's landscape height in dp.
constexpr float kUiUnitsPerDp = 2.0f;

RectTransform& stretch(Object& o) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.sizeDelta = {0.0f, 0.0f};
    return rt;
}

// Adds a child whose text box spans the given fractions of the parent; 0.1 to 0.9 across takes the
// middle 80 percent of the width.
Text& addText(Object& parent, std::string name, std::string text, int fontSize, Vec2 anchorMin, Vec2 anchorMax) {
    Object& o = parent.createChild(std::move(name));
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.sizeDelta = {0.0f, 0.0f};
    auto& t = o.addComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = Color::white();
    return t;
}

}  // namespace

HouseAdvertView createHouseAdvertView(Scene& scene, const std::string& title, std::function<void()> onClose) {
    Object& root = scene.createObject("HouseAdvert");
    root.addComponent<Canvas>().sortingOrder = kHouseAdvertSortingOrder;
    stretch(root);
    root.addComponent<Image>().color = Color::rgba8(20, 28, 40);

    addText(root, "Title", title, 48, {0.1f, 0.5f}, {0.9f, 0.8f});
    // Starts empty; the provider writes the remaining seconds into it.
    Text& countdown = addText(root, "Countdown", "", 28, {0.1f, 0.25f}, {0.9f, 0.45f});

    Object& close = root.createChild("Close");
    auto& rt = close.addComponent<RectTransform>();
    rt.anchorMin = {1.0f, 1.0f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.pivot = {1.0f, 1.0f};
    // Anchors and pivot are all at the top right corner, so the negative offset moves the 72-unit
    // button inwards, 24 units from both edges.
    rt.anchoredPosition = {-24.0f, -24.0f};
    rt.sizeDelta = {72.0f, 72.0f};
    close.addComponent<Image>().color = Color::rgba8(230, 230, 230);
    auto& button = close.addComponent<Button>();
    button.onClick.push_back(std::move(onClose));
    addText(close, "Label", "X", 36, {0.0f, 0.0f}, {1.0f, 1.0f}).color = Color::rgba8(20, 28, 40);

    return {&root, &countdown, &button};
}

HouseBannerView createHouseBannerView(Scene& scene, AdSize size, AdPosition position, const std::string& label) {
    Object& root = scene.createObject("HouseBanner");
    root.addComponent<Canvas>().sortingOrder = kHouseBannerSortingOrder;
    stretch(root);

    Object& strip = root.createChild("Strip");
    auto& rt = strip.addComponent<RectTransform>();
    // Used for anchors and pivot alike, so the strip touches its edge and lies wholly inside the
    // screen.
    const float edge = position == AdPosition::Top ? 1.0f : 0.0f;
    rt.anchorMin = {0.5f, edge};
    rt.anchorMax = {0.5f, edge};
    rt.pivot = {0.5f, edge};
    // The standard 320 x 50 banner becomes 640 x 100 units.
    rt.sizeDelta = {static_cast<float>(size.width) * kUiUnitsPerDp, static_cast<float>(size.height) * kUiUnitsPerDp};
    strip.addComponent<Image>().color = Color::rgba8(250, 190, 40);
    addText(strip, "Label", label, 28, {0.0f, 0.0f}, {1.0f, 1.0f}).color = Color::rgba8(20, 28, 40);

    // The provider activates it in refreshBanner().
    root.setActive(false);
    return {&root};
}

}  // namespace sw
