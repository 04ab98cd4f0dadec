#pragma once
// SingletonMonoBehavior<T>: a process-wide instance that is a component on a
// scene object. Instance finds the active object carrying a T, or makes an
// object named after T and attaches a T to it. A second T that comes to life
// while one is kept is destroyed with its object, and a warning is logged.
//   class CoDelegator : public SingletonMonoBehavior<CoDelegator> { ... };
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"

#include <string>
#include <typeinfo>

// The bare name of a type ("CoDelegator", also for game::CoDelegator).
std::string SingletonTypeName(const std::type_info &type);
// Destroys a duplicate's object and logs "has instance destory <type>".
void DestroySingletonDuplicate(host::Component &duplicate, const std::type_info &type);

template <class T> class SingletonMonoBehavior : public host::ComponentOf<T> {
public:
    static T &Instance() {
        if (!s_instance) {
            s_instance = FindInScene();
        }
        if (!s_instance) {
            host::GameObject *object = host::Scene::Main().Create(SingletonTypeName(typeid(T)));
            T *made = object->AddComponent<T>();
            if (!s_instance) {
                s_instance = made; // a subclass whose Awake does not claim the slot
            }
        }
        return *s_instance;
    }
    static bool HasInstance() { return s_instance != nullptr; }

protected:
    // The creation step: the first instance is kept, any later one destroyed.
    void Awake() override {
        if (!s_instance) {
            s_instance = static_cast<T *>(this);
        } else if (s_instance != this) {
            DestroySingletonDuplicate(*this, typeid(T));
        }
    }
    // A destroyed instance frees the slot, so Instance never hands out a dead component.
    void OnDestroy() override {
        if (s_instance == this) {
            s_instance = nullptr;
        }
    }
    // For subclasses whose own creation step replaces the duplicate check.
    void KeepAsInstance() {
        if (!s_instance) {
            s_instance = static_cast<T *>(this);
        }
    }

private:
    static T *FindInScene() {
        host::Scene &scene = host::Scene::Main();
        for (int i = 0; i < scene.RootCount(); ++i) {
            if (T *found = scene.GetRoot(i)->template GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    static inline T *s_instance = nullptr;
};
