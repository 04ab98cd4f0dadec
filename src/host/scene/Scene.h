#pragma once
// A live scene: the ordered root objects and the per-frame updater.
//
// The app calls Scene::Main().Update(dt) once per frame: every component that
// is enabled on an active object gets Start (the first time) and then Update,
// in depth-first hierarchy order as it stood when the frame began. Objects
// destroyed meanwhile are freed at the end of Update (or by FlushDestroyed).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class GameObject;
class Component;

class Scene {
public:
    // The process-wide scene the game lives in (never destroyed).
    static Scene &Main();
    Scene();
    ~Scene();
    Scene(const Scene &) = delete;
    Scene &operator=(const Scene &) = delete;

    // Roots
    GameObject *Create(std::string name, bool rect = false); // a new active root, last
    GameObject *AddRoot(std::unique_ptr<GameObject> object); // a detached object becomes a root
    int RootCount() const { return static_cast<int>(m_roots.size()); }
    GameObject *GetRoot(int index) const;
    // The first segment names a root, the rest a descendant path (GameObject::Find).
    GameObject *Find(std::string_view path) const;

    // Frame
    void Update(float deltaTime);
    void FlushDestroyed();
    // Destroys every root (hooks run) and frees them.
    void Clear();

private:
    friend class GameObject;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<std::unique_ptr<GameObject>> m_deadObjects;
    std::vector<std::unique_ptr<Component>> m_deadComponents;
    std::vector<Component *> m_updateList; // reused each frame
    bool m_updating = false;
};

} // namespace host
