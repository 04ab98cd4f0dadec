#pragma once
// The views' lookup of a model template's parts: the child at a path, or null
// after an error naming the view and the missing part.
#include <string_view>

namespace host {
class GameObject;
class Transform;
} // namespace host

host::Transform *ModelChild(const host::GameObject *root, std::string_view path, std::string_view view);
