#pragma once
// Checks a list of child controls (a class's ChildControls) against a model:
// every path is there and carries the widget the code binds.
#include "host/scene/GameObject.h"
#include "ui/ChildControl.h"

#include <gtest/gtest.h>

#include <span>

inline void ExpectControls(const host::GameObject &root, std::span<const ChildControl> controls) {
    for (const ChildControl &c : controls) {
        const host::GameObject *child = root.Find(c.path);
        ASSERT_NE(child, nullptr) << c.path;
        if (c.carries != nullptr) {
            EXPECT_TRUE(c.carries(*child)) << c.path << " has no " << c.widget;
        }
    }
}
