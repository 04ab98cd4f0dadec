/*
 * Both teardown hooks have the UI system forget this receiver.
 */
#include "host/ui/PointerReceiver.h"

#include "host/ui/UiSystem.h"

namespace host {

void PointerReceiver::OnDisable() { UiSystem::Main().Forget(this); }
void PointerReceiver::OnDestroy() { UiSystem::Main().Forget(this); }

} // namespace host
