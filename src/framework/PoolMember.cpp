/*
 * On destruction, removes its game object from the pool's idle lists.
 */
#include "framework/PoolMember.h"

#include "framework/ObjectPool.h"

void PoolMember::OnDestroy() { ObjectPool::Instance().Forget(GetGameObject()); }
