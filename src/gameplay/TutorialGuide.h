#pragma once
// The first level's demonstration: a hand presses the aiming control, sweeps the aim up and
// down along the control's arc while the real cannon and preview follow, settles near the
// right angle and the cannon fires the demonstration ball into the basket. It repeats until
// the player presses the control; a marker floats above the basket meanwhile.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

namespace eng {
class GameObject;
class Transform;
class UISprite;
}  // namespace eng

class TutorialGuide : public eng::Component {
public:
    /// Radius of the aim demonstration's arc around endPos (the control's knob distance).
    static constexpr float kArcRadius = 175.0f;
    /// The settle stage stops at the first aim strictly between these (degrees).
    static constexpr float kSettleMin = 66.0f, kSettleMax = 70.0f;
    /// The goal marker's height above the basket (reference pixels).
    static constexpr float kGoalGuideLift = 200.0f;

    // --- set in the scene ---
    eng::Ref<eng::UISprite> HandSpr;
    eng::Transform* target = nullptr;
    eng::Transform* startPos = nullptr;
    eng::Transform* endPos = nullptr;
    eng::Ref<eng::GameObject> goalGuide;
    // --- constants and run-time ---
    const eng::Vector3 startAngle{0, 0, 0};
    const eng::Vector3 endAngle{0, 0, 30};
    eng::SequenceHandle firstCrt;
    int TutorialStep = 0;
    eng::SequenceHandle secondCrt;
    /// A faint knob under the hand's fingertip, shown while the hand presses (set in the scene).
    eng::Ref<eng::UISprite> ghostKnob;
    static constexpr float kGhostKnobAlpha = 0.6f;

    /// Hides the guide when the scene starts.
    void Start() override;

    /// Shows the guide, starts the demonstration and puts the marker above the basket.
    void StartTutorialGuide();
    /// Stops both guides and hides the guide.
    void HideGuide();
    /// Starts the first guide unless it runs.
    void FirstGuide();
    /// Starts the second guide unless it runs.
    void SecondGuide();

    /// The arc point for aim `degrees` around endPos, in target's parent space.
    eng::Vector3 ArcPoint(float degrees) const;
    /// The aim the settle stage stops at when every frame lasts `frameSeconds` (about 67.5
    /// at 60 frames a second).
    static float SettledAngle(float frameSeconds);
    /// Aim of the settle stage `t` seconds into it.
    static float SettleAngleAt(float t) { return 45.0f + 90.0f * t; }
    static bool IsSettled(float degrees) { return degrees > kSettleMin && degrees < kSettleMax; }
    bool IsShowing() const;

private:
    void CheckAni();
    void StopGuides();
    void AimAt(float degrees);
    void PoseHand(eng::Vector3 euler, eng::Vector3 pos, float alpha);
    /// The hand `t` seconds into pressing the control, and into letting it go.
    void PressPose(float t);
    void ReleasePose(float t);
    eng::Sequence Guide1st();
    eng::Sequence Guide2nd();
};
