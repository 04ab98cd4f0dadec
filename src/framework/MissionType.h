#pragma once
// What a mission counts. Shared by the mission table, the missions and every
// sender of progress (wallet, clock, floors), so it sits below them all.
#include "framework/EnumCatalogue.h"

#define STACKYARD_MISSION_TYPE(X)                                                                            \
    X(Null, 0)                                                                                               \
    X(UnlockFactory, 1)                                                                                      \
    X(ReachFloor, 2)                                                                                         \
    X(ReachFloorAny, 3)                                                                                      \
    X(PlayTime, 100)                                                                                         \
    X(Earn, 200)                                                                                             \
    X(Spend, 300)
STACKYARD_ENUM(MissionType, STACKYARD_MISSION_TYPE)
#undef STACKYARD_MISSION_TYPE
