#pragma once
// CoDelegator: where the game's frame-stepped routines run. Starting returns a
// handle; a routine that co_awaits the handle waits until that routine ends.
#include "host/Routine.h"

#include <string_view>

class CoDelegator {
public:
    // Starting
    static host::RoutineHandle Coroutine(host::Routine routine, std::string_view name = {});

    // Stopping, by handle or by name; true when something stopped.
    static bool StopCoroutineEx(host::RoutineHandle handle);
    static bool StopCoroutineEx(std::string_view name);
};
