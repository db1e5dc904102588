#pragma once

// Process-wide flags.
class Global {
public:
    // True while the application is in the background (written by the ads host).
    static inline bool isbackground = false;
};
