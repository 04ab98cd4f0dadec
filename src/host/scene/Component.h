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
#include <type_traits>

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
    // Whether this is a `ComponentOf` class whose key is `key` or derives from one (GetComponent's
    // fast path: a failing dynamic_cast walks the type's bases comparing their names).
    virtual bool IsA(const void *key) const {
        (void)key;
        return false;
    }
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

// One address per component class, its key.
template <class T> struct ComponentKey { static inline const char KEY = 0; };

// Gives a component class its Clone by copy construction, and a key for GetComponent:
//   class Spinner : public host::ComponentOf<Spinner> { ... };
template <class Derived, class Base = Component> class ComponentOf : public Base {
public:
    using Base::Base;
    using KeyType = Derived; // a class deriving without ComponentOf keeps its base's: see HasOwnKey
    static const void *Key() { return &ComponentKey<Derived>::KEY; }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived &>(*this));
    }
    bool IsA(const void *key) const override { return key == Key() || Base::IsA(key); }
};

// Whether T is found by its key: made with ComponentOf<T, ...> itself (not only derived from one).
template <class T>
concept HasOwnKey = requires {
    typename T::KeyType;
}
&&std::is_same_v<typename T::KeyType, std::remove_cv_t<T>>;

} // namespace host
