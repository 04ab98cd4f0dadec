#pragma once
// Marks an object made by the ObjectPool, so that destroying it (which the game
// never means to do) also takes it off the pool's idle lists.
#include "host/scene/Component.h"

class PoolMember : public host::ComponentOf<PoolMember> {
public:
    const char *TypeName() const override { return "PoolMember"; }

protected:
    void OnDestroy() override;
};
