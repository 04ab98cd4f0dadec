/*
 * Finds a model part by its path; a null root is reported like a missing child, and callers must
 * test the result for null.
 */
#include "scene/ModelChild.h"

#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"

#include <string>

host::Transform *ModelChild(const host::GameObject *root, std::string_view path, std::string_view view) {
    host::GameObject *o = root ? root->Find(path) : nullptr;
    if (!o) {
        host::Log::Error(std::string(view) + ": the model has no child \"" + std::string(path) + "\"");
        return nullptr;
    }
    return &o->GetTransform();
}
