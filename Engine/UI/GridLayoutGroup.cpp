/*
 * Lays out the active children that have a RectTransform in a grid. Apply gathers them, settles
 * the column and row counts, fits its own height if asked, then anchors, sizes and places each
 * cell. It works from the current settings on enable and again in LateUpdate, so a changed setting
 * shows at the next pass.
 */
#include "Engine/UI/GridLayoutGroup.h"

#include "Engine/SceneObject.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::UI
{

void GridLayoutGroup::Apply()
{
    RectTransform* own = Object().GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> cells;
    for (SceneObject* child : Object().Children())
        if (child->ActiveSelf())
            if (auto* rect = child->GetComponent<RectTransform>()) cells.push_back(rect);
    if (cells.empty())
    {
        if (fitHeight_) own->SetSizeDelta({own->SizeDelta().x, padding_.top + padding_.bottom});
        return;
    }

    const glm::vec2 size = own->Size();
    const float innerWidth = size.x - padding_.left - padding_.right;
    int columns = constraintCount_;
    // The last column has no gap after it, hence the extra spacing_.x: width 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small epsilon keeps rounding error from flooring an
    // exact fit to 2.
    if (constraint_ == Constraint::Flexible)
        columns = std::max(
            1, static_cast<int>(std::floor((innerWidth + spacing_.x + 1e-3f) / (cellSize_.x + spacing_.x))));
    // cells is not empty here, so columns stays at least 1 and can divide below.
    columns = std::min(columns, static_cast<int>(cells.size()));
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;

    // The block of cells, aligned inside the padded rectangle.
    const glm::vec2 block(columns * cellSize_.x + (columns - 1) * spacing_.x,
                          rows * cellSize_.y + (rows - 1) * spacing_.y);
    if (fitHeight_) own->SetSizeDelta({own->SizeDelta().x, padding_.top + padding_.bottom + block.y});
    // Read after the height was fitted, so vertical alignment uses the new height.
    const float innerHeight = own->Size().y - padding_.top - padding_.bottom;
    const float startX = padding_.left + (innerWidth - block.x) * HorizontalFraction(childAlignment_);
    const float startY = padding_.top + (innerHeight - block.y) * VerticalFraction(childAlignment_);

    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        RectTransform* cell = cells[i];
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const float left = startX + column * (cellSize_.x + spacing_.x);
        const float top = startY + row * (cellSize_.y + spacing_.y);
        // Cells hang from the top-left corner, placed by their pivot.
        cell->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        cell->SetSizeDelta(cellSize_);
        const glm::vec2 pivot = cell->Pivot();
        // y grows upwards from the top-left anchor: top 110, height 100 and pivot 0.5 give y =
        // -160.
        cell->SetAnchoredPosition({left + cellSize_.x * pivot.x, -top - cellSize_.y * (1.0f - pivot.y)});
    }
}

} // namespace Engine::UI
