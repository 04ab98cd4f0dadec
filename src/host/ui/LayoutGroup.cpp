/*
 * Finds the active children, lets the subclass compute their corners and sizes through Arrange,
 * and writes the results to their rects. A signature of the inputs, taken after each layout, tells
 * the per-frame check whether to run again. Enabling registers the group with UiSystem and
 * disabling removes it.
 */
#include "host/ui/LayoutGroup.h"

#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/UiFields.h"
#include "host/ui/UiSystem.h"

namespace host {

void LayoutGroup::Collect(std::vector<RectTransform *> &out) const {
    out.clear();
    GameObject *go = GetGameObject();
    for (int i = 0; i < go->ChildCount(); ++i) {
        GameObject *child = go->GetChild(i);
        if (child->ActiveSelf() && child->GetRectTransform() != nullptr) {
            out.push_back(child->GetRectTransform());
        }
    }
}

// The address stands for the child's identity, so swapping two children of equal size still counts
// as a change. Padding, alignment and a subclass's own settings are not included; after changing
// those, call SetDirty() or LayoutNow().
void LayoutGroup::Signature(const std::vector<RectTransform *> &children, std::vector<double> &sig) const {
    sig.clear();
    glm::vec2 own = GetGameObject()->GetRectTransform()->Size();
    sig.push_back(own.x);
    sig.push_back(own.y);
    for (RectTransform *rt : children) {
        sig.push_back(static_cast<double>(reinterpret_cast<uintptr_t>(rt)));
        sig.push_back(rt->Size().x);
        sig.push_back(rt->Size().y);
    }
}

// Checked every frame: the lists are kept, so an unchanged layout allocates nothing.
bool LayoutGroup::LayoutIfChanged() {
    if (GetGameObject() == nullptr || GetGameObject()->GetRectTransform() == nullptr) {
        return false;
    }
    Collect(m_children);
    Signature(m_children, m_sigScratch);
    if (!m_dirty && m_sigScratch == m_signature) {
        return false;
    }
    LayoutNow();
    return true;
}

void LayoutGroup::LayoutNow() {
    RectTransform *own = GetGameObject() != nullptr ? GetGameObject()->GetRectTransform() : nullptr;
    if (own == nullptr) {
        return;
    }
    std::vector<RectTransform *> children;
    Collect(children);
    glm::vec2 area = own->Size() - glm::vec2(padding.x + padding.y, padding.z + padding.w);
    std::vector<glm::vec2> corners, sizes;
    // Arrange must fill both lists with one item per child, as the loop below indexes them
    // unchecked.
    Arrange(children, area, corners, sizes);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform *rt = children[i];
        if (rt->AnchorMin() != glm::vec2(0, 1) || rt->AnchorMax() != glm::vec2(0, 1)) {
            rt->SetAnchors({0, 1}, {0, 1});
        }
        if (rt->Size() != sizes[i]) {
            rt->SetSize(sizes[i]);
        }
        glm::vec2 pivot = rt->Pivot();
        glm::vec2 corner = corners[i] + glm::vec2(padding.x, padding.z);
        // Turns a corner measured downwards into a pivot position measured upwards from the
        // top-left anchor. Corner (10, 20), size 100 x 40 and a centred pivot give (60, -40).
        glm::vec2 pos{corner.x + pivot.x * sizes[i].x, -(corner.y + (1.0f - pivot.y) * sizes[i].y)};
        if (rt->AnchoredPosition() != pos) {
            rt->SetAnchoredPosition(pos);
        }
    }
    // Taken after the children are resized; otherwise the group's own changes would trigger
    // another layout on the next check.
    Signature(children, m_signature);
    m_dirty = false;
}

glm::vec2 LayoutGroup::AlignOffset(const glm::vec2 &area, const glm::vec2 &used) const {
    // Relies on the anchors being numbered row by row, three to a row: value 4 gives 0.5 on both
    // axes, the centre.
    int a = static_cast<int>(childAlignment);
    float fx = (a % 3) * 0.5f; // left, centre, right
    float fy = (a / 3) * 0.5f; // upper, middle, lower
    return {(area.x - used.x) * fx, (area.y - used.y) * fy};
}

void LayoutGroup::ReadCommon(TemplateFields &f) {
    ReadPadding(f, padding);
    ReadTextAnchor(f, "childAlignment", childAlignment);
}

void LayoutGroup::OnEnable() {
    // Forces a layout at the next check even if the signature still matches.
    m_dirty = true;
    UiSystem::Main().AddLayout(this);
}

void LayoutGroup::OnDisable() { UiSystem::Main().RemoveLayout(this); }

} // namespace host
