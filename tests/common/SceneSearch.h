#pragma once
// Finding objects of the running game by name, for the tests that play it:
// the first object of that name, depth first, under an object or in the main scene.
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"

#include <string_view>

namespace testkit {

inline host::GameObject *FindByName(host::GameObject *o, std::string_view name) {
    if (!o || o->Name() == name) {
        return o;
    }
    for (int i = 0; i < o->ChildCount(); ++i) {
        if (host::GameObject *hit = FindByName(o->GetChild(i), name)) {
            return hit;
        }
    }
    return nullptr;
}

inline host::GameObject *FindInScene(std::string_view name) {
    for (int i = 0; i < host::Scene::Main().RootCount(); ++i) {
        if (host::GameObject *hit = FindByName(host::Scene::Main().GetRoot(i), name)) {
            return hit;
        }
    }
    return nullptr;
}

} // namespace testkit
