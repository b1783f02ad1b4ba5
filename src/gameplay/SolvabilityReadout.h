#pragma once
// What the solvability check found out about one layout: whether its first shot can clear it,
// the aim windows that do (degrees as SetAngle takes them), the narrowest window and the best
// first-shot score by the editor's rules. Read from the checker's JSON report.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class JsonWriter;
}

struct AimSpan {
    float from = 0, to = 0;  // both ends clear; the width adds one sweep step
};

struct SolvabilityReadout {
    enum class Status { None, Checking, Clearable, NotClearable, Unavailable, Failed };
    /// The checker's angle step (degrees): a window of one clearing angle is this wide.
    static constexpr float kStepDegrees = 0.1f;

    Status status = Status::None;
    std::vector<AimSpan> windows;
    float totalWidth = 0;          // degrees
    float narrowest = 0;           // degrees; 0 when there is no window
    int bestScore = 0;             // the editor's test score of the best clearing first shot
    int shots = 0;                 // shots the check played
    double seconds = 0;            // how long the check took
    bool moving = false;           // moving pieces: the windows hold for the first moment only
    std::string message;           // why there is no readout (Unavailable, Failed)
    std::uint64_t generation = 0;  // the edit it describes

    /// Reads a checker report; false with `error` when it is not one.
    static bool FromReport(const std::string& json, SolvabilityReadout& out, std::string& error);
    /// The first-shot score by the editor's rules: contact points - 100 + 300.
    static int EditorScore(int contactPoints) { return contactPoints - 100 + 300; }
    /// "clearable", "not clearable", "checking", "unavailable", "failed" or "none".
    const char* StatusText() const;
    /// A few lines for the panel.
    std::string PanelText() const;
    /// What the panel says while a check runs, in the device's language.
    static std::string CheckingText();
    /// One JSON object for the state snapshot; `pending` while a newer layout is being checked.
    void Write(eng::JsonWriter& w, bool pending) const;
    /// The middle of the widest window (SetAngle degrees); 0 when none.
    float BestAim() const;
};
