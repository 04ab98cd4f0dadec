#pragma once
// Whether a pooled object (a belt item, a scene model) is idle in its pool or in use.

enum class ItemState {
    None = 0,
    InUse = 1,
};
