/*
 * Block holds SIGTERM and SIGINT back as pending, and Pending collects one per call; both work on
 * the set that Signals builds.
 */
#include "engine/platform/TerminationSignals.h"

#include <csignal>
#include <pthread.h>
#include <signal.h>
#include <time.h>

namespace engine {
namespace {

sigset_t Signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

void TerminationSignals::Block() {
    const sigset_t set = Signals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool TerminationSignals::Pending() {
    const sigset_t set = Signals();
    // A zero timeout makes sigtimedwait return at once when no signal is waiting.
    timespec now{0, 0};
    return sigtimedwait(&set, nullptr, &now) > 0;
}

} // namespace engine
