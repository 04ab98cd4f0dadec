#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the
// world values derived from them.
//
// Coordinates: a left-handed, Y-up world; Euler angles in degrees applied Z,
// then X, then Y (local = T * Ry * Rx * Rz * S). The local and world matrices
// are cached; a change marks this transform and its descendants dirty and the
// next read recomputes them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "host/scene/Component.h"

namespace host {

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform &other);
    std::unique_ptr<Component> Clone() const override;
    const char *TypeName() const override { return "Transform"; }
    bool IsRect() const { return m_isRect; }

    // Local values
    const glm::vec3 &LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const glm::vec3 &position);
    // The Euler angles as last set (or derived from a rotation, in [0, 360)).
    const glm::vec3 &LocalEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(const glm::vec3 &degrees);
    const glm::quat &LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat &rotation);
    const glm::vec3 &LocalScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3 &scale);
    const glm::mat4 &LocalMatrix() const;

    // World values
    glm::vec3 Position() const { return glm::vec3(LocalToWorld()[3]); }
    void SetPosition(const glm::vec3 &position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat &rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3 &degrees);
    glm::vec3 LossyScale() const;
    const glm::mat4 &LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3 &local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3 &world) const;
    glm::vec3 TransformDirection(const glm::vec3 &local) const; // rotation only
    glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }
    glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }

    // Hierarchy (forwarded to the GameObject)
    Transform *Parent() const;
    bool SetParent(Transform *parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform *GetChild(int index) const;
    Transform *Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

protected:
    explicit Transform(bool isRect) : m_isRect(isRect) {}
    // Hooks for RectTransform: the local position was set from outside, or the parent changed.
    virtual void OnLocalPositionSet() {}
    virtual void OnParentChanged(bool /*worldPositionStays*/) {}
    // Sets the local position without the hook (layout results).
    void StoreLocalPosition(const glm::vec3 &position);
    void MarkDirty();

private:
    friend class GameObject;
    friend class Scene;
    void MarkWorldDirty();
    // Sets the local values so the world matrix becomes `world` under the current parent.
    void ApplyWorldMatrix(const glm::mat4 &world);

    bool m_isRect = false;
    glm::vec3 m_localPosition{0.0f};
    glm::vec3 m_localEuler{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    mutable glm::mat4 m_localMatrix{1.0f};
    mutable glm::mat4 m_worldMatrix{1.0f};
    mutable bool m_localDirty = false;
    mutable bool m_worldDirty = false;
};

// Rotation helpers for the Z, X, Y Euler order (degrees).
glm::quat EulerToQuat(const glm::vec3 &degrees);
glm::vec3 QuatToEuler(const glm::quat &rotation); // each angle in [0, 360)

} // namespace host
