/*
 * Turns text settings into synthesised voices and sums them into one stereo buffer. ApplyParams
 * fills a Voice, and Mix::Render then makes it sample by sample: oscillator or noise, envelope,
 * partials, filters, gain and pan, with Add putting the result into left_ and right_. Voices only
 * ever add to those buffers, so they can overlap freely. Normalise rewrites the whole buffer in
 * place, so it belongs after the last Render; a voice added later would be neither scaled nor
 * limited. RmsDb and PeakDb only read the buffer.
 */
#include "Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace bake {
namespace {

constexpr double kPi = 3.14159265358979323846;

// RBJ biquad, transposed direct form II.
struct Biquad {
    // The defaults pass the input through unchanged. z1 and z2 carry the filter's memory between
    // samples, so each voice needs its own filter objects.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    static Biquad Make(const std::string& type, double f, double q) {
        Biquad b;
        // Keeps the cutoff above 0 and below half the sample rate. Render builds all three filters
        // even when their cutoff is 0 for off, and this keeps the coefficients finite. q must not
        // be 0, as alpha divides by it.
        f = std::clamp(f, 10.0, kRate * 0.45);
        double w = 2 * kPi * f / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        double a0;
        if (type == "lp") {
            b.b0 = (1 - cw) / 2;
            b.b1 = 1 - cw;
            b.b2 = (1 - cw) / 2;
        } else if (type == "hp") {
            b.b0 = (1 + cw) / 2;
            b.b1 = -(1 + cw);
            b.b2 = (1 + cw) / 2;
        } else {  // band pass, 0 dB peak
            b.b0 = alpha;
            b.b1 = 0;
            b.b2 = -alpha;
        }
        // Dividing everything by a0 here lets Run leave it out of its per-sample sums.
        a0 = 1 + alpha;
        b.a1 = -2 * cw / a0;
        b.a2 = (1 - alpha) / a0;
        b.b0 /= a0;
        b.b1 /= a0;
        b.b2 /= a0;
        return b;
    }
    double Run(double x) {
        double y = b0 * x + z1;
        // z1 must be updated before z2, because it needs the z2 left by the previous sample.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Correction that rounds off a waveform's jump to reduce aliasing. t is the phase from 0 to 1 and
// dt the phase step per sample. It runs from 0 to 1 in the last step before the wrap and from -1
// to 0 in the first step after it, and is 0 elsewhere.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

struct Osc {
    // Kept as a running position and not computed from time, so sweeps and vibrato bend the pitch
    // without a click.
    double phase = 0;
    // wave: 0 sine, 1 triangle, 2 saw, 3 square
    double Next(int wave, double freq) {
        double dt = freq / kRate;
        double v;
        if (wave == 0) v = std::sin(2 * kPi * phase);
        else if (wave == 1) v = 1 - 4 * std::abs(phase - 0.5);
        else if (wave == 2) v = 2 * phase - 1 - PolyBlep(phase, dt);
        else {  // square
            v = phase < 0.5 ? 1 : -1;
            // The square jumps twice per cycle. This line softens the rise at phase 0, where 1 +
            // (-1) gives the midpoint 0, and the next one softens the fall at 0.5 by shifting the
            // phase half a cycle.
            v += PolyBlep(phase, dt);
            v -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
        }
        phase += dt;
        // floor brings the phase back into 0 to 1 even when a high partial steps more than a whole
        // cycle per sample.
        phase -= std::floor(phase);
        return v;
    }
};

// Level at t seconds into the voice: a linear attack, an exponential fall towards sustain, then a
// cosine fade once dur has passed. decay is a separate argument because each partial scales it.
double Envelope(const Voice& v, double t, double decay) {
    double a = std::max(v.attack, 0.001);
    auto held = [&](double u) {
        if (u < a) return u / a;
        // Without a decay the voice stays at full level and sustain has no effect.
        if (decay <= 0) return 1.0;
        // With sustain 0.2 and decay 0.5, the level half a second after the attack is 0.2 + 0.8 *
        // 0.368, about 0.49.
        return v.sustain + (1 - v.sustain) * std::exp(-(u - a) / decay);
    };
    if (t < v.dur) return held(t);
    double r = std::max(v.release, 0.002);
    double k = (t - v.dur) / r;
    if (k >= 1) return 0;
    // The fade starts from the level reached at dur, even in mid-attack, so there is no jump. Its
    // factor is 1 at k = 0, 0.5 halfway and 0 at the end.
    return held(v.dur) * 0.5 * (1 + std::cos(kPi * k));
}

}  // namespace

// Semitone number with A4 as 69: A is 9, and (4 + 1) * 12 + 9 = 69. Bb3 gives 11 - 1 + 48 = 58.
// Accidentals may repeat; a missing octave or trailing text gives -1.
int NoteNumber(const std::string& name) {
    if (name.size() < 2) return -1;
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char l = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (l < 'A' || l > 'G') return -1;
    int n = base[l - 'A'];
    size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) n += name[i++] == '#' ? 1 : -1;
    if (i >= name.size()) return -1;
    char* end = nullptr;
    long oct = std::strtol(name.c_str() + i, &end, 10);
    if (*end) return -1;
    return int((oct + 1) * 12 + n);
}

double MidiFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Returns 0 for a name that cannot be read, which ApplyParams turns into an error message.
double NoteFrequency(const std::string& name) {
    int n = NoteNumber(name);
    return n < 0 ? 0 : MidiFrequency(n);
}

// Returns an empty string on success, else the first problem; settings applied before it stay in
// the voice. The map runs in key order, so note comes after freq and wins when both are given.
std::string ApplyParams(Voice& v, const std::map<std::string, std::string>& params) {
    for (const auto& [key, value] : params) {
        if (key == "wave") {
            if (value != "sine" && value != "tri" && value != "saw" && value != "square" && value != "noise")
                return "unknown wave '" + value + "'";
            v.wave = value;
            continue;
        }
        if (key == "note" || key == "note_end") {
            double f = NoteFrequency(value);
            if (f <= 0) return "bad note '" + value + "'";
            (key == "note" ? v.freq : v.freqEnd) = f;
            continue;
        }
        if (key == "partials") {
            // The list replaces any partials the voice already had.
            v.partials.clear();
            size_t p = 0;
            while (p < value.size()) {
                size_t comma = value.find(',', p);
                std::string item = value.substr(p, comma == std::string::npos ? std::string::npos : comma - p);
                Voice::Partial part{1, 1, 1};
                // Ratio and amplitude are required, while the decay factor may be left out:
                // "2:0.5" keeps the default of 1. A comma at the very end is accepted, an empty
                // item between commas is not.
                if (std::sscanf(item.c_str(), "%lf:%lf:%lf", &part.ratio, &part.amp, &part.decayMul) < 2)
                    return "bad partial '" + item + "'";
                v.partials.push_back(part);
                if (comma == std::string::npos) break;
                p = comma + 1;
            }
            continue;
        }
        char* end = nullptr;
        double x = std::strtod(value.c_str(), &end);
        // The first test catches text with no number at all, the second catches leftovers such as
        // the s in "0.5s".
        if (end == value.c_str() || *end) return "bad number for " + key + ": '" + value + "'";
        static const std::map<std::string, double Voice::*> fields = {{"freq", &Voice::freq},
                                                                      {"freq_end", &Voice::freqEnd},
                                                                      {"sweep", &Voice::sweep},
                                                                      {"start", &Voice::start},
                                                                      {"dur", &Voice::dur},
                                                                      {"amp", &Voice::amp},
                                                                      {"pan", &Voice::pan},
                                                                      {"attack", &Voice::attack},
                                                                      {"decay", &Voice::decay},
                                                                      {"sustain", &Voice::sustain},
                                                                      {"release", &Voice::release},
                                                                      {"lp", &Voice::lp},
                                                                      {"hp", &Voice::hp},
                                                                      {"bp", &Voice::bp},
                                                                      {"q", &Voice::q},
                                                                      {"vib_rate", &Voice::vibRate},
                                                                      {"vib_depth", &Voice::vibDepth},
                                                                      {"detune", &Voice::detune}};
        if (key == "seed") {
            v.seed = uint32_t(x);
            continue;
        }
        auto it = fields.find(key);
        if (it == fields.end()) return "unknown parameter '" + key + "'";
        v.*(it->second) = x;
    }
    return "";
}

// Past the end, a one-shot mix drops the sample, while a loop folds it back to the start so tails
// ring across the seam: index 105 in a loop of 100 lands on 5.
void Mix::Add(size_t i, double l, double r) {
    if (i >= left_.size()) {
        if (!loop_) return;
        i %= left_.size();
    }
    left_[i] += float(l);
    right_[i] += float(r);
}

void Mix::Render(const Voice& v) {
    size_t first = size_t(std::llround(std::max(0.0, v.start) * kRate));
    // Covers the release tail too, with the same 2 ms minimum as Envelope, so the fade is not cut
    // off.
    size_t count = size_t((v.dur + std::max(v.release, 0.002)) * kRate) + 1;
    Osc osc, osc2;
    std::vector<Osc> partOsc(v.partials.size());
    Biquad lp = Biquad::Make("lp", v.lp, v.q), hp = Biquad::Make("hp", v.hp, v.q), bp = Biquad::Make("bp", v.bp, v.q);
    uint32_t rng = v.seed * 2654435761u + 12345u;
    // Constant-power panning: the squares of the two gains add up to 1. Pan -1 is left only, 1 is
    // right only, and 0 gives about 0.707 on both sides.
    double gl = std::cos((v.pan + 1) * kPi / 4), gr = std::sin((v.pan + 1) * kPi / 4);
    double sweep = v.sweep > 0 ? v.sweep : v.dur;
    const bool noise = v.wave == "noise";
    const int wave = v.wave == "tri" ? 1 : v.wave == "saw" ? 2 : v.wave == "square" ? 3 : 0;
    for (size_t n = 0; n < count; ++n) {
        double t = double(n) / kRate;
        double f = v.freq;
        // Glides by equal ratios, so the pitch moves evenly to the ear: 400 to 100 Hz passes 200
        // halfway. The min holds the end pitch once the sweep is over.
        if (v.freqEnd > 0) f *= std::pow(v.freqEnd / v.freq, std::min(1.0, t / sweep));
        // vibDepth is in semitones, hence the division by 12.
        if (v.vibDepth > 0) f *= std::pow(2.0, v.vibDepth * std::sin(2 * kPi * v.vibRate * t) / 12);
        double s;
        if (noise) {
            rng ^= rng << 13;
            rng ^= rng >> 17;
            rng ^= rng << 5;
            s = double(rng) / 2147483648.0 - 1.0;
        } else {
            s = osc.Next(wave, f);
            // detune is in cents, 1200 to the octave. Averaging the two oscillators keeps the
            // level within that of one.
            if (v.detune != 0) s = 0.5 * (s + osc2.Next(wave, f * std::pow(2.0, v.detune / 1200)));
        }
        s *= Envelope(v, t, v.decay);
        for (size_t k = 0; k < v.partials.size(); ++k) {
            const auto& p = v.partials[k];
            // Partials are sines that follow the swept pitch f. They are added after the main
            // envelope because each one has its own decay.
            s += p.amp * partOsc[k].Next(0, f * p.ratio) * Envelope(v, t, v.decay * p.decayMul);
        }
        // A cutoff of 0 skips the filter. Those switched on run in series over the tone and its
        // partials together.
        if (v.lp > 0) s = lp.Run(s);
        if (v.hp > 0) s = hp.Run(s);
        if (v.bp > 0) s = bp.Run(s);
        s *= v.amp;
        Add(first + n, s * gl, s * gr);
    }
}

namespace {
// Mean power of the mono mix over samples a up to but not including b. Opposite signals in the two
// channels cancel, and an empty range gives 0.
double MeanSquare(const std::vector<float>& l, const std::vector<float>& r, size_t a, size_t b) {
    double sum = 0;
    for (size_t i = a; i < b; ++i) {
        double m = 0.5 * (double(l[i]) + r[i]);
        sum += m * m;
    }
    return b > a ? sum / double(b - a) : 0;
}
}  // namespace

double Mix::RmsDb() const {
    double ms = MeanSquare(left_, right_, 0, left_.size());
    // The floor keeps silence at -120 dB, where the logarithm of 0 would be minus infinity.
    return 10 * std::log10(std::max(ms, 1e-12));
}

double Mix::PeakDb() const {
    float peak = 1e-9f;
    for (size_t i = 0; i < left_.size(); ++i) peak = std::max({peak, std::abs(left_[i]), std::abs(right_[i])});
    return 20 * std::log10(peak);
}

void Mix::Normalise(double targetDb, bool integrated) {
    double ms;
    if (integrated) {
        ms = MeanSquare(left_, right_, 0, left_.size());
    } else {
        // Measures the loudest 0.4 second window, moved in steps of 0.05, so silence around a
        // short sound does not make it seem quiet. A sound shorter than that is taken as one
        // window.
        size_t win = size_t(0.4 * kRate), hop = size_t(0.05 * kRate);
        win = std::min(win, left_.size());
        ms = 0;
        for (size_t a = 0; a + win <= left_.size(); a += hop) ms = std::max(ms, MeanSquare(left_, right_, a, a + win));
    }
    double loud = 10 * std::log10(std::max(ms, 1e-12));
    double gain = std::pow(10.0, (targetDb - loud) / 20);
    // Never squash more than about 2 dB: a sharp transient stays a little quieter instead.
    double peak = 1e-9;
    for (size_t i = 0; i < left_.size(); ++i)
        peak = std::max({peak, double(std::abs(left_[i])), double(std::abs(right_[i]))});
    // Caps the scaled peak at 1.12, even if the target loudness is then missed.
    gain = std::min(gain, 1.12 / peak);
    const double knee = 0.6, ceiling = 0.84;  // -1.5 dBFS: room for the encoder's overshoot
    auto limit = [&](float x) {
        double y = x * gain, a = std::abs(y);
        // Up to 0.6 the signal passes unchanged; above it the curve bends towards 0.84 and starts
        // with the same slope, so there is no corner. The largest possible input, 1.12, comes out
        // at about 0.834.
        if (a > knee) a = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
        return float(y < 0 ? -a : a);
    };
    for (auto& x : left_) x = limit(x);
    for (auto& x : right_) x = limit(x);
}

}  // namespace bake
