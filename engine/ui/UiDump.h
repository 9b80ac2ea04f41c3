// UiDump: what the interface shows, for tests, tools and layout checks at several window sizes:
// every visible widget of the last layout with its object path, its text (its own, or its label
// child's), its rectangle in window pixels and whether it takes pointer input.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Rect.h"

namespace sw {

class UiSystem;

struct UiWidgetInfo {
    std::string path;
    std::string text;
    std::string canvas;  // the path of the canvas it is drawn on
    Rect rect;           // window pixels, origin at the bottom left (the bounding box of a turned widget)
    bool input = false;  // a usable button or slider, not covered by a canvas group that forbids it
};

// The widgets the last layout draws: an enabled image, raw image or non-empty text, seen (alpha > 0)
// and not empty in size.
[[nodiscard]] std::vector<UiWidgetInfo> visibleWidgets(const UiSystem& ui);
// The widgets as a JSON document: {"screen": [w, h], "widgets": [{"path", "text", "rect": [x, y, w, h], "input"}]}.
[[nodiscard]] std::string uiDumpJson(const UiSystem& ui, const std::vector<UiWidgetInfo>& widgets);
// Pairs of widgets whose rectangles overlap by more than tolerance pixels each way, where at least
// one takes input or the two are drawn on different canvases. A widget and its own descendants (a
// button and its label) and the parts of one canvas's read-outs (a panel and its texts) may overlap.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> overlappingControls(const std::vector<UiWidgetInfo>& widgets,
                                                                                   float tolerance = 1.0f);

}  // namespace sw
