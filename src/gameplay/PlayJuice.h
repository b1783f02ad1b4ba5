#pragma once
// The feedback that makes a shot feel good, drawn over the rules without touching them:
// score pop-ups that rise and fade where points are won, a ball trail in the equipped skin's
// colours, a short screen shake on a game-over block and on the goal, and on the deciding
// shot (the ball about to drop into the basket) a short slow motion with a gentle zoom toward
// the basket. Physics steps stay the same (slow motion only stretches the game clock over
// more frames), and all of it is off in headless runs unless --effects on asks for it. The
// player's "Reduce motion" drops the shake, the slow motion and its zoom, and keeps the
// pop-ups still while they fade.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class Camera;
class UILabel;
}  // namespace eng

class GameMainManager;

class PlayJuice : public eng::Component {
public:
    static constexpr float kPopupSeconds = 0.9f;
    static constexpr float kPopupRise = 70;  // reference px
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kGameOverShake = 0.025f;  // world units
    static constexpr float kGoalShake = 0.015f;
    static constexpr float kSlowScale = 0.35f;
    static constexpr float kSlowSeconds = 0.6f;  // real time
    static constexpr float kZoom = 0.88f;        // share of the view height at the deepest

    // --- set in the scene ---
    eng::Ref<GameMainManager> manager;
    std::vector<eng::UILabel*> popups;  // a small pool of "+N" labels under the interface

    /// Whether the effects run: --effects, else on in a window and off headless. Tests set it.
    static bool Enabled();
    static void SetEnabledForTests(bool on);
    static void ResetEnabledForTests();

    /// Shakes the screen of the running play scene by `amplitude` world units (if enabled).
    static void Shake(float amplitude);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool slowMotion() const { return slowLeft_ > 0; }
    /// True when the ball, flying as it does now, drops into the basket's opening soon.
    static bool AboutToScore(const GameMainManager& gm);

private:
    void ShowPopup(int points, eng::Vector3 world);
    void UpdatePopups(float dt);
    void UpdateTrail();
    void UpdateCamera(float dt);
    void StartShake(float amplitude);

    struct Popup {
        float age = -1;
        eng::Vector3 start;
    };
    std::vector<Popup> live_;
    int lastCrashPoint_ = 0;
    bool lastClear_ = false;
    bool slowUsed_ = false;
    float slowLeft_ = 0, zoom_ = 0;
    float shakeLeft_ = 0, shakeAmplitude_ = 0;
    unsigned shakeSeed_ = 1;
    eng::Vector3 cameraHome_;
    float cameraSize_ = 1;
    bool cameraKnown_ = false;
};
