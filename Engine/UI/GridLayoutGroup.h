#pragma once

#include "Engine/Behaviour.h"
#include "Engine/UI/TextAnchor.h"

#include <glm/vec2.hpp>

namespace Engine::UI
{

// Arranges the active children in cells, row by row from the top-left, while enabled. Switched
// off, it leaves the children where it put them.
class GridLayoutGroup : public Behaviour
{
public:
    enum class Constraint
    {
        Flexible, // as many columns as fit the width
        FixedColumnCount,
    };

    struct Padding
    {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size) { cellSize_ = size; }
    glm::vec2 Spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing) { spacing_ = spacing; }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { constraint_ = constraint; }
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& padding) { padding_ = padding; }

    // Grows or shrinks its own height to hold the rows, as the content of a scroll view must.
    bool FitHeight() const { return fitHeight_; }
    void SetFitHeight(bool fit) { fitHeight_ = fit; }

    // Places the children now.
    void Apply();
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    glm::vec2 cellSize_{100.0f};
    glm::vec2 spacing_{0.0f};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Padding padding_;
    bool fitHeight_ = false;
};

} // namespace Engine::UI
