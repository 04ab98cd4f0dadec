#pragma once
// Template type names -> C++ factories. Widgets register under their type
// ("Image", "Text"); game scripts under a type and a class name
// ({"type": "Window", "class": "OfflineWindow"}).
//
// Register from a start-up function of each layer (not from static
// initialisers: the linker drops unreferenced objects of a static library).
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "host/scene/Component.h"

namespace host {

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    struct Entry {
        std::string type;
        std::string className; // empty for a plain component type
        std::type_index cppType;
        Factory factory;
    };

    static ComponentRegistry &Get();

    // Registration (a second registration of the same names replaces the first)
    template <class T> void Register(std::string_view type) {
        Add(type, {}, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    template <class T> void RegisterScript(std::string_view type, std::string_view className) {
        Add(type, className, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    void Add(std::string_view type, std::string_view className, std::type_index cppType, Factory factory);

    // Lookup: null when nothing is registered under the names.
    const Entry *Find(std::string_view type, std::string_view className = {}) const;
    std::unique_ptr<Component> Create(std::string_view type, std::string_view className = {}) const;
    // True when the class name is registered under some type.
    bool HasClass(std::string_view className) const;
    // Every registration, in order (checks walk the script classes of a type).
    const std::vector<Entry> &Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

} // namespace host
