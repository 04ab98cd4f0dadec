/*
 * Builds, links, activates, copies and retires the nodes of the object tree. Detach and Attach
 * move ownership between sibling lists; Refresh then walks down the subtree, updating scene and
 * active state and firing component hooks. Because Refresh reads the parent's cached state, it has
 * to follow the linking and go from the top down. Destruction runs the hooks first, unlinks, and
 * leaves the memory in a scene's dead lists, since a caller may still be inside the object. The
 * transform stays at index 0 of the components, and several methods rely on that.
 */
#include "host/scene/GameObject.h"

#include <algorithm>

#include "host/Log.h"
#include "host/scene/CloneContext.h"
#include "host/scene/Layers.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"

namespace host {

GameObject::GameObject(std::string name, bool rect) : m_name(std::move(name)) {
    std::unique_ptr<Transform> t;
    if (rect) {
        t = std::make_unique<RectTransform>();
    } else {
        t = std::make_unique<Transform>();
    }
    t->m_gameObject = this;
    m_transform = t.get();
    m_components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then the components from last to first and the transform
    // last, so a destructor that looks at its object or parent finds them whole.
    m_children.clear();
    while (m_components.size() > 1) {
        m_components.pop_back();
    }
    m_components.clear();
}

GameObject *GameObject::CreateChild(std::string name, bool rect) {
    return AddChild(std::make_unique<GameObject>(std::move(name), rect));
}

GameObject *GameObject::AddChild(std::unique_ptr<GameObject> child) {
    if (!child) {
        return nullptr;
    }
    GameObject *raw = child.get();
    // Link, then layout, then hooks: OnParentChanged measures against the new parent, and Refresh
    // comes last so that Awake and OnEnable find the object placed.
    raw->Attach(std::move(child), this, m_scene, ChildCount());
    raw->m_transform->MarkWorldDirty();
    raw->m_transform->OnParentChanged(false);
    raw->Refresh();
    return raw;
}

// --- Name and layer

bool GameObject::SetLayer(std::string_view layerName) {
    int layer = Layers::NameToLayer(layerName);
    if (layer < 0) {
        Log::Warning("Unknown layer \"" + std::string(layerName) + "\" for " + m_name);
        return false;
    }
    m_layer = layer;
    return true;
}

void GameObject::SetLayerRecursively(int layer) {
    m_layer = layer;
    for (auto &child : m_children) {
        child->SetLayerRecursively(layer);
    }
}

// --- Hierarchy

GameObject *GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return m_children[index].get();
}

bool GameObject::IsChildOf(const GameObject *ancestor) const {
    for (const GameObject *o = this; o != nullptr; o = o->m_parent) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

// The list whose unique_ptr owns this object: the parent's children, else the scene's roots. A
// detached root is owned outside the tree and gets null, which callers must test for.
GameObject::List *GameObject::SiblingList() const {
    if (m_parent) {
        return &m_parent->m_children;
    }
    return m_scene ? &m_scene->m_roots : nullptr;
}

// Hands ownership to the caller, so dropping the result frees the object. m_scene keeps its old
// value until Attach or Refresh sets it.
std::unique_ptr<GameObject> GameObject::Detach() {
    List *list = SiblingList();
    if (!list) {
        return nullptr;
    }
    auto it = std::find_if(list->begin(), list->end(), [this](const auto &p) { return p.get() == this; });
    if (it == list->end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> self = std::move(*it);
    list->erase(it);
    m_parent = nullptr;
    return self;
}

// A null parent requires a non-null scene, whose root list is then used. The links set here are
// this object's own; descendants keep their old m_scene until Refresh reaches them.
void GameObject::Attach(std::unique_ptr<GameObject> self, GameObject *parent, Scene *scene, int index) {
    m_parent = parent;
    m_scene = scene;
    List &list = parent ? parent->m_children : scene->m_roots;
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

bool GameObject::SetParent(GameObject *parent, bool worldPositionStays) {
    if (m_destroyed || (parent && parent->m_destroyed)) {
        return false;
    }
    // Already in place: same parent, or a root asked to be a root. A detached root given null
    // fails the second half and gets an error below.
    if (parent == m_parent && (parent || m_scene)) {
        return true;
    }
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: " + m_name + " cannot go under its own descendant " + parent->m_name);
        return false;
    }
    if (!m_parent && !m_scene) {
        Log::Error("SetParent: " + m_name + " is a detached root; add it with AddChild or Scene::AddRoot");
        return false;
    }
    // The new parent's scene may be null: moving a live object under a detached tree makes Refresh
    // turn its components off.
    Scene *scene = parent ? parent->m_scene : m_scene;
    if (!parent && !scene) {
        Log::Error("SetParent: " + m_name + " has no scene to become a root of");
        return false;
    }
    // Read before Detach, since the world matrix depends on the old parent chain.
    glm::mat4 world = m_transform->LocalToWorld();
    std::unique_ptr<GameObject> self = Detach();
    int index = parent ? parent->ChildCount() : static_cast<int>(scene->m_roots.size());
    Attach(std::move(self), parent, scene, index);
    m_transform->MarkWorldDirty();
    // Needs the new parent linked, and must precede OnParentChanged, where a RectTransform derives
    // its anchored position from the local one.
    if (worldPositionStays) {
        m_transform->ApplyWorldMatrix(world);
    }
    m_transform->OnParentChanged(worldPositionStays);
    Refresh();
    return true;
}

int GameObject::GetSiblingIndex() const {
    const List *list = SiblingList();
    if (!list) {
        return 0;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    List *list = SiblingList();
    if (!list || list->empty()) {
        return;
    }
    int current = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    auto begin = list->begin();
    // Rotating the span between both places shifts the objects in between by one and keeps their
    // order. In A B C D, moving D from 3 to 1 rotates [1, 4) and gives A D B C; moving A from 0 to
    // 2 rotates [0, 3) and gives B C A D.
    if (index < current) {
        std::rotate(begin + index, begin + current, begin + current + 1);
    } else if (index > current) {
        std::rotate(begin + current, begin + current + 1, begin + index + 1);
    }
}

GameObject *GameObject::Find(std::string_view path) const {
    const GameObject *current = this;
    size_t pos = 0;
    // The <= lets an empty path, or the empty tail after a closing slash, pass as a skipped
    // segment. For "BG/btn" the segments are [0, 2) and [3, 6); pos then becomes 7 and the loop
    // ends.
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view segment = path.substr(pos, end - pos);
        if (!segment.empty()) {
            const GameObject *next = nullptr;
            for (const auto &child : current->m_children) {
                if (child->m_name == segment) {
                    next = child.get();
                    break;
                }
            }
            if (!next) {
                return nullptr;
            }
            current = next;
        }
        pos = end + 1;
    }
    return const_cast<GameObject *>(current);
}

// --- Activation and lifecycle

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    Refresh();
}

void GameObject::Refresh() {
    if (m_parent) {
        m_scene = m_parent->m_scene;
    }
    // A child whose own flag is true is still inactive under an inactive parent; its flag is
    // untouched, so it returns when the parent does.
    bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
    m_activeInHierarchy = m_activeSelf && parentActive;
    RefreshComponents();
    for (size_t i = 0; i < m_children.size(); ++i) {
        GameObject *child = m_children[i].get();
        child->Refresh();
        // A hook may have moved or destroyed the child: look at this index again.
        if (i < m_children.size() && m_children[i].get() != child) {
            // At index 0 this wraps to the largest size_t, and the loop's ++i brings it back to 0.
            --i;
        }
    }
}

// Compares the wanted state with m_live and fires OnEnable or OnDisable just on a change, so
// repeating the call on a settled object runs nothing. Awake does not wait for m_enabled: a
// disabled component still wakes once its object is live.
void GameObject::RefreshComponents() {
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component *c = m_components[i].get();
        bool live = m_scene && m_activeInHierarchy && !m_destroyed;
        if (c->m_destroyed) {
            continue;
        }
        if (live && !c->m_awoken) {
            c->m_awoken = true;
            c->Awake();
            // Awake may have deactivated, moved or destroyed this object, so the earlier answer
            // can be stale.
            live = m_scene && m_activeInHierarchy && !m_destroyed;
        }
        bool on = live && c->m_enabled && !c->m_destroyed;
        if (on && !c->m_live) {
            c->m_live = true;
            c->OnEnable();
        } else if (!on && c->m_live) {
            c->m_live = false;
            c->OnDisable();
        }
    }
}

void GameObject::MarkDestroyed() {
    // Set first, so that a RefreshComponents triggered by a hook computes live as false and
    // switches nothing back on.
    m_destroyed = true;
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component *c = m_components[i].get();
        if (c->m_live) {
            c->m_live = false;
            c->OnDisable();
        }
        if (c->m_awoken && !c->m_destroyed) {
            c->m_destroyed = true;
            c->OnDestroy();
        }
        c->m_destroyed = true;
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->MarkDestroyed();
    }
}

void GameObject::CollectLive(std::vector<Component *> &out) {
    // An inactive object has no active descendants, so the whole branch can be skipped.
    if (!m_activeInHierarchy) {
        return;
    }
    // The transform (first) has no frame work.
    for (size_t i = 1; i < m_components.size(); ++i) {
        if (m_components[i]->m_live) {
            out.push_back(m_components[i].get());
        }
    }
    for (const auto &child : m_children) {
        child->CollectLive(out);
    }
}

// --- Transform

RectTransform *GameObject::GetRectTransform() const {
    return m_transform->IsRect() ? static_cast<RectTransform *>(m_transform) : nullptr;
}

RectTransform &GameObject::MakeRectTransform() {
    if (RectTransform *rt = GetRectTransform()) {
        return *rt;
    }
    auto rect = std::make_unique<RectTransform>();
    RectTransform *raw = rect.get();
    raw->m_gameObject = this;
    raw->m_enabled = m_transform->m_enabled;
    // Read out now because the assignment to slot 0 frees the old transform. Pointers and
    // references to it held elsewhere are invalid from then on.
    glm::vec3 position = m_transform->LocalPosition();
    glm::vec3 euler = m_transform->LocalEulerAngles();
    glm::vec3 scale = m_transform->LocalScale();
    m_components[0] = std::move(rect);
    m_transform = raw;
    raw->SetLocalEulerAngles(euler);
    raw->SetLocalScale(scale);
    raw->m_worldDirty = false; // a fresh transform has no dirty descendants yet
    raw->MarkDirty();
    raw->Relayout();
    // Comes last because Relayout computes x and y from the anchors and would overwrite them.
    raw->SetLocalPosition(position);
    return *raw;
}

// --- Components

Component *GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) {
        return nullptr;
    }
    if (dynamic_cast<Transform *>(component.get())) {
        Log::Error("AddComponent: " + m_name + " already has its transform");
        return nullptr;
    }
    Component *raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    // On an object active in a scene, Awake and OnEnable run before this returns; on a detached
    // one they wait until it enters a scene.
    RefreshComponents();
    return raw;
}

Component *GameObject::GetComponentAt(int index) const {
    if (index < 0 || index >= ComponentCount()) {
        return nullptr;
    }
    return m_components[index].get();
}

void GameObject::DestroyComponent(Component *component) {
    if (!component || component == m_transform || component->m_gameObject != this || component->m_destroyed) {
        return;
    }
    if (component->m_live) {
        component->m_live = false;
        component->OnDisable();
    }
    if (component->m_awoken) {
        component->OnDestroy();
    }
    component->m_destroyed = true;
    // Looked up after the hooks, which may have added or removed components and shifted the
    // positions.
    auto it = std::find_if(m_components.begin(), m_components.end(),
                           [component](const auto &c) { return c.get() == component; });
    if (it == m_components.end()) {
        return;
    }
    // Freed later, since the call may come from one of the component's own methods. Without a
    // scene of its own, the main scene's list takes it.
    std::unique_ptr<Component> dead = std::move(*it);
    m_components.erase(it);
    Scene &scene = m_scene ? *m_scene : Scene::Main();
    scene.m_deadComponents.push_back(std::move(dead));
}

// --- Copies and destruction

void GameObject::CopyInto(GameObject &copy, CloneContext &ctx) const {
    copy.m_layer = m_layer;
    copy.m_activeSelf = m_activeSelf;
    // Computed directly instead of through Refresh, so no activation hooks run while copying. It
    // reads the copy's parent, which is why childCopy is linked below before the recursion.
    copy.m_activeInHierarchy = m_activeSelf && (copy.m_parent ? copy.m_parent->m_activeInHierarchy : true);
    ctx.Add(this, &copy);
    for (size_t i = 0; i < m_components.size(); ++i) {
        std::unique_ptr<Component> c = m_components[i]->Clone();
        if (!c) {
            continue;
        }
        c->m_gameObject = &copy;
        ctx.Add(m_components[i].get(), c.get());
        if (i == 0) {
            copy.m_transform = static_cast<Transform *>(c.get());
            copy.m_components[0] = std::move(c);
        } else {
            copy.m_components.push_back(std::move(c));
        }
    }
    copy.m_children.reserve(m_children.size());
    for (const auto &child : m_children) {
        auto childCopy = std::make_unique<GameObject>(child->m_name);
        childCopy->m_parent = &copy;
        child->CopyInto(*childCopy, ctx);
        copy.m_children.push_back(std::move(childCopy));
    }
}

namespace {
// Runs once the whole tree is copied, so a component can look up copies that come later in the
// tree than itself.
void NotifyCloned(GameObject &object, const CloneContext &ctx) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        object.GetComponentAt(i)->OnCloned(ctx);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        NotifyCloned(*object.GetChild(i), ctx);
    }
}
} // namespace

std::unique_ptr<GameObject> GameObject::Clone() const {
    auto copy = std::make_unique<GameObject>(m_name);
    CloneContext ctx;
    CopyInto(*copy, ctx);
    ctx.Seal();
    NotifyCloned(*copy, ctx);
    return copy;
}

GameObject *GameObject::Instantiate(const GameObject &original, GameObject *parent) {
    std::unique_ptr<GameObject> copy = original.Clone();
    // A destroyed parent counts as none: the copy becomes a root of the main scene.
    if (parent && !parent->m_destroyed) {
        return parent->AddChild(std::move(copy));
    }
    return Scene::Main().AddRoot(std::move(copy));
}

void GameObject::Destroy(GameObject *object) {
    if (!object || object->m_destroyed) {
        return;
    }
    if (!object->m_parent && !object->m_scene) {
        Log::Error("Destroy: " + object->m_name + " is a detached root; its owner frees it");
        return;
    }
    // Hooks run while the object is still linked, so they can reach its parent. Descendants are
    // marked too, so a later Destroy on one returns early and it is freed with this object.
    object->MarkDestroyed();
    Scene *scene = object->m_scene;
    std::unique_ptr<GameObject> self = object->Detach();
    if (!self) {
        return;
    }
    // Freed at the scene's next safe point: a hook further up the stack may still use it.
    Scene &owner = scene ? *scene : Scene::Main();
    owner.m_deadObjects.push_back(std::move(self));
}

} // namespace host
