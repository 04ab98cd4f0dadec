#pragma once
// The pairing of original and copied objects during a deep copy. A component's
// OnCloned uses it to turn a reference into the original tree into a reference
// into the copy; references outside the copied tree stay as they are.
#include <utility>
#include <vector>

namespace host {

class GameObject;
class Component;

class CloneContext {
public:
    // The copy of an original object or component; the argument itself when it
    // lies outside the copied tree (or is null).
    GameObject *Map(const GameObject *original) const;
    Component *Map(const Component *original) const;
    template <class T> T *MapAs(const T *original) const {
        return static_cast<T *>(Map(static_cast<const Component *>(original)));
    }

    // Filled by GameObject::Clone.
    void Add(const GameObject *original, GameObject *copy);
    void Add(const Component *original, Component *copy);
    void Seal(); // sorts for lookup; called once the copy is complete

private:
    std::vector<std::pair<const GameObject *, GameObject *>> m_objects;
    std::vector<std::pair<const Component *, Component *>> m_components;
};

} // namespace host
