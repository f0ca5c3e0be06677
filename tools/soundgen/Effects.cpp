/*
 * Synthesises the short sound effects, one of them a loop, from hand-placed notes. effect() picks
 * a builder by name; the builder sizes a Track, adds Notes made mostly by tone(), and in many
 * cases finishes with a low-pass over the whole mix. A Track never grows, so a tail that runs past
 * the end of a non-looping one is cut. Gains here matter relative to each other, because the
 * caller normalises the finished Track.
 */
#include "Library.h"

#include <cmath>

namespace sound {

namespace {

// Sweep and vibrato stay off and duty stays at 0.5. A caller that wants them must change the
// returned Note before add(), which renders it at once.
Note tone(double start, double len, double freq, double gain, Wave w, Envelope env = {}) {
    Note n;
    n.start = start;
    n.length = len;
    n.freq = freq;
    n.gain = gain;
    n.wave = w;
    n.env = env;
    return n;
}

const Envelope kPluck{0.002, 0.08, 0.25, 0.08};
// The long release lets short notes ring: a note held for 0.08 s sounds for 0.38 s in all.
const Envelope kBell{0.002, 0.25, 0.2, 0.3};
// With sustain at 0 the level reaches silence after attack plus decay, 21 ms, so holding a note
// longer than that adds nothing audible.
const Envelope kTick{0.001, 0.02, 0.0, 0.02};

Track click() {
    Track t(0.12, false);
    Note n = tone(0, 0.03, 1400, 0.6, Wave::Square, kTick);
    n.freqEnd = 900;
    n.duty = 0.3;
    t.add(n);
    t.add(tone(0, 0.05, 2200, 0.3, Wave::Sine, kTick));
    t.lowPass(7000);
    return t;
}

Track dressClick() {
    Track t(0.22, false);
    t.add(tone(0, 0.05, midi(81), 0.5, Wave::Triangle, kPluck));
    t.add(tone(0.045, 0.06, midi(88), 0.45, Wave::Triangle, kPluck));
    return t;
}

Track dressupApply() {
    Track t(0.8, false);
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        t.add(tone(i * 0.055, 0.08, midi(notes[i]), 0.4, Wave::Triangle, kPluck));
        t.add(tone(i * 0.055, 0.08, midi(notes[i] + 12), 0.12, Wave::Sine, kBell));
    }
    // The 4000 has no audible effect: frequency only advances the phase, which the noise branch of
    // Track::add does not read.
    Note shimmer = tone(0.05, 0.35, 4000, 0.06, Wave::Noise, Envelope{0.05, 0.2, 0.3, 0.2});
    t.add(shimmer);
    t.lowPass(9000);
    return t;
}

Track shineSound() {
    Track t(1.3, false);
    const int notes[] = {96, 91, 100, 95, 103, 98};
    for (int i = 0; i < 6; ++i) {
        // The table is written an octave above what sounds, so 96 plays as 84.
        Note n = tone(i * 0.09, 0.1, midi(notes[i] - 12), 0.3, Wave::Sine, kBell);
        n.vibrato = 0.15;
        t.add(n);
    }
    return t;
}

// One second of slot-machine ticking; the loop repeats it without a seam.
Track matchingSound() {
    Track t(1.0, true);
    // Eight ticks 0.125 s apart fill the second exactly, and the even count keeps the 1500/1200 Hz
    // alternation unbroken when the loop restarts.
    for (int i = 0; i < 8; ++i) {
        Note n = tone(i * 0.125, 0.03, i % 2 ? 1200 : 1500, 0.5, Wave::Square, kTick);
        n.duty = 0.25;
        t.add(n);
    }
    const int bass[] = {48, 55, 52, 55};
    for (int i = 0; i < 4; ++i) {
        t.add(tone(i * 0.25, 0.15, midi(bass[i]), 0.35, Wave::Triangle, kPluck));
    }
    t.lowPass(6000);
    return t;
}

Track spinSound() {
    Track t(1.6, false);
    // Ratchet clicks that speed up as the wheel is flung.
    double at = 0;
    double gap = 0.12;
    while (at < 1.4) {
        t.add(tone(at, 0.015, 1800, 0.45, Wave::Square, kTick));
        at += gap;
        // Gaps run 0.12, 0.108, 0.0972 s and so on down to the floor. The floor also ends the
        // loop: gaps shrinking by a tenth for ever would add up to only 1.2 s, and `at` would
        // never reach 1.4.
        gap = std::max(0.045, gap * 0.9);
    }
    Note whoosh = tone(0, 1.2, 600, 0.12, Wave::Noise, Envelope{0.3, 0.5, 0.4, 0.3});
    t.add(whoosh);
    t.lowPass(5000);
    return t;
}

Track spinStop() {
    Track t(0.45, false);
    Note thud = tone(0, 0.12, 220, 0.7, Wave::Sine, Envelope{0.002, 0.1, 0.2, 0.15});
    // The drop to 80 Hz completes within the 0.12 s hold, and the release stays at 80 Hz.
    thud.freqEnd = 80;
    t.add(thud);
    t.add(tone(0, 0.02, 1600, 0.35, Wave::Square, kTick));
    t.add(tone(0.12, 0.15, midi(79), 0.3, Wave::Triangle, kBell));
    return t;
}

Track spinReward() {
    Track t(1.8, false);
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Note n = tone(i * 0.1, 0.09, midi(run[i]), 0.4, Wave::Square, kPluck);
        n.duty = 0.25;
        t.add(n);
    }
    // The chord holds the same four pitches the run has just climbed.
    for (int m : {72, 76, 79, 84}) {
        Note n = tone(0.45, 0.8, midi(m), 0.22, Wave::Square, Envelope{0.01, 0.3, 0.5, 0.4});
        n.duty = 0.35;
        n.vibrato = 0.1;
        t.add(n);
    }

    for (int i = 0; i < 5; ++i) {
        t.add(tone(0.5 + i * 0.12, 0.1, midi(96 + (i % 2) * 3), 0.12, Wave::Sine, kBell));
    }
    t.lowPass(7000);
    return t;
}

Track win() {
    Track t(2.4, false);
    struct N {
        double at, len;
        int m;
    };
    const N tune[] = {{0, 0.12, 67}, {0.13, 0.12, 72}, {0.26, 0.12, 76}, {0.39, 0.24, 79}, {0.66, 0.12, 76}, {0.79, 0.9, 84}};
    for (const N& n : tune) {
        Note note = tone(n.at, n.len, midi(n.m), 0.38, Wave::Square, Envelope{0.005, 0.1, 0.6, 0.15});
        note.duty = 0.25;
        // Only the final 0.9 s note is long enough to get vibrato.
        note.vibrato = n.len > 0.5 ? 0.12 : 0;
        t.add(note);
    }
    for (int m : {60, 64, 67}) {
        // The chord and the bass below share the 0.79 s start and 0.9 s length of the tune's last
        // note, so a change of timing has to be made in all three places.
        t.add(tone(0.79, 0.9, midi(m), 0.16, Wave::Triangle, Envelope{0.01, 0.3, 0.6, 0.4}));
    }
    t.add(tone(0.79, 0.9, midi(48), 0.35, Wave::Triangle, Envelope{0.01, 0.3, 0.6, 0.4}));
    for (int i = 0; i < 6; ++i) {
        // Stepping by 5 modulo 7 scatters the sparkle without a table: the offsets are 0, 5, 3, 1,
        // 6, 4.
        t.add(tone(0.85 + i * 0.1, 0.08, midi(96 + (i * 5) % 7), 0.08, Wave::Sine, kBell));
    }
    t.lowPass(7500);
    return t;
}

// A short brass call for the win panel: three quick pick-ups and a held chord with a sparkle.
Track fanfare() {
    Track t(1.5, false);
    const Envelope brass{0.012, 0.08, 0.7, 0.12};
    struct N {
        double at, len;
        int m;
    };
    const N call[] = {{0, 0.09, 72}, {0.11, 0.09, 72}, {0.22, 0.09, 72}, {0.34, 0.7, 77}};
    for (const N& n : call) {
        for (int octave : {0, -12}) {
            Note note = tone(n.at, n.len, midi(n.m + octave), octave == 0 ? 0.34 : 0.2, Wave::Saw, brass);
            note.vibrato = n.len > 0.5 ? 0.1 : 0;
            t.add(note);
        }
    }
    for (int m : {69, 65, 60}) t.add(tone(0.34, 0.7, midi(m), 0.16, Wave::Square, brass));
    for (int i = 0; i < 4; ++i) t.add(tone(0.4 + i * 0.08, 0.07, midi(96 + (i % 2) * 5), 0.08, Wave::Sine, kBell));
    t.lowPass(4500);
    return t;
}

// Soft and brief: a falling sigh on a mellow tone, with no buzz to rub the loss in.
Track lose() {
    Track t(1.8, false);
    const int notes[] = {72, 69, 67, 65};
    const Envelope soft{0.03, 0.15, 0.6, 0.35};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        // Notes start 0.3 s apart and are held for 0.26 s, so each 0.35 s release overlaps the
        // next note and the phrase sounds joined.
        const double len = last ? 0.7 : 0.26;
        Note n = tone(i * 0.3, len, midi(notes[i]), 0.36, Wave::Triangle, soft);
        n.vibrato = last ? 0.12 : 0;
        t.add(n);
        t.add(tone(i * 0.3, len, midi(notes[i] - 12), 0.16, Wave::Sine, soft));
    }
    t.lowPass(2400);
    return t;
}

}  // namespace

Track effect(const std::string& name) {
    if (name == "click") return click();
    if (name == "dressClick") return dressClick();
    if (name == "dressupApply") return dressupApply();
    if (name == "shineSound") return shineSound();
    if (name == "matchingSound") return matchingSound();
    if (name == "spinSound") return spinSound();
    if (name == "spinStop") return spinStop();
    if (name == "spinReward") return spinReward();
    if (name == "win") return win();
    if (name == "fanfare") return fanfare();
    // Any name not matched above ends up here, "lose" included.
    return lose();
}

}  // namespace sound
