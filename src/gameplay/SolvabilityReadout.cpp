#include "gameplay/SolvabilityReadout.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/storage/JsonValue.h"
#include "platform/storage/JsonWriter.h"
#include "shell/LocalText.h"

namespace {

std::string Degrees(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

float Number(eng::JsonValue v, float fallback = 0) {
    double d = 0;
    return v.GetDouble(d) ? static_cast<float>(d) : fallback;
}

}  // namespace

bool SolvabilityReadout::FromReport(const std::string& json, SolvabilityReadout& out, std::string& error) {
    eng::JsonDocument doc;
    if (!doc.Parse(json, &error)) return false;
    eng::JsonValue root = doc.Root();
    if (root.type() != eng::JsonType::Object) {
        error = "the report is not a JSON object";
        return false;
    }
    SolvabilityReadout r;
    r.generation = out.generation;
    if (std::string_view why = root.Member("error").AsString(); !why.empty()) {
        r.status = Status::Failed;
        r.message = std::string(why);
        out = r;
        return true;
    }
    eng::JsonValue windows = root.Member("windows");
    for (std::size_t i = 0; i < windows.Size(); ++i) {
        eng::JsonValue w = windows.At(i);
        r.windows.push_back({Number(w.At(0)), Number(w.At(1))});
    }
    r.status = root.Member("clearable").AsBool() ? Status::Clearable : Status::NotClearable;
    r.totalWidth = Number(root.Member("width"));
    for (const AimSpan& w : r.windows) {
        const float width = w.to - w.from + kStepDegrees;
        r.narrowest = r.narrowest == 0 ? width : std::min(r.narrowest, width);
    }
    std::int64_t n = 0;
    if (root.Member("bestPoints").GetInt64(n) && r.status == Status::Clearable)
        r.bestScore = EditorScore(static_cast<int>(n));
    if (root.Member("shots").GetInt64(n)) r.shots = static_cast<int>(n);
    double s = 0;
    if (root.Member("seconds").GetDouble(s)) r.seconds = s;
    r.moving = root.Member("moving").AsBool();
    out = r;
    return true;
}

const char* SolvabilityReadout::StatusText() const {
    switch (status) {
        case Status::Checking: return "checking";
        case Status::Clearable: return "clearable";
        case Status::NotClearable: return "not clearable";
        case Status::Unavailable: return "unavailable";
        case Status::Failed: return "failed";
        case Status::None: break;
    }
    return "none";
}

std::string SolvabilityReadout::CheckingText() { return LocalText("배치를 검사하는 중...", "Checking the layout..."); }

std::string SolvabilityReadout::PanelText() const {
    switch (status) {
        case Status::None:
        case Status::Checking: return CheckingText();
        case Status::Unavailable: return LocalText("검사기 없음: ", "No solver: ") + message;
        case Status::Failed: return LocalText("검사 실패: ", "Check failed: ") + message;
        case Status::NotClearable: return LocalText("첫 발로는 깰 수 없어요", "NOT clearable with the first shot");
        case Status::Clearable: break;
    }
    const bool one = windows.size() == 1;
    std::string text = eng::Cat(LocalText("깰 수 있어요: 구간 ", "Clearable, "), windows.size(),
                                LocalText("개 (", one ? " window (" : " windows ("), Degrees(totalWidth),
                                LocalText("도)", " deg)"));
    // A moving layout needs a line to say so: one window less is listed then.
    const std::size_t kShown = moving ? 2 : 3;
    for (std::size_t i = 0; i < windows.size() && i < kShown; ++i)
        text += "\n  " + Degrees(windows[i].from) + " .. " + Degrees(windows[i].to) +
                (i + 1 == kShown && windows.size() > kShown ? eng::Cat("  (+", windows.size() - kShown, ")") : "");
    text += eng::Cat(LocalText("\n가장 좁은 구간 ", "\nNarrowest "), Degrees(narrowest), LocalText("도", " deg"));
    text += eng::Cat(LocalText("\n첫 발 최고 ", "\nBest first shot "), bestScore, LocalText("점", " points"));
    if (moving) text += LocalText("\n움직이는 조각: 처음 순간만", "\nMoving pieces: first moment only");
    return text;
}

float SolvabilityReadout::BestAim() const {
    const AimSpan* best = nullptr;
    for (const AimSpan& w : windows)
        if (!best || w.to - w.from > best->to - best->from) best = &w;
    return best ? (best->from + best->to) / 2 : 0.0f;
}

void SolvabilityReadout::Write(eng::JsonWriter& w, bool pending) const {
    w.BeginObject();
    w.Key("status").String(pending && status != Status::Unavailable ? "checking" : StatusText());
    w.Key("clearable").Bool(status == Status::Clearable);
    w.Key("windows");
    w.BeginArray();
    for (const AimSpan& s : windows) {
        w.BeginArray();
        w.Float(s.from);
        w.Float(s.to);
        w.EndArray();
    }
    w.EndArray();
    w.Key("totalWidth").Float(totalWidth);
    w.Key("narrowest").Float(narrowest);
    w.Key("bestAim").Float(BestAim());
    w.Key("bestScore").Int(bestScore);
    w.Key("moving").Bool(moving);
    w.Key("shots").Int(shots);
    w.Key("seconds").Double(seconds);
    w.Key("message").String(message);
    w.EndObject();
}
