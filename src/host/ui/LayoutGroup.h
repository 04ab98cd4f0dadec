#pragma once
// Base of the layout groups: places the active children of its object inside
// its rect (minus padding). Children are anchored to the top-left corner and
// keep their pivots. A group lays out when something it reads changed (its
// rect, the active children, their sizes) at the UI's late update, or at once
// through LayoutNow(). The game sets a column's height itself; the group
// only places children.
// Template fields (all groups): "padding" [left, right, top, bottom],
// "spacing" (a number, or [x, y] for grids), "childAlignment" (as Text alignment).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "host/scene/Component.h"
#include "host/ui/Text.h"

namespace host {

class RectTransform;

class LayoutGroup : public Component {
public:
    glm::vec4 padding{0.0f}; // left, right, top, bottom
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now (also when nothing changed).
    void LayoutNow();
    // Lays out only when an input changed since the last layout; true when it did.
    bool LayoutIfChanged();
    void SetDirty() { m_dirty = true; }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup &other)
        : Component(other), padding(other.padding), childAlignment(other.childAlignment) {}
    void ReadCommon(TemplateFields &f);
    void OnEnable() override;
    void OnDisable() override;
    // Positions (top-left corner, y down from the top) and sizes for each child.
    virtual void Arrange(const std::vector<RectTransform *> &children, const glm::vec2 &area,
                         std::vector<glm::vec2> &corners, std::vector<glm::vec2> &sizes) const = 0;
    // Offset of a block of `used` inside `area` by childAlignment.
    glm::vec2 AlignOffset(const glm::vec2 &area, const glm::vec2 &used) const;

private:
    void Collect(std::vector<RectTransform *> &out) const;
    void Signature(const std::vector<RectTransform *> &children, std::vector<double> &sig) const;
    std::vector<double> m_signature; // own size, then each child (identity, size)
    // Scratch of the per-frame check, kept between frames.
    std::vector<RectTransform *> m_children;
    std::vector<double> m_sigScratch;
    bool m_dirty = true;
};

} // namespace host
