/*
 * Derives readable class names from run-time type information and uses them when a duplicate
 * singleton is removed.
 */
#include "framework/SingletonMonoBehavior.h"

#include "host/Log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

std::string SingletonTypeName(const std::type_info &type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free.
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    // If demangling fails, the raw type name is used.
    std::string full = status == 0 && name ? std::string(name.get()) : std::string(type.name());
    // The bare class name, as the object is named: no namespace qualifiers.
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        // Qualifiers inside template arguments are skipped: "game::Box<host::Item>" gives
        // "Box<host::Item>".
        if (full[i] == '<') {
            ++depth;
        } else if (full[i] == '>') {
            --depth;
        } else if (depth == 0 && full[i] == ':' && full[i + 1] == ':') {
            start = i + 2;
        }
    }
    return full.substr(start);
}

void DestroySingletonDuplicate(host::Component &duplicate, const std::type_info &type) {
    host::Log::Warning("has instance destory " + SingletonTypeName(type));
    if (host::GameObject *object = duplicate.GetGameObject()) {
        host::GameObject::Destroy(object);
    }
}
