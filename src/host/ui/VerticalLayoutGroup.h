#pragma once
// Children stacked from the top with `spacing` between them, each keeping its
// own height; with childControlWidth they take the group's inner width.
// (horizontal = true lays them out left to right instead: the horizontal group.)
// Template fields: "spacing", "childControlWidth", "horizontal", and the
// common ones of LayoutGroup.
#include "host/ui/LayoutGroup.h"

namespace host {

class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup, LayoutGroup> {
public:
    const char *TypeName() const override { return "VerticalLayoutGroup"; }
    void ReadFields(TemplateFields &f) override;

    float spacing = 0;
    bool childControlWidth = false; // across the stacking direction
    bool horizontal = false;

protected:
    void Arrange(const std::vector<RectTransform *> &children, const glm::vec2 &area,
                 std::vector<glm::vec2> &corners, std::vector<glm::vec2> &sizes) const override;
};

} // namespace host
