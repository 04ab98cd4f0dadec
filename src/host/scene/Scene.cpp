/*
 * Owns the root objects, drives the frame and frees what was destroyed. Update collects the live
 * components, runs Start and Update on them, then flushes the dead lists filled by GameObject.
 * While m_updating is set, flushing is refused, which keeps the collected raw pointers valid even
 * if a component destroys others.
 */
#include "host/scene/Scene.h"

#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"

namespace host {

Scene &Scene::Main() {
    static Scene *scene = new Scene(); // never destroyed: objects may be reached until the process ends
    return *scene;
}

Scene::Scene() = default;

Scene::~Scene() { Clear(); }

GameObject *Scene::Create(std::string name, bool rect) {
    return AddRoot(std::make_unique<GameObject>(std::move(name), rect));
}

GameObject *Scene::AddRoot(std::unique_ptr<GameObject> object) {
    if (!object || object->Parent() || object->GetScene()) {
        return nullptr;
    }
    GameObject *raw = object.get();
    raw->Attach(std::move(object), nullptr, this, RootCount());
    raw->GetTransform().MarkWorldDirty();
    raw->GetTransform().OnParentChanged(false);
    raw->Refresh();
    return raw;
}

GameObject *Scene::GetRoot(int index) const {
    if (index < 0 || index >= RootCount()) {
        return nullptr;
    }
    return m_roots[index].get();
}

GameObject *Scene::Find(std::string_view path) const {
    size_t start = path.find_first_not_of('/');
    if (start == std::string_view::npos) {
        return nullptr;
    }
    path.remove_prefix(start);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // "/Root/BG" gives the root name "Root" and the rest "BG"; a bare "Root" leaves the rest
    // empty, and the root itself is returned.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto &root : m_roots) {
        if (root->Name() == rootName) {
            return root->Find(rest);
        }
    }
    return nullptr;
}

void Scene::Update(float deltaTime) {
    if (m_updating) {
        return; // a component asked for a nested frame: there is none
    }
    // A snapshot for this frame: components that become live during the loop wait for the next
    // Update.
    m_updateList.clear();
    for (const auto &root : m_roots) {
        root->CollectLive(m_updateList);
    }
    m_updating = true;
    for (size_t i = 0; i < m_updateList.size(); ++i) {
        Component *c = m_updateList[i];
        // An earlier component in this frame may have disabled or destroyed this one.
        if (!c->m_live) {
            continue;
        }
        if (!c->m_started) {
            c->m_started = true;
            c->Start();
            if (!c->m_live) {
                continue;
            }
        }
        c->Update(deltaTime);
    }
    // Must be cleared first, or FlushDestroyed would return without freeing.
    m_updating = false;
    FlushDestroyed();
}

void Scene::FlushDestroyed() {
    if (m_updating) {
        return;
    }
    // Move out first: freeing runs destructors that must not see half-cleared lists.
    auto objects = std::move(m_deadObjects);
    // The locals free their contents on leaving the function, so anything a destructor adds lands
    // in the emptied members and waits for the next flush.
    auto components = std::move(m_deadComponents);
    m_deadObjects.clear();
    m_deadComponents.clear();
}

void Scene::Clear() {
    while (!m_roots.empty()) {
        GameObject::Destroy(m_roots.back().get());
    }
    // If called from within Update, this does nothing and the memory goes at the end of that
    // frame.
    FlushDestroyed();
}

} // namespace host
