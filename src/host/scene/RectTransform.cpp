/*
 * Resolves a UI rectangle from anchors, pivot, size delta and anchored position, and stores the
 * result as size and local position. Changes that can alter the size go through Relayout, which
 * settles this rectangle before its children, because they read it through ParentRect. In the
 * other direction, a local position set from outside is turned back into an anchored position.
 */
#include "host/scene/RectTransform.h"

#include "host/scene/GameObject.h"

namespace host {

RectTransform::RectTransform() : Transform(true) {}

std::unique_ptr<Component> RectTransform::Clone() const { return std::make_unique<RectTransform>(*this); }

// --- Layout inputs

void RectTransform::SetAnchors(const glm::vec2 &min, const glm::vec2 &max) {
    m_anchorMin = min;
    m_anchorMax = max;
    Relayout();
}

void RectTransform::SetPivot(const glm::vec2 &pivot) {
    m_pivot = pivot;
    Relayout();
}

void RectTransform::SetSizeDelta(const glm::vec2 &sizeDelta) {
    m_sizeDelta = sizeDelta;
    Relayout();
}

void RectTransform::SetAnchoredPosition(const glm::vec2 &position) {
    m_anchoredPosition = position;
    PlaceFromAnchors(); // the own size is unchanged, so the children stay where they are
}

void RectTransform::SetSize(const glm::vec2 &size) {
    // The inverse of ResolveSize. With a parent 800 wide, anchors 0 to 1 and a wanted width of
    // 600, the delta is 600 - 800 = -200.
    m_sizeDelta = size - ParentRect().Size() * (m_anchorMax - m_anchorMin);
    Relayout();
}

// --- Resolved values

Rect RectTransform::GetRect() const {
    return {-m_pivot.x * m_size.x, -m_pivot.y * m_size.y, m_size.x, m_size.y};
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    Rect r = GetRect();
    corners[0] = TransformPoint({r.x, r.y, 0});
    corners[1] = TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = TransformPoint({r.x + r.width, r.y, 0});
}

void RectTransform::Relayout() {
    PlaceFromAnchors();
    RelayoutChildren();
}

// --- Keeping local position and anchored position in step

void RectTransform::OnLocalPositionSet() {
    m_anchoredPosition = glm::vec2(LocalPosition()) - AnchorReference(ParentRect());
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    if (!worldPositionStays) {
        Relayout();
        return;
    }
    // The local position already holds the kept world placement, so the anchored position is
    // derived from it; PlaceFromAnchors would move the object instead.
    Rect parent = ParentRect();
    ResolveSize(parent);
    m_anchoredPosition = glm::vec2(LocalPosition()) - AnchorReference(parent);
    RelayoutChildren();
}

Rect RectTransform::ParentRect() const {
    GameObject *go = GetGameObject();
    GameObject *parent = go ? go->Parent() : nullptr;
    // With an empty parent rect, the size is sizeDelta alone and the local x and y equal
    // anchoredPosition.
    if (!parent) {
        return {};
    }
    RectTransform *rect = parent->GetRectTransform();
    return rect ? rect->GetRect() : Rect{};
}

glm::vec2 RectTransform::AnchorReference(const Rect &parent) const {
    // The pivot picks a point within the anchored span. For a parent from x = -400, 800 wide, with
    // anchors 0.25 to 0.75, pivot 0 gives -200 and pivot 1 gives 200.
    return parent.Min() + parent.Size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

void RectTransform::ResolveSize(const Rect &parent) {
    m_size = parent.Size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
}

void RectTransform::PlaceFromAnchors() {
    Rect parent = ParentRect();
    ResolveSize(parent);
    glm::vec2 xy = AnchorReference(parent) + m_anchoredPosition;
    StoreLocalPosition({xy.x, xy.y, LocalPosition().z});
}

void RectTransform::RelayoutChildren() {
    GameObject *go = GetGameObject();
    if (!go) {
        return;
    }
    for (int i = 0; i < go->ChildCount(); ++i) {
        // The cascade stops at a plain Transform: rectangles below it see an empty parent rect, so
        // this size cannot affect them.
        if (RectTransform *child = go->GetChild(i)->GetRectTransform()) {
            child->Relayout();
        }
    }
}

} // namespace host
