/*
 * Places children one after another along one axis in two passes: the first fixes sizes and
 * measures the whole stack, the second turns alignment offsets into corners.
 */
#include "host/ui/VerticalLayoutGroup.h"

#include "host/scene/RectTransform.h"
#include "host/scene/TemplateFields.h"

namespace host {

void VerticalLayoutGroup::Arrange(const std::vector<RectTransform *> &children, const glm::vec2 &area,
                                  std::vector<glm::vec2> &corners, std::vector<glm::vec2> &sizes) const {
    int along = horizontal ? 0 : 1;
    int across = 1 - along;
    sizes.resize(children.size());
    corners.resize(children.size());
    float total = 0;
    float widest = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        glm::vec2 s = children[i]->Size();
        // Only the size across the stack is replaced; the length along it stays the child's own.
        if (childControlWidth) {
            s[across] = area[across];
        }
        sizes[i] = s;
        total += s[along] + (i > 0 ? spacing : 0.0f);
        widest = std::max(widest, s[across]);
    }
    glm::vec2 used;
    used[along] = total;
    used[across] = widest;
    // Only the along component is used, so the stack is aligned as a block in that direction.
    glm::vec2 offset = AlignOffset(area, used);
    float at = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        glm::vec2 corner;
        corner[along] = offset[along] + at;
        // Across the stack each child is aligned on its own.
        glm::vec2 one = AlignOffset(area, sizes[i]);
        corner[across] = one[across];
        corners[i] = corner;
        // With lengths 10 and 20 and spacing 5, the total is 35 and the children start at 0 and 15
        // past the offset.
        at += sizes[i][along] + spacing;
    }
}

void VerticalLayoutGroup::ReadFields(TemplateFields &f) {
    ReadCommon(f);
    f.Get("spacing", spacing);
    f.Get("childControlWidth", childControlWidth);
    f.Get("horizontal", horizontal);
}

} // namespace host
