#pragma once
// Where a floor stands in its construction.

enum class FloorState {
    Lock = 0,            // not built, no countdown
    Unlock = 1,          // built, level 1 or more
    WaitCutDown = 2,     // construction countdown running
    CompleteCutDown = 3, // countdown over, waiting for the player to open the floor
};
