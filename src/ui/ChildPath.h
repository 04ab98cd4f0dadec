#pragma once
// ChildPath<W>: a window's child path whose object carries widget W
// (ChildPath<> for a plain object). InitCtrl binds through it and the window's
// ChildControls() lists it, so code and contract test share one path.
#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "ui/ChildControl.h"

#include <string_view>
#include <type_traits>
#include <typeinfo>

template <class W = void> struct ChildPath {
    std::string_view path;

    // The widget (or the object) at the path under root; null when missing.
    auto *Bind(const host::GameObject *root) const {
        if constexpr (std::is_void_v<W>) {
            return root != nullptr ? root->Find(path) : nullptr;
        } else {
            return Util::GetChildControl<W>(root, path);
        }
    }

    operator ChildControl() const {
        if constexpr (std::is_void_v<W>) {
            return {path, nullptr, nullptr};
        } else {
            return {path, &Carries, typeid(W).name()};
        }
    }

private:
    static bool Carries(const host::GameObject &child) { return child.GetComponent<W>() != nullptr; }
};
