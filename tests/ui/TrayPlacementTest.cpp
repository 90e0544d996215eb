// Placement of the info window beside the panel.
#include "app/TrayPlacement.h"

#include <gtest/gtest.h>

namespace {

// Two tables pin the placement arithmetic without creating a window: one from edge, thickness and
// pointer to a window position, the other from a panel's rectangle to its edges.
const QSize kWindow(192, 131);
const QSize kScreen(1920, 1080);
// Passed as the fallback position; no valid edge in the table yields it, so getting it back proves
// the window was left where it was.
const QPoint kUnchanged(-1, -1);

struct PlaceCase {
    const char* name;
    int edge;
    int thickness;
    QPoint cursor;
    QPoint expected;
};

TEST(PlaceNearTray, PutsTheWindowAgainstThePanelNearThePointer) {
    // Along a horizontal panel x follows the pointer up to 1920 - 192 - 5 = 1723, and y is 1080 -
    // 40 - 131 = 909 at the bottom. Beside a vertical panel y stops at 1080 - 131 = 949, with no
    // margin.
    const PlaceCase cases[] = {
        {"bottom, pointer near the right edge", TaskbarBottom, 40, {1900, 1060}, {1723, 909}},
        {"bottom, window fits right of the pointer", TaskbarBottom, 40, {1000, 1060}, {1000, 909}},
        {"bottom, exactly 5 pixels left over", TaskbarBottom, 40, {1723, 1060}, {1723, 909}},
        {"bottom, 4 pixels left over", TaskbarBottom, 40, {1724, 1060}, {1723, 909}},
        {"top", TaskbarTop, 40, {100, 20}, {100, 40}},
        {"top, pointer near the right edge", TaskbarTop, 40, {1919, 20}, {1723, 40}},
        {"right, window below the pointer", TaskbarRight, 200, {1800, 300}, {1528, 300}},
        {"right, window would run past the bottom", TaskbarRight, 200, {1800, 1000}, {1528, 949}},
        {"left", TaskbarLeft, 60, {30, 500}, {60, 500}},
        {"left, window would run past the bottom", TaskbarLeft, 60, {30, 950}, {60, 949}},
        {"unknown edge", 0, 40, {100, 100}, kUnchanged},
        {"unknown edge 5", 5, 40, {100, 100}, kUnchanged},
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(PlaceNearTray(c.edge, c.thickness, c.cursor, kWindow, kScreen, kUnchanged),
                  c.expected)
            << c.name;
    }
}

struct SidesCase {
    const char* name;
    // Left, top, right, bottom, with the last two exclusive: 1080 - 1040 gives thickness 40.
    EdgeRect panel;
    std::vector<std::pair<int, int>> expected; // edge, thickness
};

TEST(PanelSides, FindsThePanelsEdgeAndThickness) {
    const SidesCase cases[] = {
        {"bottom", {0, 1040, 1920, 1080}, {{TaskbarBottom, 40}}},
        {"top", {0, 0, 1920, 30}, {{TaskbarTop, 30}}},
        {"left", {0, 0, 60, 1080}, {{TaskbarLeft, 60}}},
        {"right", {1720, 0, 1920, 1080}, {{TaskbarRight, 200}}},
        {"whole screen: every test holds, the last wins",
         {0, 0, 1920, 1080},
         {{TaskbarBottom, 1080}, {TaskbarLeft, 1920}, {TaskbarRight, 1920}, {TaskbarTop, 1080}}},
        {"short panel in the middle of the bottom", {400, 1040, 1500, 1080}, {}},
    };
    for (const SidesCase& c : cases) {
        // Vector equality also checks the order of the sides, which matters when several match.
        std::vector<std::pair<int, int>> sides;
        for (const PanelSide& side : PanelSides(c.panel, kScreen)) {
            sides.emplace_back(side.edge, side.thickness);
        }
        EXPECT_EQ(sides, c.expected) << c.name;
    }
}

} // namespace
