#include "framework/ObjectPool.h"

void ObjectPool::Init() {}
