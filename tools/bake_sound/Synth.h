#pragma once
// A small additive/subtractive synthesiser for the baked sounds: oscillators with partials,
// envelopes, noise, biquad filters, and a circular mix buffer so music loops seamlessly.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bake {

constexpr int kRate = 44100;

/// Parameters of one sounding event (a note, a hit, a noise burst).
struct Voice {
    std::string wave = "sine";                        // sine, tri, square, saw, noise
    double freq = 440, freqEnd = 0;                   // Hz; freqEnd > 0 sweeps exponentially over `sweep`
    double sweep = 0;                                 // seconds of the sweep (0 = the whole duration)
    double start = 0, dur = 0.5, amp = 0.5, pan = 0;  // seconds, linear gain, -1..1
    double attack = 0.005, decay = 0.3, sustain = 0, release = 0.05;  // decay: time constant
    double lp = 0, hp = 0, bp = 0, q = 0.707;                         // filter cut-offs in Hz (0 = off)
    double vibRate = 0, vibDepth = 0;                                 // Hz, semitones
    double detune = 0;                                                // cents of a second, detuned copy (chorus)
    // Extra partials: frequency ratio, relative amplitude, decay multiplier.
    struct Partial {
        double ratio, amp, decayMul;
    };
    std::vector<Partial> partials;
    uint32_t seed = 1;
};

/// Applies "key=value" pairs to a voice; returns an error text or "".
std::string ApplyParams(Voice& v, const std::map<std::string, std::string>& params);

/// Frequency of a note name such as "C5", "F#4", "Bb3" (A4 = 440 Hz); 0 when malformed.
double NoteFrequency(const std::string& name);
/// Semitone number (MIDI) of a note name; -1 when malformed.
int NoteNumber(const std::string& name);
double MidiFrequency(double midi);

/// Stereo mix buffer. In loop mode sound that runs past the end wraps to the start.
class Mix {
public:
    Mix(size_t frames, bool loop) : left_(frames), right_(frames), loop_(loop) {}
    void Render(const Voice& v);
    size_t Frames() const { return left_.size(); }
    std::vector<float>& Left() { return left_; }
    std::vector<float>& Right() { return right_; }
    /// Scales to the loudness target (dB of the loudest 400 ms RMS, or of the whole for music)
    /// and keeps the peak under -1.5 dBFS with a soft limiter.
    void Normalise(double targetDb, bool integrated);
    double PeakDb() const;
    double RmsDb() const;

private:
    void Add(size_t i, double l, double r);
    std::vector<float> left_, right_;
    bool loop_;
};

}  // namespace bake
