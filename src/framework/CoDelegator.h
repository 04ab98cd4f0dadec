#pragma once
// CoDelegator: the scene object the game's frame-stepped routines run on.
// Starting returns a handle; a routine that co_awaits the handle waits until
// that routine ends.
#include "framework/SingletonMonoBehavior.h"
#include "host/Routine.h"

#include <string_view>

class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
public:
    // Starting: runs the routine now up to its first wait.
    static host::RoutineHandle Coroutine(host::Routine routine, std::string_view name = {});

    // Stopping, by handle or by name; true when something stopped.
    static bool StopCoroutineEx(host::RoutineHandle handle);
    static bool StopCoroutineEx(std::string_view name);
};
