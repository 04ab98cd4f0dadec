#pragma once
// A named node of the scene graph: parent, ordered children, active flag,
// layer and components. Every object has a Transform (a RectTransform for UI
// objects) as its first component.
//
// Ownership: a parent owns its children; a Scene owns its root objects; an
// object outside any scene (a loaded template, a fresh copy) is owned by
// whoever holds its unique_ptr. Pointers to objects stay valid until the object
// is destroyed and the scene frees it at its next safe point.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Component.h"

namespace host {

class Transform;
class RectTransform;
class Scene;
class CloneContext;

class GameObject {
public:
    // Creation. A new object is detached (in no scene) and active; see
    // Scene::Create and CreateChild for live objects.
    explicit GameObject(std::string name = "GameObject", bool rect = false);
    ~GameObject();
    GameObject(const GameObject &) = delete;
    GameObject &operator=(const GameObject &) = delete;
    // A new active child at the end of this object's children.
    GameObject *CreateChild(std::string name, bool rect = false);
    // Makes `child` (detached, no parent) the last child; its local values are kept.
    GameObject *AddChild(std::unique_ptr<GameObject> child);

    // Name and layer
    const std::string &Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    // False (and a warning) for a name that is no layer.
    bool SetLayer(std::string_view layerName);
    void SetLayerRecursively(int layer);

    // Hierarchy
    GameObject *Parent() const { return m_parent; }
    Scene *GetScene() const { return m_scene; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    GameObject *GetChild(int index) const; // null when out of range
    // Reparents; a null parent makes it a root of its scene. With
    // worldPositionStays the world position, rotation and scale are kept,
    // otherwise the local values. Refused (error log) for a cycle, or for a
    // detached object given no parent.
    bool SetParent(GameObject *parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject *ancestor) const; // true for itself too
    // Sibling order (drawing order for UI)
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index); // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // The descendant at a slash-separated path of child names ("Root/BG/btnClose"),
    // the first child of each name; empty segments are skipped, an empty path is
    // this object. Null when a segment is missing. Does not allocate.
    GameObject *Find(std::string_view path) const;

    // Activation
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // Transform
    Transform &GetTransform() const { return *m_transform; }
    RectTransform *GetRectTransform() const; // null for a non-UI object
    // Turns the transform into a RectTransform (keeping the local values); no-op if it is one.
    RectTransform &MakeRectTransform();

    // Components
    template <class T, class... Args> T *AddComponent(Args &&...args) {
        return static_cast<T *>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component *AddComponent(std::unique_ptr<Component> component);
    // The first component of type T (or derived from it); null when none. No allocation.
    template <class T> T *GetComponent() const {
        for (const auto &c : m_components) {
            if (T *t = As<T>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T *> &out) const {
        for (const auto &c : m_components) {
            if (T *t = As<T>(c.get())) {
                out.push_back(t);
            }
        }
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T> T *GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T *> &out, bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T> T *GetComponentInParent() const;
    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    Component *GetComponentAt(int index) const;
    // Destroys one component (not the transform): OnDisable and OnDestroy now,
    // freed at the scene's next safe point.
    void DestroyComponent(Component *component);

    // Copies and destruction
    // A deep copy (detached, same active flags), components copied with Clone.
    std::unique_ptr<GameObject> Clone() const;
    // Copies `original` under `parent` keeping its local values (or at the root
    // of the main scene when parent is null) and returns the live copy.
    static GameObject *Instantiate(const GameObject &original, GameObject *parent = nullptr);
    // Removes the object and its subtree from the hierarchy at once (OnDisable and
    // OnDestroy run now); the memory is freed at the scene's next safe point (the
    // main scene's for a detached subtree). A detached root cannot be destroyed
    // this way: its owner frees it.
    static void Destroy(GameObject *object);
    bool IsDestroyed() const { return m_destroyed; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    using List = std::vector<std::unique_ptr<GameObject>>;

    // The component as a T, or null: by T's key where it has its own (ComponentOf), else dynamic_cast.
    template <class T> static T *As(Component *c) {
        if constexpr (HasOwnKey<T>) {
            return c->IsA(T::Key()) ? static_cast<T *>(c) : nullptr;
        } else {
            return dynamic_cast<T *>(c);
        }
    }

    List *SiblingList() const;
    std::unique_ptr<GameObject> Detach();
    void Attach(std::unique_ptr<GameObject> self, GameObject *parent, Scene *scene, int index);
    void Refresh(); // recomputes active-in-hierarchy and scene membership below, running hooks
    void RefreshComponents();
    void MarkDestroyed();
    void CopyInto(GameObject &copy, CloneContext &ctx) const;
    void CollectLive(std::vector<Component *> &out);

    std::string m_name;
    GameObject *m_parent = nullptr;
    Scene *m_scene = nullptr;
    List m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Transform *m_transform = nullptr;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
};

template <class T> T *GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    if (T *t = GetComponent<T>()) {
        return t;
    }
    for (const auto &child : m_children) {
        if (T *t = child->GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T *> &out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return;
    }
    GetComponents<T>(out);
    for (const auto &child : m_children) {
        child->GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T> T *GameObject::GetComponentInParent() const {
    for (const GameObject *o = this; o != nullptr; o = o->m_parent) {
        if (T *t = o->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

} // namespace host
