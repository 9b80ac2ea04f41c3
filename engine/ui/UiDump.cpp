/*
 * Turns the node list left by the last UiSystem layout into flat widget records, then writes those
 * records as JSON or searches them for colliding rectangles. A layout must have run before
 * visibleWidgets is called, since it reads the nodes as they stand. The other two functions work
 * on the records, apart from the screen size that uiDumpJson takes from the system. The overlap
 * test recognises ancestors by comparing path strings, not objects.
 */
#include "engine/ui/UiDump.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace sw {

namespace {

// Colour alpha is tested for the two picture types but not for Text, so a fully transparent text
// still counts as drawn.
bool draws(const Object& o) {
    if (const auto* i = o.getComponent<Image>(); i && i->isActiveAndEnabled() && i->color.a > 0.0f) return true;
    if (const auto* r = o.getComponent<RawImage>(); r && r->isActiveAndEnabled() && r->color.a > 0.0f) return true;
    if (const auto* t = o.getComponent<Text>(); t && t->isActiveAndEnabled() && !t->text.empty()) return true;
    return false;
}

// A widget's own text, or the first text among its children (a button's label).
std::string textOf(const Object& o) {
    // An enabled Text on the object itself wins even when its string is empty; the children are
    // then not looked at.
    if (const auto* t = o.getComponent<Text>(); t && t->isActiveAndEnabled()) return t->text;
    for (const auto& child : o.children())
        if (const auto* t = child->getComponent<Text>(); t && child->activeInHierarchy() && t->isActiveAndEnabled())
            return t->text;
    return {};
}

// The node flags already combine the canvas groups from the canvas down to this widget; the
// component's own interactable flag is separate, so both are needed.
bool takesInput(const UiNode& n) {
    if (!n.interactable || !n.blocksRaycasts) return false;
    const auto* b = n.object->getComponent<Button>();
    const auto* s = n.object->getComponent<Slider>();
    return (b && b->isActiveAndEnabled() && b->interactable) || (s && s->isActiveAndEnabled() && s->interactable);
}

// The '/' test keeps "Menu/Play" from counting as an ancestor of "Menu/PlayAgain". The size test
// comes first so that the index is in range, and it makes equal paths not within each other.
bool isWithin(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 && path[ancestor.size()] == '/';
}

}  // namespace

std::vector<UiWidgetInfo> visibleWidgets(const UiSystem& ui) {
    std::vector<UiWidgetInfo> out;
    for (const UiNode& n : ui.nodes()) {
        // A node without a parent is a canvas root. Skipping it also guarantees that the climb to
        // the root below starts from a valid index.
        if (n.parent < 0 || n.alpha <= 0.0f || !draws(*n.object)) continue;
        Vec2 c[4];
        UiSystem::corners(n, c);
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const Vec2& p : c) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        if (x1 - x0 <= 0.0f || y1 - y0 <= 0.0f) continue;
        int root = n.parent;
        while (ui.nodes()[static_cast<std::size_t>(root)].parent >= 0) root = ui.nodes()[static_cast<std::size_t>(root)].parent;
        out.push_back({n.object->path(), textOf(*n.object), ui.nodes()[static_cast<std::size_t>(root)].object->path(),
                       {x0, y0, x1 - x0, y1 - y0}, takesInput(n)});
    }
    return out;
}

std::string uiDumpJson(const UiSystem& ui, const std::vector<UiWidgetInfo>& widgets) {
    nlohmann::ordered_json doc;
    doc["screen"] = {ui.screenSize().x, ui.screenSize().y};
    doc["widgets"] = nlohmann::ordered_json::array();
    for (const UiWidgetInfo& w : widgets)
        doc["widgets"].push_back({{"path", w.path},
                                  {"text", w.text},
                                  {"canvas", w.canvas},
                                  {"rect", {w.rect.x, w.rect.y, w.rect.width, w.rect.height}},
                                  {"input", w.input}});
    return doc.dump(1) + "\n";
}

std::vector<std::pair<std::string, std::string>> overlappingControls(const std::vector<UiWidgetInfo>& widgets, float tolerance) {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            const UiWidgetInfo& a = widgets[i];
            const UiWidgetInfo& b = widgets[j];
            if (!a.input && !b.input && a.canvas == b.canvas) continue;
            if (isWithin(a.path, b.path) || isWithin(b.path, a.path)) continue;
            const float w = std::min(a.rect.x + a.rect.width, b.rect.x + b.rect.width) - std::max(a.rect.x, b.rect.x);
            const float h = std::min(a.rect.y + a.rect.height, b.rect.y + b.rect.height) - std::max(a.rect.y, b.rect.y);
            // Rectangles that lie apart give a negative w or h. Spans 0 to 100 and 99.5 to 200
            // give w = 0.5, which the default tolerance of 1 lets pass.
            if (w > tolerance && h > tolerance) out.emplace_back(a.path, b.path);
        }
    }
    return out;
}

}  // namespace sw
