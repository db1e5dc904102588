#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <utility>

#include "Mastering.h"
#include "Noise.h"
#include "Oscillator.h"
#include "StateVariableFilter.h"

namespace sfx {
namespace {

constexpr double kPeakDbfs = -3.0;

// Equal-tempered note frequencies used by the jingles.
constexpr double G4 = 392.00, C5 = 523.25, E5 = 659.26, G5 = 783.99, A5 = 880.00, C6 = 1046.50, D6 = 1174.66,
                 E6 = 1318.51, G6 = 1567.98, C7 = 2093.00;

struct Partial {
    double ratio;      // of the fundamental
    float gain;        // relative to the fundamental
    double decayScale; // higher partials die sooner, which keeps tones soft
};

// One pitched voice: a glide from `from` to `to` Hz, a linear attack and an exponential
// decay, optionally with vibrato.
struct Voice {
    double from = 440.0;
    double to = 440.0;
    double glide = 0.0;
    double length = 0.2;
    double attack = 0.002;
    double decay = 0.05;
    std::vector<Partial> partials = {{1.0, 1.0f, 1.0}};
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0; // fraction of the frequency
};

enum class Shape { Percussive, Swell };

// Filtered noise with a cutoff that moves exponentially from `cutoffFrom` to `cutoffTo`.
struct NoiseBurst {
    double length = 0.05;
    Shape shape = Shape::Percussive;
    double attack = 0.001;
    double decay = 0.01;
    StateVariableFilter::Mode mode = StateVariableFilter::Mode::BandPass;
    double cutoffFrom = 2000.0;
    double cutoffTo = 2000.0;
    double q = 1.0;
    std::uint32_t seed = 1;
};

double Glide(double from, double to, double t, double duration) {
    if (duration <= 0.0 || t >= duration)
        return to;
    return from * std::pow(to / from, t / duration);
}

float Percussive(double t, double attack, double decay) {
    const double rise = attack > 0.0 && t < attack ? t / attack : 1.0;
    return static_cast<float>(rise * std::exp(-std::max(0.0, t - attack) / decay));
}

float Swell(double t, double length) {
    const double s = std::sin(std::numbers::pi * t / length);
    return static_cast<float>(s * s);
}

Signal Render(const Voice& voice) {
    Signal out(SamplesFor(voice.length), 0.0f);
    for (const Partial& partial : voice.partials) {
        Oscillator oscillator;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = TimeOf(i);
            double frequency = Glide(voice.from, voice.to, t, voice.glide) * partial.ratio;
            frequency *= 1.0 + voice.vibratoDepth * std::sin(2.0 * std::numbers::pi * voice.vibratoHz * t);
            const float level = Percussive(t, voice.attack, voice.decay * partial.decayScale);
            out[i] += partial.gain * level * oscillator.Next(frequency);
        }
    }
    return out;
}

Signal Render(const NoiseBurst& burst) {
    Signal out(SamplesFor(burst.length), 0.0f);
    Noise noise(burst.seed);
    StateVariableFilter filter(burst.mode, burst.q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double cutoff = Glide(burst.cutoffFrom, burst.cutoffTo, t, burst.length);
        const float level =
            burst.shape == Shape::Swell ? Swell(t, burst.length) : Percussive(t, burst.attack, burst.decay);
        out[i] = level * filter.Next(noise.Next(), cutoff);
    }
    return out;
}

// A struck note for the jingles: bright at the onset, mellow as it rings.
Signal Bell(double frequency, double length, double decay, float brightness = 1.0f) {
    Voice voice;
    voice.from = voice.to = frequency;
    voice.length = length;
    voice.attack = 0.004;
    voice.decay = decay;
    voice.partials = {{1.0, 1.0f, 1.0},
                      {2.0, 0.35f * brightness, 0.5},
                      {3.0, 0.15f * brightness, 0.3},
                      {4.0, 0.06f * brightness, 0.2}};
    voice.vibratoHz = 5.5;
    voice.vibratoDepth = 0.002;
    return Render(voice);
}

Sound Master(std::string name, Signal signal, double fadeOut = 0.01) {
    ApplyFades(signal, 0.001, fadeOut);
    NormalisePeak(signal, kPeakDbfs);
    return {std::move(name), std::move(signal)};
}

// A soft button click: a short, slightly falling tone over a tiny noise transient.
Sound Click() {
    Signal out = Render(Voice{.from = 1500,
                              .to = 1150,
                              .glide = 0.03,
                              .length = 0.06,
                              .attack = 0.001,
                              .decay = 0.009,
                              .partials = {{1.0, 1.0f, 1.0}, {2.0, 0.2f, 0.5}}});
    MixInto(out,
            Render(NoiseBurst{
                .length = 0.02, .decay = 0.003, .cutoffFrom = 3500, .cutoffTo = 2500, .q = 1.5, .seed = 11}),
            0.0, 0.4f);
    return Master("onclick_button", std::move(out), 0.008);
}

// A dialog pops up: a round "bloop" gliding upwards.
Sound DialogPop() {
    Signal out = Render(Voice{.from = 360,
                              .to = 960,
                              .glide = 0.11,
                              .length = 0.24,
                              .attack = 0.006,
                              .decay = 0.055,
                              .partials = {{1.0, 1.0f, 1.0}, {2.0, 0.22f, 0.6}, {3.0, 0.07f, 0.4}}});
    return Master("dialog_pop", std::move(out));
}

// A dialog closes: the mirror of the pop, gliding downwards.
Sound DialogClose() {
    Signal out = Render(Voice{.from = 900,
                              .to = 320,
                              .glide = 0.12,
                              .length = 0.24,
                              .attack = 0.004,
                              .decay = 0.05,
                              .partials = {{1.0, 1.0f, 1.0}, {2.0, 0.2f, 0.6}, {3.0, 0.06f, 0.4}}});
    return Master("dialog_close", std::move(out));
}

// Switching pages: an airy swish, band-passed noise sweeping up, with a faint tone under it.
Sound DialogSwitch() {
    Signal out = Render(NoiseBurst{
        .length = 0.26, .shape = Shape::Swell, .cutoffFrom = 700, .cutoffTo = 5200, .q = 2.2, .seed = 23});
    MixInto(
        out,
        Render(Voice{.from = 600, .to = 1250, .glide = 0.2, .length = 0.22, .attack = 0.04, .decay = 0.07}),
        0.02, 0.08f);
    return Master("dialog_switch", std::move(out), 0.03);
}

// A piece is picked up: a light tick that rises.
Sound JigsawUp() {
    Signal out = Render(Voice{.from = 950,
                              .to = 1750,
                              .glide = 0.04,
                              .length = 0.09,
                              .attack = 0.001,
                              .decay = 0.016,
                              .partials = {{1.0, 1.0f, 1.0}, {2.0, 0.15f, 0.5}}});
    MixInto(out,
            Render(NoiseBurst{.length = 0.012,
                              .decay = 0.002,
                              .mode = StateVariableFilter::Mode::HighPass,
                              .cutoffFrom = 4000,
                              .cutoffTo = 4000,
                              .q = 0.8,
                              .seed = 31}),
            0.0, 0.3f);
    return Master("jigsaw_up", std::move(out), 0.01);
}

// A piece is put down: a soft, low thud.
Sound JigsawDown() {
    Signal out = Render(Voice{.from = 175,
                              .to = 85,
                              .glide = 0.08,
                              .length = 0.2,
                              .attack = 0.002,
                              .decay = 0.045,
                              .partials = {{1.0, 1.0f, 1.0}, {2.0, 0.3f, 0.4}}});
    MixInto(out,
            Render(NoiseBurst{.length = 0.08,
                              .decay = 0.015,
                              .mode = StateVariableFilter::Mode::LowPass,
                              .cutoffFrom = 900,
                              .cutoffTo = 400,
                              .q = 0.7,
                              .seed = 37}),
            0.0, 0.6f);
    return Master("jigsaw_down", std::move(out), 0.02);
}

// A piece snaps into place: a crisp wooden knock with a tiny chime ringing after it.
Sound JigsawAdsorption() {
    Signal out = Render(Voice{.from = 1150,
                              .to = 1080,
                              .glide = 0.01,
                              .length = 0.06,
                              .attack = 0.0005,
                              .decay = 0.011,
                              .partials = {{1.0, 1.0f, 1.0}, {2.37, 0.5f, 0.5}, {3.9, 0.25f, 0.35}}});
    MixInto(out,
            Render(NoiseBurst{
                .length = 0.02, .decay = 0.0025, .cutoffFrom = 3200, .cutoffTo = 2600, .q = 1.8, .seed = 41}),
            0.0, 0.7f);
    MixInto(out, Bell(C7, 0.42, 0.11, 0.6f), 0.022, 0.28f);
    MixInto(out, Bell(G6 * 2.0, 0.3, 0.07, 0.3f), 0.03, 0.08f);
    return Master("jigsaw_adsorption", std::move(out), 0.04);
}

// Pieces are deleted: a crumpling whoosh that falls away.
Sound JigsawDelete() {
    const NoiseBurst rustle{.length = 0.5,
                            .attack = 0.02,
                            .decay = 0.15,
                            .mode = StateVariableFilter::Mode::LowPass,
                            .cutoffFrom = 7000,
                            .cutoffTo = 300,
                            .q = 1.4,
                            .seed = 53};
    Signal out = Render(rustle);
    // Crumpling paper is a rustle broken into uneven grains: modulate it with a random,
    // smoothed level that changes every few milliseconds.
    Noise grains(59);
    float level = 1.0f;
    float target = 1.0f;
    const std::size_t grain = SamplesFor(0.007);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % grain == 0)
            target = 0.55f + 0.45f * grains.Next();
        level += 0.02f * (target - level);
        out[i] *= level;
    }
    MixInto(
        out,
        Render(Voice{.from = 520, .to = 110, .glide = 0.4, .length = 0.45, .attack = 0.015, .decay = 0.13}),
        0.0, 0.15f);
    return Master("jigsaw_delete", std::move(out), 0.05);
}

// A puzzle is finished: a rising arpeggio that lands on a full, ringing chord.
Sound GameWin0() {
    Signal out;
    const double run[] = {G4, C5, E5, G5, C6};
    for (std::size_t i = 0; i < std::size(run); ++i)
        MixInto(out, Bell(run[i], 0.5, 0.16), 0.1 * static_cast<double>(i), 0.55f);
    const double chord[] = {C5, E5, G5, C6, E6};
    for (std::size_t i = 0; i < std::size(chord); ++i)
        MixInto(out, Bell(chord[i], 1.35, 0.42, 0.8f), 0.52 + 0.012 * static_cast<double>(i), 0.4f);
    MixInto(out, Bell(C5 / 2.0, 1.3, 0.45, 0.5f), 0.52, 0.35f);
    return Master("game_win_0", std::move(out), 0.15);
}

// A section is finished: a short, bright motif.
Sound GameWin1() {
    Signal out;
    const double motif[] = {E5, G5, A5, C6};
    for (std::size_t i = 0; i < std::size(motif); ++i)
        MixInto(out, Bell(motif[i], 0.35, 0.11), 0.085 * static_cast<double>(i), 0.55f);
    MixInto(out, Bell(E6, 0.68, 0.2, 0.8f), 0.34, 0.45f);
    MixInto(out, Bell(D6, 0.66, 0.2, 0.6f), 0.352, 0.2f);
    MixInto(out, Bell(C6, 0.66, 0.22, 0.6f), 0.36, 0.3f);
    return Master("game_win_1", std::move(out), 0.1);
}

} // namespace

std::vector<Sound> MakeSounds() {
    std::vector<Sound> sounds;
    sounds.push_back(JigsawDelete());
    sounds.push_back(JigsawUp());
    sounds.push_back(JigsawDown());
    sounds.push_back(Click());
    sounds.push_back(DialogClose());
    sounds.push_back(DialogPop());
    sounds.push_back(DialogSwitch());
    sounds.push_back(JigsawAdsorption());
    sounds.push_back(GameWin0());
    sounds.push_back(GameWin1());
    return sounds;
}

} // namespace sfx
