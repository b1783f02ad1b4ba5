// Renders one sound recipe (sound/**/*.txt) to an OGG Vorbis file.
//
// Usage: bake_sound <recipe.txt> <out.ogg>
//
// Two kinds of recipe (blank lines and comments from a word starting with '#' ignored):
//
// Effect: a list of voices, rendered mono.
//   length SECONDS            optional; default: the end of the last voice
//   loudness DB               target of the loudest 400 ms (default -10)
//   voice key=value ...       see Voice in Synth.h (note=C5 or freq=..., start, dur, amp, ...);
//                             repeat=N every=S rise=SEMITONES fade=GAIN make a run of copies
//
// Music: a tempo, instruments, per-bar patterns and sections, rendered stereo as a seamless
// loop (anything sounding past the end wraps to the start).
//   bpm N / loudness DB (default -14)
//   inst NAME key=value ...   instruments: lead, lead2, pad, bass, arp, kick, snare, hat, clap
//   pattern bass|arp TOKENS   per bar, TOKEN = DEGREE:BEATS with DEGREE 1 3 5 7 8 or r (rest)
//   drums kick|snare|hat|clap STEPS   16 steps a bar: x hit, o soft hit, . rest
//   section NAME ... end      holds chords (one per bar), melody / melody2 (NOTE:BEATS[:GAIN]),
//                             and optional pattern/drums overrides or "mute PART"
//   form NAME NAME ...        the order of the sections
//
// The output is deterministic: fixed noise seeds, fixed Ogg serial number, no time stamps.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Synth.h"

namespace fs = std::filesystem;
using bake::Voice;

namespace {

// The recipe path that Fail puts in front of each message. main sets it before it opens the
// recipe, so later errors name the recipe, even those about the output file.
std::string gWhere;

// Reports the error and ends the process with exit code 1. Because it never returns, callers need
// no recovery path, and Degree can end in a Fail without a return value. std::exit does not unwind
// the stack, so destructors of the callers' locals do not run.
[[noreturn]] void Fail(const std::string& msg) {
    std::cerr << "bake_sound: " << gWhere << ": " << msg << "\n";
    std::exit(1);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// Splits the words from index `from` on at their first '=', so a value may itself contain '='.
// When a key is repeated on a line, the last value wins.
std::map<std::string, std::string> Params(const std::vector<std::string>& w, size_t from) {
    std::map<std::string, std::string> p;
    for (size_t i = from; i < w.size(); ++i) {
        auto eq = w[i].find('=');
        if (eq == std::string::npos) Fail("expected key=value, got '" + w[i] + "'");
        p[w[i].substr(0, eq)] = w[i].substr(eq + 1);
    }
    return p;
}

// strtod must consume the whole string: an empty string leaves `end` at the start, and "1.5x"
// leaves it on the 'x', and both are rejected.
double Number(const std::string& s) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end) Fail("bad number '" + s + "'");
    return v;
}

// --- music -----------------------------------------------------------------------------------

struct Note {
    // A note name in a melody, a chord degree in a pattern, or "r" for a rest in either.
    std::string what;
    double beats;
    // Multiplies the instrument's own amp, so 1 leaves it as defined.
    double gain;
};

// Parses melody notes and pattern steps alike; the name is checked only when the note is rendered.
// "C5:1.5:0.8" gives what = "C5", beats = 1.5 and gain = 0.8, and without the second colon the
// gain stays 1.
std::vector<Note> Tokens(const std::vector<std::string>& w, size_t from) {
    std::vector<Note> out;
    for (size_t i = from; i < w.size(); ++i) {
        Note n{"", 1, 1};
        std::string t = w[i];
        auto c1 = t.find(':');
        if (c1 == std::string::npos) Fail("expected NOTE:BEATS, got '" + t + "'");
        n.what = t.substr(0, c1);
        auto c2 = t.find(':', c1 + 1);
        n.beats = Number(t.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1));
        if (c2 != std::string::npos) n.gain = Number(t.substr(c2 + 1));
        // The players advance their beat position by this length, so a zero or negative one would
        // stall them or move them backwards.
        if (n.beats <= 0) Fail("note length must be positive: '" + t + "'");
        out.push_back(n);
    }
    return out;
}

// Pitches are MIDI numbers built up from octave 4; the players shift them into each part's
// register. The bass equals the root unless the chord name has a slash.
struct Chord {
    int root;
    std::vector<int> tones;
    int bass;
};

// Cuts off the slash bass, reads the root letter with its accidentals, and looks up what is left
// as the quality. "Am7/G" gives root 69, tones 69 72 76 79 and bass 67; in "Bbm" the 'b' belongs
// to the root and "m" is the quality.
Chord ParseChord(const std::string& name) {
    std::string s = name, bassName;
    auto slash = s.find('/');
    if (slash != std::string::npos) {
        bassName = s.substr(slash + 1);
        s = s.substr(0, slash);
    }
    size_t i = 1;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) ++i;
    int root = bake::NoteNumber(s.substr(0, i) + "4");
    if (root < 0) Fail("bad chord '" + name + "'");
    // Semitones above the root. Each entry needs at least three tones, because Degree reads
    // tones[1] and tones[2] unchecked.
    static const std::map<std::string, std::vector<int>> kinds = {
        {"", {0, 4, 7}},     {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}},
        {"sus4", {0, 5, 7}}, {"sus2", {0, 2, 7}}, {"6", {0, 4, 7, 9}},  {"add9", {0, 4, 7, 14}}, {"dim", {0, 3, 6}}};
    auto it = kinds.find(s.substr(i));
    if (it == kinds.end()) Fail("unknown chord quality in '" + name + "'");
    Chord c{root, {}, root};
    for (int t : it->second) c.tones.push_back(root + t);
    if (!bassName.empty()) {
        int b = bake::NoteNumber(bassName + "4");
        if (b < 0) Fail("bad bass note in '" + name + "'");
        c.bass = b;
    }
    return c;
}

// Degrees pick by position in the chord, so "3" on a sus4 chord gives its fourth. "1" and "8"
// follow the slash bass rather than the root: over "Am7/G" they give 67 and 79.
int Degree(const Chord& c, const std::string& d) {
    if (d == "1" || d == "R") return c.bass;
    if (d == "3") return c.tones[1];
    if (d == "5") return c.tones[2];
    // A three-note chord has no fourth tone, so the octave of the root stands in and one pattern
    // fits all chords.
    if (d == "7") return c.tones.size() > 3 ? c.tones[3] : c.root + 12;
    if (d == "8") return c.bass + 12;
    Fail("unknown degree '" + d + "' (use 1 3 5 7 8 or r)");
}

// Used twice: once for the whole song and once in each section, where a pattern or drum line
// replaces the song's line for the same part.
struct Parts {
    std::map<std::string, std::vector<Note>> patterns;  // bass, arp
    std::map<std::string, std::string> drums;           // kick, snare, hat, clap
    std::set<std::string> muted;
};

struct Section {
    std::vector<Chord> chords;
    std::vector<Note> melody, melody2;
    Parts parts;
};

struct Song {
    double bpm = 100, loudness = -14;
    std::map<std::string, Voice> inst;
    Parts parts;
    std::map<std::string, Section> sections;
    std::vector<std::string> form;
};

// Ends the program when the name is undefined. The reference points into the song's map, so
// callers copy the voice before they set pitch, time and gain on it.
const Voice& Inst(const Song& s, const std::string& name) {
    auto it = s.inst.find(name);
    if (it == s.inst.end()) Fail("instrument '" + name + "' is used but not defined");
    return it->second;
}

// Plays a melody from t0 (seconds) with spb seconds per beat. The instrument is looked up only for
// sounding notes, so a section without a melody needs no lead instrument.
void PlayMelody(const Song& song, bake::Mix& mix, const std::vector<Note>& mel, const std::string& inst, double t0,
                double spb, double sectionBeats) {
    double beat = 0;
    for (const Note& n : mel) {
        // Notes that would start at or after the section's end are dropped, so a long melody
        // cannot run on into the next section.
        if (beat >= sectionBeats) break;
        if (n.what != "r") {
            Voice v = Inst(song, inst);
            double f = bake::NoteFrequency(n.what);
            if (f <= 0) Fail("bad note '" + n.what + "'");
            v.freq = f;
            v.start = t0 + beat * spb;
            // Clips the last note to the section, then shortens it by 8% so that repeated notes
            // stay apart. At 120 bpm, a 4-beat note on beat 6 of an 8-beat section lasts 2 * 0.5 *
            // 0.92 = 0.92 s.
            v.dur = std::min(n.beats, sectionBeats - beat) * spb * 0.92;
            v.amp *= n.gain;
            mix.Render(v);
        }
        beat += n.beats;
    }
}

// Renders the accompaniment bar by bar, one chord each, then lays both melodies over the whole
// section. t0 is the section's start in seconds. The seed is shared by reference across sections,
// so drum hits keep getting new seeds throughout the song.
void RenderSection(const Song& song, const Section& sec, bake::Mix& mix, double t0, uint32_t& seed) {
    double spb = 60.0 / song.bpm;
    // The chord count sets the section's length, at four beats a bar; patterns and melodies never
    // extend it.
    double beats = 4.0 * double(sec.chords.size());
    auto muted = [&](const std::string& p) { return sec.parts.muted.count(p) > 0; };
    // The section's own pattern wins over the song's; null means that neither defines the part and
    // it stays silent.
    auto pattern = [&](const std::string& p) -> const std::vector<Note>* {
        auto it = sec.parts.patterns.find(p);
        if (it != sec.parts.patterns.end()) return &it->second;
        it = song.parts.patterns.find(p);
        return it == song.parts.patterns.end() ? nullptr : &it->second;
    };
    for (size_t bar = 0; bar < sec.chords.size(); ++bar) {
        const Chord& c = sec.chords[bar];
        double tb = t0 + double(bar) * 4 * spb;
        // The pad needs no pattern line: defining the instrument is enough to make it play, and
        // without it the part is skipped rather than reported as an error.
        if (!muted("pad") && song.inst.count("pad")) {
            for (size_t k = 0; k < c.tones.size() && k < 4; ++k) {
                Voice v = Inst(song, "pad");
                // Each tone is moved by octaves on its own into 55..67, which keeps successive
                // chords close together. Am7 at 69 72 76 79 becomes 57 60 64 67.
                int m = c.tones[k];
                while (m > 67) m -= 12;  // keep the pad voicing around middle C
                while (m < 55) m += 12;
                v.freq = bake::MidiFrequency(m);
                v.start = tb;
                v.dur = 4 * spb;
                // Chord tones alternate left and right, replacing any pan set on the instrument.
                v.pan = (k % 2 ? 0.35 : -0.35);
                mix.Render(v);
            }
        }
        for (const char* part : {"bass", "arp"}) {
            const std::vector<Note>* pat = pattern(part);
            if (!pat || muted(part)) continue;
            double beat = 0;
            for (const Note& n : *pat) {
                // The pattern starts afresh in each bar, and tokens from beat 4 on are ignored. A
                // shorter pattern is not repeated to fill the bar.
                if (beat >= 4) break;
                if (n.what != "r") {
                    Voice v = Inst(song, part);
                    int m = Degree(c, n.what);
                    // Chords are numbered from octave 4, so the bass drops two octaves and the
                    // arpeggio rises one: a C at 60 becomes 36 or 72.
                    m += std::string(part) == "bass" ? -24 : 12;
                    v.freq = bake::MidiFrequency(m);
                    v.start = tb + beat * spb;
                    v.dur = n.beats * spb * 0.85;
                    v.amp *= n.gain;
                    mix.Render(v);
                }
                beat += n.beats;
            }
        }
        for (const char* part : {"kick", "snare", "hat", "clap"}) {
            if (muted(part) || muted("drums")) continue;
            const std::string* found = nullptr;
            if (auto it = sec.parts.drums.find(part); it != sec.parts.drums.end()) found = &it->second;
            else if (auto jt = song.parts.drums.find(part); jt != song.parts.drums.end()) found = &jt->second;
            if (!found) continue;
            const std::string& steps = *found;
            // Each character is a sixteenth note, a quarter of a beat: at 120 bpm the steps are
            // 0.125 s apart. Steps past the sixteenth are ignored and a shorter string leaves the
            // rest of the bar silent.
            for (size_t k = 0; k < steps.size() && k < 16; ++k) {
                if (steps[k] == '.') continue;
                Voice v = Inst(song, part);
                v.start = tb + double(k) * spb / 4;
                // A new seed for each hit varies the noise between hits, while counting from a
                // fixed start keeps the output repeatable.
                v.seed = ++seed;
                if (steps[k] == 'o') v.amp *= 0.5;
                mix.Render(v);
            }
        }
    }
    PlayMelody(song, mix, sec.melody, "lead", t0, spb, beats);
    PlayMelody(song, mix, sec.melody2, "lead2", t0, spb, beats);
}

// The caller chooses whether the line lands in the song's parts or a section's. A second pattern
// or drums line for the same part replaces the first, while mutes add up.
void ReadPartLine(Parts& parts, const std::vector<std::string>& w) {
    if (w[0] == "pattern") {
        if (w.size() < 3) Fail("pattern needs a part and tokens");
        parts.patterns[w[1]] = Tokens(w, 2);
    } else if (w[0] == "drums") {
        if (w.size() != 3) Fail("drums needs a part and 16 steps");
        parts.drums[w[1]] = w[2];
    } else if (w[0] == "mute") {
        for (size_t i = 1; i < w.size(); ++i) parts.muted.insert(w[i]);
    }
}

// Reads all lines into a Song before rendering any, so instruments, sections and the form may come
// in any order. The loudness target goes back through the reference for main to pass to Normalise.
bake::Mix RenderMusic(const std::vector<std::vector<std::string>>& lines, double& loudness) {
    Song song;
    // The open section, or null at song level. Adding further sections does not move the existing
    // entries of a std::map, so the pointer stays valid.
    Section* current = nullptr;
    for (const auto& w : lines) {
        const std::string& k = w[0];
        if (k == "section") {
            if (w.size() != 2) Fail("section needs a name");
            // Naming a section again reopens it: further chords and melody notes are appended to
            // those already there.
            current = &song.sections[w[1]];
        } else if (k == "end") {
            current = nullptr;
        } else if (current && k == "chords") {
            for (size_t i = 1; i < w.size(); ++i) current->chords.push_back(ParseChord(w[i]));
        } else if (current && k == "melody") {
            auto t = Tokens(w, 1);
            current->melody.insert(current->melody.end(), t.begin(), t.end());
        } else if (current && k == "melody2") {
            auto t = Tokens(w, 1);
            current->melody2.insert(current->melody2.end(), t.begin(), t.end());
        } else if (k == "pattern" || k == "drums" || k == "mute") {
            ReadPartLine(current ? current->parts : song.parts, w);
        } else if (k == "bpm") {
            song.bpm = Number(w.at(1));
        } else if (k == "loudness") {
            song.loudness = Number(w.at(1));
        } else if (k == "inst") {
            if (w.size() < 2) Fail("inst needs a name");
            Voice v;
            std::string err = bake::ApplyParams(v, Params(w, 2));
            if (!err.empty()) Fail(err);
            song.inst[w[1]] = v;
        } else if (k == "form") {
            song.form.assign(w.begin() + 1, w.end());
        } else {
            Fail("unknown line '" + k + "'");
        }
    }
    if (song.form.empty()) Fail("music needs a form");
    // A first pass over the form checks the names and adds up the length, because the mix buffer
    // needs its size before anything is rendered. Eight chords at 120 bpm make 4 * 0.5 * 8 = 16 s,
    // or 705600 frames.
    double spb = 60.0 / song.bpm, total = 0;
    for (const auto& name : song.form) {
        auto it = song.sections.find(name);
        if (it == song.sections.end()) Fail("form names unknown section '" + name + "'");
        total += 4 * spb * double(it->second.chords.size());
    }
    bake::Mix mix(size_t(std::llround(total * bake::kRate)), true);
    double t = 0;
    uint32_t seed = 1000;
    for (const auto& name : song.form) {
        const Section& sec = song.sections[name];
        RenderSection(song, sec, mix, t, seed);
        t += 4 * spb * double(sec.chords.size());
    }
    loudness = song.loudness;
    return mix;
}

// Turns each voice line into one or more voices, then sizes the buffer and renders them. The
// loudness target is returned through the reference, as in RenderMusic.
bake::Mix RenderEffect(const std::vector<std::vector<std::string>>& lines, double& loudness) {
    std::vector<Voice> voices;
    // Zero or less means that no length was given, and the voices decide it.
    double length = -1;
    loudness = -10;
    uint32_t seed = 1;
    for (const auto& w : lines) {
        if (w[0] == "length") length = Number(w.at(1));
        else if (w[0] == "loudness") loudness = Number(w.at(1));
        else if (w[0] == "voice") {
            // repeat=N every=SECONDS rise=SEMITONES fade=GAIN: N copies, each later, higher
            // and softer than the one before (ticks, ratchets, rolls).
            auto params = Params(w, 1);
            double repeat = 1, every = 0.1, rise = 0, fade = 1;
            for (auto [key, target] :
                 {std::pair{"repeat", &repeat}, {"every", &every}, {"rise", &rise}, {"fade", &fade}}) {
                if (auto it = params.find(key); it != params.end()) {
                    *target = Number(it->second);
                    // The run settings are not Voice parameters, so they are taken out before the
                    // rest goes to ApplyParams.
                    params.erase(it);
                }
            }
            Voice v;
            std::string err = bake::ApplyParams(v, params);
            if (!err.empty()) Fail(err);
            // Copy i is offset from the original, not from its neighbour. With every=0.1 rise=2
            // fade=0.5, the third copy (i = 2) starts 0.2 s later, at 2^(4/12) = 1.26 times the
            // frequency and a quarter of the gain.
            for (int i = 0; i < int(repeat); ++i) {
                Voice c = v;
                c.seed = seed++;
                c.start += i * every;
                c.freq *= std::pow(2.0, i * rise / 12);
                // The sweep's end moves by the same factor as its start, so each copy sweeps over
                // the same interval.
                if (c.freqEnd > 0) c.freqEnd *= std::pow(2.0, i * rise / 12);
                c.amp *= std::pow(fade, i);
                voices.push_back(c);
            }
        } else Fail("unknown line '" + w[0] + "'");
    }
    if (voices.empty()) Fail("an effect needs at least one voice");
    // The release is counted on top of the duration, so the last voice can fade out fully. A
    // positive length from the recipe is used as it is and may cut voices off.
    if (length <= 0)
        for (const auto& v : voices) length = std::max(length, v.start + v.dur + v.release);
    bake::Mix mix(size_t(std::ceil(length * bake::kRate)), false);
    for (const auto& v : voices) mix.Render(v);
    // A short fade at the very end so a cut tail never clicks.
    size_t fade = std::min<size_t>(mix.Frames(), bake::kRate / 200);
    // Runs backwards from the last frame, where the gain is 0, over at most 220 frames (about 5
    // ms). Music gets no such fade, since it would leave a dip at the loop point.
    for (size_t i = 0; i < fade; ++i) {
        float g = float(i) / float(fade);
        mix.Left()[mix.Frames() - 1 - i] *= g;
        mix.Right()[mix.Frames() - 1 - i] *= g;
    }
    return mix;
}

// Encodes to a temporary file beside the target and renames it at the end, so a failed run does
// not leave a half-written file under the final name.
void WriteOgg(const fs::path& file, bake::Mix& mix, int channels, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, bake::kRate, quality)) Fail("vorbis encoder set-up failed");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x43414E44);  // fixed serial: identical bytes on every run
    fs::create_directories(file.parent_path());
    fs::path tmp = file;
    tmp += ".tmp";
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) Fail("cannot write " + file.string());
    auto writePage = [&](ogg_page& og) {
        out.write(reinterpret_cast<const char*>(og.header), og.header_len);
        out.write(reinterpret_cast<const char*>(og.body), og.body_len);
    };
    ogg_packet header, comm, code;
    // A Vorbis stream must open with these three packets in this order. Flushing them afterwards
    // forces the pages out, so that the audio data begins on a fresh page as the format requires.
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) writePage(og);

    const size_t chunk = 4096;
    size_t pos = 0, frames = mix.Frames();
    bool eos = false;
    // Feeds the encoder blocks of up to 4096 frames and drains whatever it has ready after each
    // one. The loop ends on the page marked as the last of the stream, not when the samples run
    // out, because the encoder still holds data at that point.
    while (!eos) {
        size_t n = std::min(chunk, frames - pos);
        if (n == 0) {
            // Submitting zero samples tells the encoder that the input is complete; it then
            // flushes its remaining blocks and marks the final packet.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i) {
                if (channels == 1) {
                    // The mix always has two channels, so a mono file gets their average.
                    buf[0][i] = 0.5f * (mix.Left()[pos + i] + mix.Right()[pos + i]);
                } else {
                    buf[0][i] = mix.Left()[pos + i];
                    buf[1][i] = mix.Right()[pos + i];
                }
            }
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is requested here because the bitrate manager takes the block and hands
            // out the finished packets below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    writePage(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // The block and the encoder state refer to the stream settings, so `vi` is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    out.close();
    // Checked after close, so that errors from the final flush count too, and before the rename
    // replaces an existing file.
    if (!out) Fail("cannot write " + file.string());
    fs::rename(tmp, file);
}

}  // namespace

// Exits with 2 for wrong usage, and with 1 through Fail for a bad recipe or an output error.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bake_sound <recipe.txt> <out.ogg>\n";
        return 2;
    }
    fs::path recipe = argv[1], outFile = argv[2];
    gWhere = recipe.string();
    std::ifstream in(recipe);
    if (!in) Fail("cannot read the recipe");
    std::vector<std::vector<std::string>> lines;
    bool music = false;
    for (std::string line; std::getline(in, line);) {
        // A comment starts with '#' at the start of a word, so sharps (F#5) stay notes.
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                line.erase(i);
                break;
            }
        auto w = Words(line);
        // The renderers read w[0] unchecked, so lines left empty once the comment is cut must not
        // reach them.
        if (w.empty()) continue;
        // One bpm line anywhere makes the whole recipe music; this also selects stereo output, the
        // encoder quality and the way loudness is measured.
        if (w[0] == "bpm") music = true;
        lines.push_back(std::move(w));
    }
    double loudness = 0;
    bake::Mix mix = music ? RenderMusic(lines, loudness) : RenderEffect(lines, loudness);
    // Must come before WriteOgg, which stores the samples as they stand. The levels printed at the
    // end are therefore those after normalising.
    mix.Normalise(loudness, music);
    WriteOgg(outFile, mix, music ? 2 : 1, music ? 0.3f : 0.5f);
    std::printf("%s: %.2f s, peak %.1f dBFS, rms %.1f dB\n", outFile.filename().c_str(),
                double(mix.Frames()) / bake::kRate, mix.PeakDb(), mix.RmsDb());
    return 0;
}
