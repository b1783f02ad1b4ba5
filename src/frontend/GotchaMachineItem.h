#pragma once
// The capsule machine on the candy-ball page of the skin shop. It only shows a draw that the
// progress rules already made: the handle turns with clicks while the loose capsules jiggle,
// a capsule drops to the outlet, flies to the front growing and spinning, splits in two and
// reveals the won ball with a burst, its name, "New!" when it was not owned before, and a tap
// guide. A tap puts the capsule back.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class UISprite;
class UILabel;
class UIEventListener;
class ParticleSystem;
class UICollider;
}  // namespace eng

class GotchaMachineItem : public eng::Component {
public:
    /// Where a show is; read by the shop's state block and tests.
    enum class Stage { Idle, Handle, Drop, Fly, Open, Burst, Result };

    static constexpr float kHandleSeconds = 1.5f;
    static constexpr float kPauseEvery = 0.5f;
    static constexpr float kPauseSeconds = 0.1f;
    static constexpr float kDriftSpeed = 10.0f;
    static constexpr float kDriftRadius = 100.0f;
    static constexpr float kFlightDepthCapsule = 35;
    static constexpr int kRestDepthCapsule = 25;

    // --- set in the scene ---
    eng::Ref<eng::UISprite> handleSprite;
    eng::Ref<eng::UISprite> ballSprite;
    eng::Ref<eng::UISprite> ballTopSprite;
    eng::Ref<eng::UISprite> ballBotSprite;
    eng::Ref<eng::UISprite> skinSprite;
    std::vector<eng::UISprite*> dummyBalls;
    eng::Ref<eng::ParticleSystem> SkinParticle;
    eng::Ref<eng::UILabel> tapGuideLabel;
    eng::Ref<eng::UILabel> nameLabel;
    eng::Ref<eng::UILabel> newLabel;
    eng::Ref<eng::UIEventListener> touch;

    // --- run-time ---
    bool bInit = false;
    std::vector<eng::UICollider*> dummyCol;
    std::vector<eng::Vector3> dummyVecs;
    eng::Vector3 ballStartPos;
    eng::Vector3 ballDropEndPos;
    eng::Vector3 ballEffectPos;
    eng::Vector3 ballStartScale;
    eng::Vector3 ballEndScale;

    /// One-time set-up; also runs when the machine first becomes active.
    void Init();
    /// The won candy ball: its picture ("imgame_image_ball01-" + index) and name, and whether
    /// the reveal says it is new (it was not owned before this draw).
    void SetItemInfo(int index, bool isNew);
    /// Starts the show: the handle and capsule sequence beside the loose-capsule jiggle.
    void StartGotchaEffect();
    /// The machine's tap: the capsule goes back inside for the next draw.
    void TouchEvent();

    Stage stage() const { return stage_; }
    static const char* StageName(Stage s);
    /// The capsule's z angle as the show turns it, in [0, 360).
    float capsuleAngle() const { return capsuleAngle_; }
    /// How often the drop sound played in the current show (once per draw).
    int dropSoundCount() const { return dropSounds_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Sequence gotchaEffect();
    eng::Sequence gotchaEffect2();
    void SetCapsuleAngle(float degrees);
    void ShowResultTexts(bool on);
    /// Back to the idle machine after a show was cut off (the page was left mid-show).
    void ResetAfterInterrupt();

    Stage stage_ = Stage::Idle;
    float capsuleAngle_ = 0;
    int dropSounds_ = 0;
    bool interrupted_ = false;
    bool isNew_ = false;
    eng::SequenceHandle effect_, effect2_;
};
