#include "WindowTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

int DecimalsOf(float step) {
    for (int d = 0; d < 6; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-3) return d;
    }
    return 6;
}

std::string Bool(bool b) { return b ? "true" : "false"; }

// The level number a table line is of, or -1 for a line that is not a level's.
int LevelOf(const std::string& line) {
    int level = -1;
    return std::sscanf(line.c_str(), "{\"level\":%d,", &level) == 1 ? level : -1;
}

// A table's lines by level; lines that are no level's under -1, in order.
std::map<int, std::string> Lines(const std::string& text, std::vector<std::string>& other) {
    std::map<int, std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == ',') line.pop_back();
        const int level = LevelOf(line);
        if (level < 0) other.push_back(line);
        else out[level] = line;
    }
    return out;
}

}  // namespace

std::string WindowTable::Number(float v, float step) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", DecimalsOf(step), static_cast<double>(v));
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

std::string WindowTable::Text(float step, const std::vector<LevelReport>& run,
                              const std::map<int, std::string>& layouts) {
    std::vector<LevelReport> levels = run;
    std::stable_sort(levels.begin(), levels.end(),
                     [](const LevelReport& a, const LevelReport& b) { return a.level < b.level; });
    std::string out = "{\"step\":" + Number(step, step) + ",\"levels\":[\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelReport& l = levels[i];
        const auto hash = layouts.find(l.level);
        out += "{\"level\":" + std::to_string(l.level) + ",\"layout\":\"" +
               (hash == layouts.end() ? std::string() : hash->second) + "\",\"moving\":" + Bool(l.moving) +
               ",\"widest\":" + Number(l.widestDegrees, step) + ",\"windows\":[";
        for (std::size_t k = 0; k < l.windows.size(); ++k)
            out += (k ? ",[" : "[") + Number(l.windows[k].from, step) + "," + Number(l.windows[k].to, step) + "]";
        out += i + 1 < levels.size() ? "]},\n" : "]}\n";
    }
    return out + "]}\n";
}

std::vector<std::string> WindowTable::Differences(const std::string& shipped, const std::string& made) {
    std::vector<std::string> out;
    std::vector<std::string> shippedOther, madeOther;
    const std::map<int, std::string> a = Lines(shipped, shippedOther), b = Lines(made, madeOther);
    if (shippedOther != madeOther) out.push_back("the table's head or end (the step) differs");
    for (const auto& [level, line] : b) {
        const auto it = a.find(level);
        if (it == a.end()) out.push_back("level " + std::to_string(level) + " is missing");
        else if (it->second != line) out.push_back("level " + std::to_string(level) + " differs");
    }
    for (const auto& [level, line] : a)
        if (!b.count(level)) out.push_back("level " + std::to_string(level) + " is not a shipped level");
    return out;
}
