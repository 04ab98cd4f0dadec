#pragma once
// What a mission counts. Shared by the mission table, the missions and every
// sender of progress (wallet, clock, floors), so it sits below them all.

enum class MissionType {
    Null = 0,
    UnlockFactory = 1,
    ReachFloor = 2,
    ReachFloorAny = 3,
    PlayTime = 100,
    Earn = 200,
    Spend = 300,
};
