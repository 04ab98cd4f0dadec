/*
 * Keeps local position, rotation and scale as the source and derives the matrices from them on
 * demand. A local setter stores its value and marks the matrices dirty; MarkWorldDirty carries
 * that down the tree, and the next LocalToWorld climbs to the parents and recomputes what is
 * needed. World setters convert their value through the parent and end in the local setters.
 * Parent and children are not stored here but asked of the GameObject, so a transform without one
 * acts as a root with no children.
 */
#include "host/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "host/scene/GameObject.h"

namespace host {

namespace {
Transform *ParentOf(const Transform &t) {
    GameObject *go = t.GetGameObject();
    GameObject *parent = go ? go->Parent() : nullptr;
    return parent ? &parent->GetTransform() : nullptr;
}

// fmod keeps the sign, so -90 gives -90 and then 270. Values within 1e-4 of a full turn become 0,
// which hides rounding noise and keeps the result below 360 when a tiny negative angle has 360
// added.
float NormalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) {
        d += 360.0f;
    }
    if (d >= 360.0f - 1e-4f || std::fabs(d) < 1e-4f) {
        d = 0.0f;
    }
    return d;
}
} // namespace

// QuatToEuler takes apart this very product, so the order of the factors must change in both or in
// neither.
glm::quat EulerToQuat(const glm::vec3 &degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat &rotation) {
    // m = Ry * Rx * Rz; glm indexes m[column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // This element of Ry * Rx * Rz is -sin(x). Rounding can push it just past 1, where asin would
    // return NaN, hence the clamp.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // looking straight up or down: fold the roll into the yaw
        // Here yaw and roll turn about the same axis and only their combination is known. For x =
        // 90, y = 50, z = 20 the result is (90, 30, 0), which is the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {NormalizeDegrees(d.x), NormalizeDegrees(d.y), NormalizeDegrees(d.z)};
}

// The cached matrices are not copied; both flags start dirty so that the first read builds them
// for the copy.
Transform::Transform(const Transform &other)
    : Component(other), m_isRect(other.m_isRect), m_localPosition(other.m_localPosition),
      m_localEuler(other.m_localEuler), m_localRotation(other.m_localRotation),
      m_localScale(other.m_localScale), m_localDirty(true), m_worldDirty(true) {}

std::unique_ptr<Component> Transform::Clone() const { return std::make_unique<Transform>(*this); }

// --- Local values

void Transform::SetLocalPosition(const glm::vec3 &position) {
    StoreLocalPosition(position);
    // Runs after the store, so an override of the hook already sees the new position.
    OnLocalPositionSet();
}

void Transform::StoreLocalPosition(const glm::vec3 &position) {
    m_localPosition = position;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3 &degrees) {
    // Kept as given, so 450 reads back as 450, while setting the same turn through
    // SetLocalRotation reads back as 90.
    m_localEuler = degrees;
    m_localRotation = EulerToQuat(degrees);
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat &rotation) {
    m_localRotation = glm::normalize(rotation);
    m_localEuler = QuatToEuler(m_localRotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3 &scale) {
    m_localScale = scale;
    MarkDirty();
}

const glm::mat4 &Transform::LocalMatrix() const {
    if (m_localDirty) {
        // Scaling the rotation's columns and writing the position into the last one gives T * R *
        // S without full matrix products.
        glm::mat4 m = glm::mat4_cast(m_localRotation);
        m[0] *= m_localScale.x;
        m[1] *= m_localScale.y;
        m[2] *= m_localScale.z;
        m[3] = glm::vec4(m_localPosition, 1.0f);
        m_localMatrix = m;
        m_localDirty = false;
    }
    return m_localMatrix;
}

// --- World values

const glm::mat4 &Transform::LocalToWorld() const {
    if (m_worldDirty) {
        const Transform *parent = ParentOf(*this);
        // Reading the parent's matrix cleans it first, so a clean transform never sits below a
        // dirty one. MarkWorldDirty relies on this when it stops early.
        m_worldMatrix = parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
        m_worldDirty = false;
    }
    return m_worldMatrix;
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

void Transform::SetPosition(const glm::vec3 &position) {
    const Transform *parent = ParentOf(*this);
    if (!parent) {
        SetLocalPosition(position);
        return;
    }
    // With a parent at (10, 0, 0) scaled by 2, world (14, 0, 0) becomes local (2, 0, 0).
    SetLocalPosition(parent->InverseTransformPoint(position));
}

glm::quat Transform::Rotation() const {
    const Transform *parent = ParentOf(*this);
    return parent ? parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const glm::quat &rotation) {
    const Transform *parent = ParentOf(*this);
    // Solves parent * local = rotation for the local part.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }

void Transform::SetEulerAngles(const glm::vec3 &degrees) { SetRotation(EulerToQuat(degrees)); }

// Multiplies axis by axis and ignores rotations between the levels, so below a turned, unevenly
// scaled parent it is only an approximation.
glm::vec3 Transform::LossyScale() const {
    const Transform *parent = ParentOf(*this);
    return parent ? parent->LossyScale() * m_localScale : m_localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3 &local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3 &world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3 &local) const { return Rotation() * local; }

void Transform::MarkDirty() {
    m_localDirty = true;
    MarkWorldDirty();
}

// Leaves the local matrix alone: when an ancestor moves, a descendant's own values still hold.
void Transform::MarkWorldDirty() {
    // A dirty transform's descendants are all dirty already.
    if (m_worldDirty) {
        return;
    }
    m_worldDirty = true;
    if (GameObject *go = GetGameObject()) {
        for (int i = 0; i < go->ChildCount(); ++i) {
            go->GetChild(i)->GetTransform().MarkWorldDirty();
        }
    }
}

// Splits the wanted local matrix into scale, rotation and position. Shear, which an unevenly
// scaled parent can cause, has no place in these three and is lost.
void Transform::ApplyWorldMatrix(const glm::mat4 &world) {
    const Transform *parent = ParentOf(*this);
    glm::mat4 local = world;
    if (parent) {
        const glm::mat4 &pw = parent->LocalToWorld();
        // The determinant is the product of the three scales, so a uniform world scale below about
        // 1e-4 already counts as zero.
        if (std::fabs(glm::determinant(pw)) < 1e-12f) {
            return; // a zero-scaled parent: the world pose cannot be kept, keep the local one
        }
        local = glm::inverse(pw) * world;
    }
    glm::vec3 axis[3] = {glm::vec3(local[0]), glm::vec3(local[1]), glm::vec3(local[2])};
    glm::vec3 scale(glm::length(axis[0]), glm::length(axis[1]), glm::length(axis[2]));
    // Lengths are never negative, so a mirrored matrix has its sign put on x: scale (1, -2, 1)
    // comes back as (-1, 2, 1) with a half turn about Z.
    if (glm::determinant(glm::mat3(local)) < 0) {
        scale.x = -scale.x;
    }
    // An axis with almost no scale keeps its identity column instead of being divided by zero.
    glm::mat3 rot(1.0f);
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(scale[i]) > 1e-8f) {
            rot[i] = axis[i] / scale[i];
        }
    }
    // Stored directly, as the two setters below mark the matrices dirty anyway.
    m_localScale = scale;
    SetLocalRotation(glm::quat_cast(rot));
    SetLocalPosition(glm::vec3(local[3]));
}

// --- Hierarchy

Transform *Transform::Parent() const { return ParentOf(*this); }

bool Transform::SetParent(Transform *parent, bool worldPositionStays) {
    GameObject *go = GetGameObject();
    if (!go) {
        return false;
    }
    return go->SetParent(parent ? parent->GetGameObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const { return GetGameObject() ? GetGameObject()->ChildCount() : 0; }

Transform *Transform::GetChild(int index) const {
    GameObject *child = GetGameObject() ? GetGameObject()->GetChild(index) : nullptr;
    return child ? &child->GetTransform() : nullptr;
}

Transform *Transform::Find(std::string_view path) const {
    GameObject *found = GetGameObject() ? GetGameObject()->Find(path) : nullptr;
    return found ? &found->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const { return GetGameObject() ? GetGameObject()->GetSiblingIndex() : 0; }

void Transform::SetSiblingIndex(int index) {
    if (GetGameObject()) {
        GetGameObject()->SetSiblingIndex(index);
    }
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Passes an index far above a real sibling count and relies on GameObject::SetSiblingIndex to
// settle it at the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

} // namespace host
