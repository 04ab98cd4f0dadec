/*
 * Swaps in handlers that only set a flag, for the running loop to poll through Raised, and
 * restores the saved ones on destruction.
 */
#include "host/StopSignal.h"

#include <csignal>

namespace host {

namespace {
volatile std::sig_atomic_t g_raised = 0;
struct sigaction g_oldInt, g_oldTerm;

// Writing a volatile sig_atomic_t is among the few things a signal handler may do.
void OnStop(int) { g_raised = 1; }
} // namespace

StopSignal::StopSignal() {
    g_raised = 0;
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &g_oldInt);
    sigaction(SIGTERM, &action, &g_oldTerm);
}

StopSignal::~StopSignal() {
    sigaction(SIGINT, &g_oldInt, nullptr);
    sigaction(SIGTERM, &g_oldTerm, nullptr);
}

bool StopSignal::Raised() { return g_raised != 0; }

} // namespace host
