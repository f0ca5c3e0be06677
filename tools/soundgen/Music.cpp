/*
 * Turns two small scores into looping music. music() picks a Song and render() walks it bar by
 * bar, taking the bass and off-beat chords from the bar's triad and the lead with its echo from
 * the melody, then mixes in drums built on a second Track. The parts share one time grid derived
 * from the tempo, with four beats to a bar. Both Tracks are looping and exactly as long as the
 * song, so late tails wrap round to the start.
 */
#include "Library.h"

#include <vector>

namespace sound {

namespace {

// A bar of melody: (MIDI note or -1 for a rest, length in eighths), summing to 8.
using Bar = std::vector<std::pair<int, int>>;

// render() takes its bar count from chords and indexes melody with it, so melody needs at least as
// many bars. The first note of a triad is used as the bass root.
struct Song {
    double bpm;
    std::vector<std::vector<int>> chords;  // one triad per bar, MIDI notes around C4
    std::vector<Bar> melody;
    double swing = 0;                      // delay of the off-beat eighths, as a share of an eighth
};

void drums(Track& t, double beat, int bars, bool busy) {
    const Envelope kick{0.001, 0.1, 0.0, 0.05};
    const Envelope snare{0.001, 0.08, 0.1, 0.06};
    const Envelope hat{0.001, 0.025, 0.0, 0.02};
    for (int b = 0; b < bars * 4; ++b) {
        const double at = b * beat;
        // Kicks fall on the first and third beats. A busy pattern adds one on the last beat of
        // every second bar, where b is 7, 15 and so on.
        if (b % 2 == 0 || (busy && b % 8 == 7)) {
            Note k;
            k.start = at;
            k.length = 0.1;
            k.freq = 160;
            k.freqEnd = 45;
            k.gain = 0.9;
            k.wave = Wave::Sine;
            k.env = kick;
            t.add(k);
        }
        if (b % 2 == 1) {
            Note s;
            s.start = at;
            s.length = 0.09;
            // Noise has no pitch, so this value does not affect the sound.
            s.freq = 1;
            s.gain = 0.35;
            s.wave = Wave::Noise;
            s.env = snare;
            t.add(s);
            // The copy keeps the start, length and envelope, so the pitched body hits together
            // with the noise.
            Note body = s;
            body.wave = Wave::Triangle;
            body.freq = 190;
            body.gain = 0.3;
            t.add(body);
        }
        // Two hats per beat, the off-beat one quieter. They stay on the straight grid even when
        // the song swings.
        for (int e = 0; e < 2; ++e) {
            Note h;
            h.start = at + e * beat / 2;
            h.length = 0.02;
            h.freq = 1;
            h.gain = e ? 0.1 : 0.14;
            h.wave = Wave::Noise;
            h.env = hat;
            t.add(h);
        }
    }
}

Track render(const Song& s) {
    // At 120 BPM a beat is 0.5 s and an eighth 0.25 s, so eight bars last 16 s.
    const double beat = 60.0 / s.bpm, eighth = beat / 2;
    const int bars = static_cast<int>(s.chords.size());
    const double length = bars * 4 * beat;
    Track tone(length, true);
    for (int bar = 0; bar < bars; ++bar) {
        const double barStart = bar * 4 * beat;
        const std::vector<int>& chord = s.chords[bar];
        // Bass: root and octave on the eighths.
        for (int e = 0; e < 8; ++e) {
            Note n;
            n.start = barStart + e * eighth + (e % 2 ? s.swing * eighth : 0);
            n.length = eighth * 0.7;
            // Two octaves below the triad's root, with odd eighths one octave higher: a root of 60
            // gives 36 and 48 in turn.
            n.freq = midi(chord[0] - 24 + (e % 2 ? 12 : 0));
            n.gain = 0.34;
            n.wave = Wave::Triangle;
            n.env = Envelope{0.003, 0.08, 0.6, 0.04};
            tone.add(n);
        }
        // Chord stabs on the off-beats.
        for (int b = 0; b < 4; ++b) {
            for (int m : chord) {
                Note n;
                n.start = barStart + b * beat + eighth + s.swing * eighth;
                n.length = eighth * 0.55;
                n.freq = midi(m);
                n.gain = 0.085;
                n.wave = Wave::Square;
                n.duty = 0.5;
                n.env = Envelope{0.004, 0.06, 0.5, 0.05};
                tone.add(n);
            }
        }
        double at = barStart;
        int pos = 0;
        for (const auto& [m, len] : s.melody[bar]) {
            if (m >= 0) {
                Note n;
                // Swing delays only notes that begin on an odd eighth. It is added to the start
                // and not to `at`, so the delay never builds up over the bar.
                n.start = at + (pos % 2 ? s.swing * eighth : 0);
                n.length = len * eighth * 0.85;
                n.freq = midi(m);
                n.gain = 0.22;
                n.wave = Wave::Square;
                n.duty = 0.25;
                n.vibrato = len >= 3 ? 0.12 : 0;
                n.env = Envelope{0.004, 0.08, 0.7, 0.06};
                tone.add(n);
                // A quiet echo an eighth later widens the lead.
                Note echo = n;
                // The offset is one and a half eighths, 0.375 s at 120 BPM. An echo that passes
                // the end of the song wraps into its opening.
                echo.start += eighth * 1.5;
                echo.gain = 0.06;
                tone.add(echo);
            }
            // Rests advance the position too, which keeps the following notes in place.
            at += len * eighth;
            pos += len;
        }
    }
    // Filtering before the drums are mixed in softens the pitched parts while the hats and snare
    // keep their high frequencies.
    tone.lowPass(5200);
    Track beatTrack(length, true);
    // Of the two songs only the one at 132 BPM passes this threshold and gets the extra kicks.
    drums(beatTrack, beat, bars, s.bpm > 125);
    tone.mix(beatTrack, 0.8);
    return tone;
}

Song mainMenu() {
    Song s;
    s.bpm = 120;
    const std::vector<int> C{60, 64, 67}, Am{57, 60, 64}, F{53, 57, 60}, G{55, 59, 62};
    s.chords = {C, Am, F, G, C, Am, F, G};
    s.melody = {
        {{76, 2}, {79, 2}, {84, 2}, {79, 1}, {76, 1}},
        {{81, 3}, {79, 1}, {76, 2}, {72, 2}},
        {{77, 2}, {81, 2}, {84, 3}, {81, 1}},
        {{79, 2}, {83, 2}, {86, 2}, {83, 1}, {79, 1}},
        {{88, 2}, {86, 1}, {84, 1}, {79, 2}, {76, 2}},
        {{81, 2}, {84, 1}, {81, 1}, {76, 2}, {79, 2}},
        {{77, 1}, {79, 1}, {81, 2}, {84, 2}, {81, 2}},
        {{83, 2}, {81, 1}, {79, 1}, {74, 2}, {-1, 2}},
    };
    return s;
}

Song gameplay() {
    Song s;
    s.bpm = 132;
    s.swing = 0.18;
    const std::vector<int> F{53, 57, 60}, Dm{50, 53, 57}, Bb{58, 62, 65}, C{55, 60, 64};
    s.chords = {F, Dm, Bb, C, F, Dm, Bb, C};
    s.melody = {
        {{77, 1}, {-1, 1}, {81, 1}, {84, 1}, {-1, 1}, {81, 1}, {84, 2}},
        {{86, 1}, {84, 1}, {81, 2}, {77, 1}, {-1, 1}, {74, 2}},
        {{82, 1}, {-1, 1}, {86, 1}, {89, 2}, {86, 1}, {82, 2}},
        {{84, 3}, {82, 1}, {81, 1}, {79, 1}, {76, 2}},
        {{77, 1}, {81, 1}, {84, 1}, {89, 2}, {88, 1}, {86, 1}, {84, 1}},
        {{86, 2}, {81, 1}, {77, 1}, {81, 2}, {74, 2}},
        {{82, 1}, {86, 1}, {89, 2}, {91, 1}, {89, 1}, {86, 2}},
        {{88, 2}, {84, 2}, {79, 2}, {-1, 2}},
    };
    return s;
}

}  // namespace

// Any name other than "musicGameplay" yields the menu song.
Track music(const std::string& name) { return render(name == "musicGameplay" ? gameplay() : mainMenu()); }

}  // namespace sound
