/*
 * Maps a pair of type and class name to a factory, in one list searched from the front. Add
 * overwrites a known pair in place, so the first match Find meets is the only one.
 */
#include "host/scene/ComponentRegistry.h"

namespace host {

ComponentRegistry &ComponentRegistry::Get() {
    // Never deleted, so destructors running at exit can still use it.
    static ComponentRegistry *registry = new ComponentRegistry(); // lives as long as the process
    return *registry;
}

void ComponentRegistry::Add(std::string_view type, std::string_view className, std::type_index cppType,
                            Factory factory) {
    for (Entry &e : m_entries) {
        if (e.type == type && e.className == className) {
            e.cppType = cppType;
            e.factory = factory;
            return;
        }
    }
    // Growing the vector may move its entries, so a pointer from Find holds only until the next
    // new registration.
    m_entries.push_back({std::string(type), std::string(className), cppType, factory});
}

const ComponentRegistry::Entry *ComponentRegistry::Find(std::string_view type,
                                                        std::string_view className) const {
    for (const Entry &e : m_entries) {
        if (e.type == type && e.className == className) {
            return &e;
        }
    }
    return nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view type,
                                                     std::string_view className) const {
    const Entry *e = Find(type, className);
    return e ? e->factory() : nullptr;
}

bool ComponentRegistry::HasClass(std::string_view className) const {
    for (const Entry &e : m_entries) {
        // Plain types have an empty class name, so an empty query would match them without this
        // test.
        if (!className.empty() && e.className == className) {
            return true;
        }
    }
    return false;
}

} // namespace host
