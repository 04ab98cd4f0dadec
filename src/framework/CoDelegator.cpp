/*
 * Forwards starting and stopping to the host's routine service; starting also makes sure the
 * singleton instance exists first.
 */
#include "framework/CoDelegator.h"

#include "host/Services.h"

host::RoutineHandle CoDelegator::Coroutine(host::Routine routine, std::string_view name) {
    Instance(); // the host object exists before anything runs on it
    return host::Services::Get().Routines().Start(std::move(routine), name);
}

bool CoDelegator::StopCoroutineEx(host::RoutineHandle handle) {
    return host::Services::Get().Routines().Stop(handle);
}

// The service's result for a name is compared with zero, so one stopped routine already gives
// true.
bool CoDelegator::StopCoroutineEx(std::string_view name) {
    return host::Services::Get().Routines().Stop(name) > 0;
}
