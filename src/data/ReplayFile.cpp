#include "data/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "data/MapTableInfo.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/storage/JsonUtility.h"
#include "platform/storage/JsonWriter.h"

namespace {

using Status = ReplayFile::ReadResult::Status;
constexpr std::string_view kMagic = "candy-shot replay";
constexpr int kMaxLevel = 99999;
constexpr int kMaxCookie = 63;
constexpr int kMaxTally = 10000000;
constexpr float kMaxAngle = 360.0f;
constexpr std::size_t kMaxVersionText = 32;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

template <class T>
bool Number(std::string_view word, T& out, int base = 10) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out, base);
    return ec == std::errc() && p == end;
}

bool Angle(std::string_view word, float& out) {
    float v = 0;
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v) || std::fabs(v) > kMaxAngle) return false;
    out = v;
    return true;
}

std::string FloatText(float v) {
    eng::JsonWriter w;
    w.Float(v);
    return w.Take();
}

// One pass over the lines after the first; `fail` keeps the first fault.
class Reader {
public:
    ReplayFile::ReadResult result;

    bool Fail(Status status, std::string why) {
        result.status = status;
        result.error = std::move(why);
        return false;
    }
    bool Bad(int line, const std::string& why) {
        return Fail(Status::Malformed, eng::Cat("not a replay file: line ", line, ": ", why));
    }

    bool Printable(int n, std::string_view line) {
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return Bad(n, "a control character");
        return true;
    }

    bool Header(std::string_view line) {
        if (line.substr(0, kMagic.size()) != kMagic || line.size() <= kMagic.size() + 1 || line[kMagic.size()] != ' ')
            return Bad(1, "it does not start with \"candy-shot replay\"");
        int version = 0;
        if (!Number(line.substr(kMagic.size() + 1), version) || version < 1)
            return Bad(1, "the version is not a number from 1");
        if (version > ReplayRecord::kVersion)
            return Fail(Status::FutureVersion,
                        eng::Cat("this replay was made by a newer version of the game (replay version ", version,
                                 "; this game reads version ", ReplayRecord::kVersion, ")"));
        return true;
    }

    bool Line(int n, std::string_view line) {
        const std::vector<std::string_view> w = Words(line);
        if (w.empty()) return Bad(n, "an empty line");
        const std::string key(w[0]);
        if (key != "shot" && key != "giveup" && !seen_.insert(key).second) return Bad(n, "a second '" + key + "' line");
        ReplayRecord& r = result.record;
        const std::size_t args = w.size() - 1;
        auto one = [&](auto& out, auto lo, auto hi, const char* what) {
            if (args != 1 || !Number(w[1], out) || out < lo || out > hi)
                return Bad(n, eng::Cat("'", key, "' takes ", what, " from ", lo, " to ", hi));
            return true;
        };
        if (key == "level") return one(r.level, 0, kMaxLevel, "a level");
        if (key == "targets") return one(r.targets, 0, kMaxTally, "a count");
        if (key == "points") return one(r.points, -kMaxTally, kMaxTally, "a number");
        if (key == "shots") return one(declaredShots_, 1, ReplayFile::kMaxShots, "a count");
        if (key == "seed") {
            if (args != 1 || !Number(w[1], r.seed)) return Bad(n, "'seed' takes a whole number");
            return true;
        }
        if (key == "layout") {
            if (args != 1 || w[1].size() != 16 || !Number(w[1], r.layoutHash, 16))
                return Bad(n, "'layout' takes 16 hexadecimal digits");
            return true;
        }
        if (key == "game") {
            if (args != 1 || w[1].size() > kMaxVersionText) return Bad(n, "'game' takes a version");
            for (char c : w[1])
                if (c < '!' || c > '~') return Bad(n, "'game' takes a version");
            r.gameVersion = std::string(w[1]);
            return true;
        }
        if (key == "cookies") return Cookies(n, w);
        if (key == "shot") return Shot(n, w);
        if (key == "giveup") return GiveUp(n, w);
        return Bad(n, "unknown line '" + key + "'");
    }

    bool Cookies(int n, const std::vector<std::string_view>& w) {
        std::vector<int>& out = result.record.cookies;
        for (std::size_t i = 1; i < w.size(); ++i) {
            int c = -1;
            if (!Number(w[i], c) || c < 0 || c > kMaxCookie || (!out.empty() && c <= out.back()))
                return Bad(n, eng::Cat("'cookies' takes ascending cookie numbers from 0 to ", kMaxCookie));
            out.push_back(c);
        }
        return true;
    }

    bool Shot(int n, const std::vector<std::string_view>& w) {
        std::vector<ReplayShot>& shots = result.record.shots;
        ReplayShot s;
        if (w.size() != 4 || !Number(w[1], s.frame) || s.frame < 0 || s.frame > ReplayFile::kMaxFrame ||
            !Angle(w[2], s.angle) || !Number(w[3], s.aimFrame) || s.aimFrame < 0 || s.aimFrame > s.frame)
            return Bad(n, eng::Cat("'shot' takes a frame from 0 to ", ReplayFile::kMaxFrame,
                                   ", an angle from -360 to 360 and the frame of the aim, not after the shot"));
        if (!shots.empty() && s.frame <= shots.back().frame) return Bad(n, "a shot before the one above it");
        if (static_cast<int>(shots.size()) >= ReplayFile::kMaxShots)
            return Bad(n, eng::Cat("more than ", ReplayFile::kMaxShots, " shots"));
        shots.push_back(s);
        return true;
    }

    bool GiveUp(int n, const std::vector<std::string_view>& w) {
        std::vector<long>& out = result.record.giveUps;
        long frame = -1;
        if (w.size() != 2 || !Number(w[1], frame) || frame < 0 || frame > ReplayFile::kMaxFrame)
            return Bad(n, eng::Cat("'giveup' takes a frame from 0 to ", ReplayFile::kMaxFrame));
        if (!out.empty() && frame <= out.back()) return Bad(n, "a give-up before the one above it");
        if (static_cast<int>(out.size()) >= ReplayFile::kMaxShots)
            return Bad(n, eng::Cat("more than ", ReplayFile::kMaxShots, " give-ups"));
        out.push_back(frame);
        return true;
    }

    bool Finish(bool ended) {
        if (!ended) return Fail(Status::Truncated, "the replay file is cut short (it has no 'end' line)");
        for (const char* key : {"level", "layout", "game", "seed", "cookies", "shots", "targets", "points"})
            if (!seen_.count(key))
                return Fail(Status::Malformed, eng::Cat("not a replay file: it has no '", key, "' line"));
        if (declaredShots_ != result.record.shotCount())
            return Fail(Status::Malformed, eng::Cat("not a replay file: it says ", declaredShots_, " shots but lists ",
                                                    result.record.shotCount()));
        result.status = Status::Ok;
        return true;
    }

private:
    std::set<std::string> seen_;
    int declaredShots_ = 0;
};

}  // namespace

ReplayFile::ReadResult ReplayFile::Parse(std::string_view text) {
    Reader reader;
    if (text.size() > kSizeLimit) {
        reader.Fail(Status::Refused,
                    eng::Cat("the replay file is larger than ", eng::SafeFile::DescribeSize(kSizeLimit)));
        return reader.result;
    }
    int n = 0;
    bool ended = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        std::string_view line = text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? text.size() : eol + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // sent through a mail program
        ++n;
        if (!reader.Printable(n, line)) return reader.result;
        if (ended) {
            if (!line.empty()) {
                reader.Bad(n, "text after the 'end' line");
                return reader.result;
            }
            continue;
        }
        if (n == 1) {
            if (!reader.Header(line)) return reader.result;
            continue;
        }
        if (line == "end") {
            ended = true;
            continue;
        }
        // A last line without its line end is where a copy or a download stopped.
        if (eol == std::string_view::npos) {
            reader.Fail(Status::Truncated, "the replay file is cut short (it has no 'end' line)");
            return reader.result;
        }
        if (!reader.Line(n, line)) return reader.result;
    }
    if (n == 0) reader.Fail(Status::Truncated, "the replay file is empty");
    else reader.Finish(ended);
    return reader.result;
}

std::string ReplayFile::Write(const ReplayRecord& r) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.layoutHash));
    std::string out = eng::Cat(kMagic, " ", ReplayRecord::kVersion, "\nlevel ", r.level, "\nlayout ", hash, "\ngame ",
                               r.gameVersion.empty() ? std::string("unknown") : r.gameVersion, "\nseed ", r.seed,
                               "\ncookies");
    for (int c : r.cookies) out += eng::Cat(" ", c);
    out += "\n";
    for (const ReplayShot& s : r.shots)
        out += eng::Cat("shot ", s.frame, " ", FloatText(s.angle), " ", s.aimFrame, "\n");
    for (long frame : r.giveUps) out += eng::Cat("giveup ", frame, "\n");
    out += eng::Cat("shots ", r.shotCount(), "\ntargets ", r.targets, "\npoints ", r.points, "\nend\n");
    return out;
}

ReplayFile::ReadResult ReplayFile::Load(const std::filesystem::path& path) {
    const eng::SafeFile::ReadResult read = eng::SafeFile::Read(path, kSizeLimit, eng::SafeFile::Owner::Player);
    if (read.ok()) return Parse(read.text);
    ReadResult r;
    r.status = read.missing() ? Status::Missing : Status::Refused;
    r.error = read.missing() ? eng::Cat("there is no replay file '", path.string(), "'") : read.error;
    return r;
}

std::uint64_t ReplayFile::LayoutHash(const MapTableInfo& map) {
    // FNV-1a over the layout's stored text: stable across runs and machines.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : eng::JsonUtility::ToJson(map)) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
