#pragma once
// A one-time hint for levels that ask for fine aim: after two near misses on a level whose
// clearing windows are narrow, "Drag farther for finer aim" (or, with the keyboard in use,
// "Shift + arrows: 0.1°") shows above the control until the next shot; once shown it is
// stored and never shows again.
//
// How far a shot was from clearing is measured against the level's clearing windows, from the
// shipped table (JsonDataManager::LevelWindows: levelcheck's sweep over every aim angle, made
// when the levels are), looked up at the first miss; so every build (the web, the package,
// headless runs) knows them at once and the hint comes at the same frame every time. A miss is
// a shot that ends without clearing; its distance is the angle to the nearest window edge (0
// inside a window). A near miss is one closer than a degree but outside every window; a level
// is narrow when its widest window is under three degrees. The windows describe the level's
// first shot as the level starts: levels with moving pieces (where the moment of the shot
// matters as much as the angle) show no hint, and neither does a level whose layout is not the
// one the table was made on (a layout under edit is checked by the editor's own readout).
#include <optional>
#include <string>
#include <vector>

#include "data/LevelWindowInfo.h"
#include "platform/core/Component.h"

namespace eng {
class GameObject;
class UILabel;
}  // namespace eng

class GameMainManager;

class FineAimHint : public eng::Component {
public:
    static constexpr float kNearMissDegrees = 1.0f;
    static constexpr float kNarrowDegrees = 3.0f;
    static constexpr int kNearMissesForHint = 2;
    /// The plain preference that remembers the hint was shown.
    static constexpr const char* kShownKey = "FineAimHintShown";
    /// Space between the control's reach and the hint (reference px).
    static constexpr float kAboveControl = 34;
    /// The pill's margin around its label, and the space kept to the screen's edge.
    static constexpr float kPillPad = 8, kEdge = 8;

    // --- set in the scene ---
    eng::Ref<GameMainManager> manager;
    eng::Ref<eng::GameObject> panel;  // the hint's object (its pill and label)
    eng::Ref<eng::UILabel> label;

    void Update() override;

    /// The level's clearing windows in place of the table's (how tests hand them in).
    void UseWindows(const LevelWindowInfo& windows);

    /// Degrees from `angle` to the nearest window (0 inside one; angles wrap at ±180);
    /// infinite without windows.
    static float MissDegrees(const std::vector<LevelWindowInfo::Span>& windows, float angle);
    /// The windows describe a level that asks for fine aim.
    static bool Narrow(const LevelWindowInfo& windows);
    /// What the hint says, for the pointer or the keyboard, in the device's language.
    static std::string Text(bool keyboard);
    /// True once the hint has been shown on this installation.
    static bool AlreadyShown();

    int nearMisses() const { return nearMisses_; }
    bool windowsKnown() const { return windows_.has_value(); }
    bool showing() const;

private:
    void WatchShots();
    void WatchInput();
    void Missed(float angle);
    void LookUpWindows();
    void Judge();
    void Show();
    void Hide();
    void FollowLevel();

    int level_ = -1;         // the level the misses and windows are of
    bool lookedUp_ = false;  // the table was asked for the level's windows
    std::optional<LevelWindowInfo> windows_;
    std::vector<float> misses_;  // aims of the misses not judged yet
    int nearMisses_ = 0;
    bool shotOpen_ = false;
    float shotAngle_ = 0;
    bool keyboard_ = false;
    bool pending_ = false;  // earned, waiting for the aim to show
};
