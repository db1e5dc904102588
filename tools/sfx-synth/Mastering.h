#pragma once
// The last steps every sound goes through before it is written.

#include "Signal.h"

namespace sfx {

// Short linear fades at both ends so no sound starts or stops with a click.
void ApplyFades(Signal& signal, double fadeInSeconds, double fadeOutSeconds);

// Scales the signal so its highest absolute sample sits at `peakDbfs` (for example -3).
void NormalisePeak(Signal& signal, double peakDbfs);

} // namespace sfx
