#include "LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Indexed by the level's dir, so the order must follow the direction numbers; SideName answers "?"
// for anything outside 0 to 3.
const char* kSides[] = {"BOTTOM", "LEFT", "RIGHT", "TOP"};

const char* SideName(int dir) { return dir >= 0 && dir < 4 ? kSides[dir] : "?"; }

std::string Fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Lists at most `max` windows and counts the rest: five windows with `max` 3 give three bracketed
// pairs and " +2". No windows give "-", so the table column is never blank.
std::string WindowsText(const LevelReport& l, std::size_t max) {
    std::string s;
    for (std::size_t i = 0; i < l.windows.size() && i < max; ++i)
        s += (i ? " [" : "[") + Fixed(l.windows[i].from, 1) + "," + Fixed(l.windows[i].to, 1) + "]";
    if (l.windows.size() > max) s += " +" + std::to_string(l.windows.size() - max);
    return s.empty() ? "-" : s;
}

json PlayersJson(const PlayerFigures& f) {
    json odds = json::array();
    for (const AimOdds& o : f.odds)
        odds.push_back({{"sigma", o.sigma}, {"aim", o.aim}, {"shot", o.shot}, {"ten", o.ten}});
    return odds;
}

PlayerFigures PlayersFromJson(const json& j) {
    PlayerFigures f;
    f.widest = j.value("widest", 0.0f);
    f.twoWays = j.value("twoWays", false);
    if (j.contains("players"))
        for (const json& o : j.at("players"))
            f.odds.push_back({o.at("sigma").get<float>(), o.at("aim").get<float>(), o.at("shot").get<double>(),
                              o.at("ten").get<double>()});
    return f;
}

json ToJson(const LevelReport& l) {
    json windows = json::array();
    for (const AimWindow& w : l.windows) windows.push_back({w.from, w.to});
    json windowTargets = json::array();
    for (const AimWindow& w : l.windows) windowTargets.push_back(w.maxTargets);
    json phases = json::array();
    for (const PhaseResult& p : l.phases)
        phases.push_back({{"delay", p.delaySeconds},
                          {"width", p.widthDegrees},
                          {"windows", p.windows},
                          {"widest", p.players.widest},
                          {"twoWays", p.players.twoWays},
                          {"players", PlayersJson(p.players)}});
    json j = {{"level", l.level},
              {"idea", l.idea},
              {"mechanics", l.mechanics},
              {"cannon", SideName(l.dir)},
              {"dir", l.dir},
              {"clearable", l.clearable},
              {"windows", windows},
              {"windowTargets", windowTargets},
              {"width", l.widthDegrees},
              {"maxTargets", l.maxTargets},
              {"bestPoints", l.bestPoints},
              {"targets", l.targets},
              {"cookies", l.cookies},
              {"maxCookies", l.maxCookies},
              {"gameOverShare", l.gameOverShare},
              {"moving", l.moving},
              {"phases", phases},
              {"timingSpread", l.timingSpread},
              {"widest", l.players.widest},
              {"twoWays", l.players.twoWays},
              {"players", PlayersJson(l.players)},
              {"playersDelay", l.playersDelay},
              {"shots", l.shots},
              {"seconds", l.seconds}};
    if (!l.error.empty()) j["error"] = l.error;
    return j;
}

}  // namespace

// The first moment alone is enough; otherwise one later phase with at least one window will do.
bool LevelReport::AnyMomentClears() const {
    if (clearable) return true;
    return std::any_of(phases.begin(), phases.end(), [](const PhaseResult& p) { return p.windows > 0; });
}

// A level with an error counts as a failure even if its other fields say it can be cleared, and it
// counts once when both conditions hold.
int RunReport::Failures() const {
    return static_cast<int>(std::count_if(
        levels.begin(), levels.end(), [](const LevelReport& l) { return !l.error.empty() || !l.AnyMomentClears(); }));
}

std::string LevelJson(const LevelReport& level) { return ToJson(level).dump(); }

bool LevelFromJson(const std::string& text, LevelReport& l, std::string& error) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "worker report is not JSON";
        return false;
    }
    try {
        l.level = j.at("level");
        l.idea = j.value("idea", "");
        l.mechanics = j.value("mechanics", "");
        l.dir = j.value("dir", 0);
        l.clearable = j.at("clearable");
        l.windows.clear();
        const json& tg = j.at("windowTargets");
        for (std::size_t i = 0; i < j.at("windows").size(); ++i) {
            const json& w = j["windows"][i];
            l.windows.push_back({w.at(0).get<float>(), w.at(1).get<float>(), i < tg.size() ? tg[i].get<int>() : 0});
        }
        l.widthDegrees = j.at("width");
        l.maxTargets = j.at("maxTargets");
        l.bestPoints = j.value("bestPoints", 0);
        l.targets = j.value("targets", 0);
        l.cookies = j.value("cookies", 0);
        l.maxCookies = j.value("maxCookies", 0);
        l.gameOverShare = j.at("gameOverShare");
        l.moving = j.value("moving", false);
        l.phases.clear();
        for (const json& p : j.at("phases"))
            l.phases.push_back({p.at("delay").get<float>(), p.at("width").get<float>(), p.at("windows").get<int>(),
                                PlayersFromJson(p)});
        l.players = PlayersFromJson(j);
        l.playersDelay = j.value("playersDelay", 0.0f);
        l.timingSpread = j.value("timingSpread", 0.0f);
        l.shots = j.value("shots", 0);
        l.seconds = j.value("seconds", 0.0);
        l.error = j.value("error", "");
    } catch (const json::exception& e) {
        error = std::string("worker report lacks a member: ") + e.what();
        return false;
    }
    return true;
}

std::string ReportJson(const RunReport& run) {
    json levels = json::array();
    for (const LevelReport& l : run.levels) levels.push_back(ToJson(l));
    json misses = json::array();
    for (const CurveMiss& m : run.curve) misses.push_back({{"level", m.level}, {"rule", m.code}, {"why", m.why}});
    json j = {{"levels", levels},
              {"step", run.stepDegrees},
              {"coarse", run.coarseDegrees},
              {"jobs", run.jobs},
              {"seconds", run.seconds},
              {"failures", run.Failures()},
              {"curve", {{"checked", run.curveChecked}, {"misses", misses}}}};
    return j.dump(1) + "\n";
}

// The cases go from worst to best: an error hides the other results, then comes a level without
// any clearing moment, and only then the measurements.
std::string ProgressLine(const LevelReport& l, float step) {
    std::string s = "level " + std::to_string(l.level) + ": ";
    if (!l.error.empty()) return s + "CANNOT BE CHECKED: " + l.error;
    if (!l.AnyMomentClears()) return s + "NOT CLEARABLE: no aim clears it on the first shot";
    s += Fixed(l.widthDegrees, 1) + " deg in " + std::to_string(l.windows.size()) + " window(s), " +
         std::to_string(l.shots) + " shots, " + Fixed(l.seconds, 1) + " s";
    // Width and window count above belong to the first moment, so this note explains a level that
    // passes without a window there.
    if (!l.clearable) s += " (clears only at a later moment)";
    (void)step;
    return s;
}

std::string ReportTable(const RunReport& run) {
    std::string out;
    out +=
        "level cannon  width  windows (deg, as SetAngle takes them)   targets  cookies  game-over  timing spread  "
        "idea\n";
    for (const LevelReport& l : run.levels) {
        char line[512];
        std::string timing = l.moving ? Fixed(l.timingSpread, 1) + " deg" : "-";
        std::snprintf(line, sizeof line, "%5d %-6s %6s  %-38s %3d/%-3d  %3d/%-3d  %8s  %13s  %s\n", l.level,
                      SideName(l.dir), l.error.empty() ? Fixed(l.widthDegrees, 1).c_str() : "ERR",
                      WindowsText(l, 3).c_str(), l.maxTargets, l.targets, l.maxCookies, l.cookies,
                      (Fixed(l.gameOverShare * 100.0, 0) + "%").c_str(), timing.c_str(), l.idea.c_str());
        out += line;
    }
    return out + "\n" + RunSummary(run);
}

std::string RunSummary(const RunReport& run) {
    std::string out;
    for (const LevelReport& l : run.levels)
        if (!l.error.empty() || !l.AnyMomentClears()) out += ProgressLine(l, run.stepDegrees) + "\n";
    char tail[200];
    std::snprintf(tail, sizeof tail,
                  "%zu levels, %d not clearable, step %.2f deg (first pass %.2f deg), %d jobs, %.1f s\n",
                  run.levels.size(), run.Failures(), run.stepDegrees, run.coarseDegrees, run.jobs, run.seconds);
    out += tail;
    return out;
}
