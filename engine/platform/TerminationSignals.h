#pragma once
// SIGTERM and SIGINT are blocked in every thread (threads inherit the mask, so block them
// before any thread starts) and collected once a frame by the main loop, so a
// termination never interrupts a worker of the graphics driver and the run ends after a
// whole frame.

namespace engine {

class TerminationSignals {
public:
    static void Block();
    // True when a termination signal has arrived since the last call (it is consumed).
    static bool Pending();
};

} // namespace engine
