#include "UiFixture.h"

#include "Engine/UI/GridLayoutGroup.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

namespace
{
struct GridLayoutTest : ::testing::Test, UiStage
{
    RectTransform& area = Rect("Grid", {0, 0}, {400, 600});
    GridLayoutGroup& grid = area.Object().AddComponent<GridLayoutGroup>();
    std::vector<RectTransform*> cells;

    GridLayoutTest()
    {
        grid.SetCellSize({100, 80});
        grid.SetSpacing({20, 10});
        grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid.SetConstraintCount(3);
        for (int i = 0; i < 5; ++i)
            cells.push_back(&Rect("Cell" + std::to_string(i), {0, 0}, {10, 10}, &area.Object()));
    }
    // Top-left corner of a cell in the grid's own space (origin at the grid's top-left).
    glm::vec2 TopLeft(const RectTransform& cell) const
    {
        const UI::Rect r = cell.WorldRect(), g = area.WorldRect();
        return {r.XMin() - g.XMin(), g.YMax() - r.YMax()};
    }
};
} // namespace

TEST_F(GridLayoutTest, PlacesActiveChildrenRowByRowAndLeavesThemWhenSwitchedOff)
{
    cells[1]->Object().SetActive(false);
    host.Step();
    const glm::vec2 expected[] = {{0, 0}, {0, 0}, {120, 0}, {240, 0}, {0, 90}};
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        if (i == 1) continue; // switched off: not placed
        SCOPED_TRACE(i);
        ExpectNear(TopLeft(*cells[i]), expected[i]);
        ExpectNear(cells[i]->Size(), {100, 80});
    }

    // Switched off, the grid leaves children where they are, even when the set changes.
    grid.SetEnabled(false);
    cells[1]->Object().SetActive(true);
    host.Step();
    ExpectNear(TopLeft(*cells[2]), {120, 0});
    ExpectNear(cells[1]->Size(), {10, 10});

    grid.SetEnabled(true);
    host.Step();
    ExpectNear(TopLeft(*cells[1]), {120, 0});
    ExpectNear(TopLeft(*cells[4]), {120, 90});
}

TEST_F(GridLayoutTest, FlexibleColumnsFitTheWidthAndAlignmentCentresTheBlock)
{
    grid.SetConstraint(GridLayoutGroup::Constraint::Flexible);
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    area.SetSizeDelta({300, 600}); // room for two 100-wide cells with 20 spacing, not three
    host.Step();
    // Two columns, 220 wide together, centred in 300: 40 from the left.
    ExpectNear(TopLeft(*cells[0]), {40, 0});
    ExpectNear(TopLeft(*cells[1]), {160, 0});
    ExpectNear(TopLeft(*cells[2]), {40, 90});
}
