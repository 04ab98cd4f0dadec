#pragma once
// The transform of a UI object: a rectangle placed inside its parent's rectangle.
//
// The parent rect is anchored by anchorMin/anchorMax (fractions of the parent
// size); the object's size is the anchored span plus sizeDelta; its pivot (a
// fraction of its own size) sits at the anchor reference point plus
// anchoredPosition. The resulting local position's x and y follow from that and
// are kept in step both ways (setting the local position moves anchoredPosition).
// Under a parent that is no RectTransform the parent rect is a point at the origin.
#include <glm/glm.hpp>

#include "host/scene/Transform.h"

namespace host {

struct Rect {
    float x = 0; // left
    float y = 0; // bottom
    float width = 0;
    float height = 0;
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class RectTransform : public Transform {
public:
    RectTransform();
    RectTransform(const RectTransform &other) = default;
    std::unique_ptr<Component> Clone() const override;
    const char *TypeName() const override { return "RectTransform"; }

    // Layout inputs
    const glm::vec2 &AnchorMin() const { return m_anchorMin; }
    const glm::vec2 &AnchorMax() const { return m_anchorMax; }
    void SetAnchors(const glm::vec2 &min, const glm::vec2 &max);
    void SetAnchorMin(const glm::vec2 &min) { SetAnchors(min, m_anchorMax); }
    void SetAnchorMax(const glm::vec2 &max) { SetAnchors(m_anchorMin, max); }
    const glm::vec2 &Pivot() const { return m_pivot; }
    void SetPivot(const glm::vec2 &pivot);
    const glm::vec2 &SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(const glm::vec2 &sizeDelta);
    const glm::vec2 &AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(const glm::vec2 &position);

    // Resolved values
    const glm::vec2 &Size() const { return m_size; }
    // Sets sizeDelta so the size becomes `size` with the current anchors.
    void SetSize(const glm::vec2 &size);
    // The rectangle in this object's own local space (the pivot at the origin).
    Rect GetRect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 corners[4]) const;
    // Recomputes this rect and its RectTransform descendants from their inputs.
    void Relayout();

protected:
    void OnLocalPositionSet() override;
    void OnParentChanged(bool worldPositionStays) override;

private:
    Rect ParentRect() const;
    glm::vec2 AnchorReference(const Rect &parent) const;
    void ResolveSize(const Rect &parent);
    void RelayoutChildren();
    void PlaceFromAnchors();

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{100.0f};
    glm::vec2 m_anchoredPosition{0.0f};
    glm::vec2 m_size{100.0f};
};

} // namespace host
