#pragma once
// Base of everything attached to a GameObject: its transform, widgets, game scripts.
//
// Lifecycle hooks, driven by the GameObject and its Scene (objects outside a
// scene, such as loaded templates, get none):
//   Awake      once, the first time the object is active in a scene with this component;
//   OnEnable   each time the component becomes enabled on an object active in a scene;
//   OnDisable  each time that stops (deactivation, disabling, leaving the scene, destruction);
//   Start      once, just before the component's first Update;
//   Update     once per Scene::Update while enabled on an active object;
//   OnDestroy  when the component or its object is destroyed, if it was awoken.
// Hooks may change the hierarchy (add, move, destroy objects); destroyed objects
// are freed only at a safe point (end of Scene::Update or Scene::FlushDestroyed).
#include <memory>

namespace host {

class GameObject;
class Transform;
class CloneContext;
class TemplateFields;

class Component {
public:
    virtual ~Component();

    // Owner
    GameObject *GetGameObject() const { return m_gameObject; }
    Transform *GetTransform() const;

    // Own enabled flag; active-and-enabled also needs the object active in hierarchy.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Copying for instantiation: a new, unattached component with the same settings.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Called on every copy once a whole tree has been copied, so references into
    // the original tree can be pointed at the copies (see CloneContext).
    virtual void OnCloned(const CloneContext &) {}
    // The type name templates use ("Transform", "Image", "Window", ...).
    virtual const char *TypeName() const { return "Component"; }
    // Reads this component's settings from its template entry, before it is
    // attached. Only the fields present are set (templates that embed another
    // override single fields); a field never read is reported as unknown.
    virtual void ReadFields(TemplateFields & /*fields*/) {}

protected:
    Component() = default;
    // Copies settings only: never the owner or the lifecycle state.
    Component(const Component &other) : m_enabled(other.m_enabled) {}
    Component &operator=(const Component &) = delete;

    // Lifecycle hooks (see the overview)
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject *m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_live = false; // OnEnable called and not yet matched by OnDisable
    bool m_started = false;
    bool m_destroyed = false;
};

// Gives a component class its Clone by copy construction:
//   class Spinner : public host::ComponentOf<Spinner> { ... };
template <class Derived, class Base = Component> class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived &>(*this));
    }
};

} // namespace host
