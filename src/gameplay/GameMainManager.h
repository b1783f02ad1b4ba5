#pragma once
// The manager of the play scene: builds the level, takes the aim, fires and watches the ball,
// and runs the reset, shot-counter, goal and cookie sequences. Scoring, the shot clock, the
// end-of-level chain and the head-up display are parts it builds and hands what they use.
// The phase of play is one state machine (`phase`); the old flags bShot, bReset, bGameOver,
// bClear and GAME_STATE are read-only views on it. Scene objects reach it through Instance.
#include <string>
#include <vector>

#include "data/BlockData.h"
#include "data/Enums.h"
#include "data/RailBlockData.h"
#include "data/RotateBlockData.h"
#include "gameplay/EndOfLevelChain.h"
#include "gameplay/PlayContext.h"
#include "gameplay/PlayHud.h"
#include "gameplay/PlayPhase.h"
#include "gameplay/PlayPopups.h"
#include "gameplay/PlayScore.h"
#include "gameplay/ShotClock.h"
#include "objects/PlaySceneHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"

namespace eng {
class GameObject;
class Transform;
class LineRenderer;
class ParticleSystem;
class MeshRenderer;
class UIButton;
class UICollider;
class UILabel;
class UISprite;
class UIWidget;
class TweenScale;
struct Particle;
}  // namespace eng

class Ball;
class GoalItem;
class CannonItem;
class ControllItem;
class ShotCountItem;
class BlockBase;
class CookieObject;
class FadeInOut;
class NewEffect;
class TutorialGuide;
class WorldScenery;
class WorldCard;
// The popups are screens above this layer: the manager only holds them for the scene and the
// tests, and opens them through `popups`.
class PausePopup;
class ClearPopup;
class SubRewardPopup;
class FailPopup;
class CookieRewardPopup;
class ReviewPopup;
class ShareGifPopup;
class ReplayRecorder;
struct BlockTemplates;

class GameMainManager : public eng::Component, public PlaySceneHooks {
    // The parts come first: the public names below (TotalShot, TimeCount, TotalPoint...) are
    // references into them, bound as the manager is made.
    /// Shots used and the flight's clock; TotalShot, TimeCount and currentEffectTime are its
    /// fields under their old names.
    ShotClock clock;
    /// The attempt's tallies; bounceCnt, CrashList, TotalPoint, crashPoint and targetMax are
    /// their old names on the manager.
    PlayScore score;
    /// The popups after a clear; its operations below are the manager's public face.
    EndOfLevelChain chain;
    /// The head-up display's widgets as the rules drive them (handed the scene's at Start).
    PlayHud hud;
    /// The selected level's layout was built: only then can it be cleared.
    bool mapLoaded = false;

public:
    static constexpr int kMaxShots = ShotClock::kMaxShots;
    static constexpr int kCookieSlots = 3;
    static constexpr int kLinePositions = 1000;

    /// The manager of the running play scene (null outside it).
    static inline eng::InstanceField<GameMainManager> Instance;  // the current context's

    // --- set in the scene ---
    /// The managers the play scene and its parts use, handed in by the scene function.
    PlayContext context;
    eng::Ref<Ball> ball;
    eng::Ref<Ball> dummyBall;
    eng::Ref<GoalItem> goal;
    eng::Ref<eng::GameObject> BlockParent;
    eng::Prefab BlockPrefab, GatePrefab, RotatePrefab, RailPrefab;
    eng::Prefab CookiePrefab;
    eng::Ref<eng::GameObject> CookieParent;
    eng::Ref<eng::UIButton> pauseListener;
    eng::Ref<eng::UIButton> resetCurrentChance;
    eng::Ref<PausePopup> pause;
    eng::Ref<ClearPopup> clear;
    eng::Ref<SubRewardPopup> subReward;
    eng::Ref<FailPopup> fail;
    eng::Ref<CookieRewardPopup> cookieReward;
    eng::Ref<ReviewPopup> review;
    /// How the manager opens the popups above (null: a scene without them). An interface, so
    /// no handle: its one implementation is a component of the manager's own object.
    PlayPopups* popups = nullptr;
    /// Keeps the attempt as a replay; in replay mode, what is played back (nothing is paid).
    eng::Ref<ReplayRecorder> recorder;
    /// A transform is not an object of its own; it lives and goes with its scene object.
    eng::Transform* shotTextTransform = nullptr;
    std::vector<eng::Ref<eng::UISprite>> currentGetCookies;
    eng::Ref<eng::GameObject> cookieEffectObj;
    eng::Ref<eng::ParticleSystem> cookieGetParticle;
    eng::Ref<eng::UILabel> Level;
    eng::Ref<CannonItem> cannon;
    float ballVelocity = 5.0f;
    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Ref<eng::LineRenderer> LastShotLineRenderer;
    eng::Ref<eng::ParticleSystem> GameoverParticle;
    eng::Ref<eng::ParticleSystem> CrashParticle;
    eng::Ref<eng::ParticleSystem> Goal1Particle;
    eng::Ref<eng::ParticleSystem> Goal2Particle;
    eng::Ref<ControllItem> controller;
    float& TimeCount = clock.TimeCount;
    eng::Ref<eng::UISprite> TimeSpr;
    eng::Ref<FadeInOut> fade;
    eng::Ref<TutorialGuide> firstGuide;
    std::vector<eng::Ref<eng::ParticleSystem>> targetSample;
    std::vector<eng::Ref<NewEffect>> goldEffectList;
    eng::Ref<ShotCountItem> ShotCountUI;
    eng::Ref<eng::GameObject> getGoldObj;
    eng::Ref<eng::UISprite> getGoldGage;
    eng::Ref<eng::MeshRenderer> bg;
    eng::Ref<ShareGifPopup> sharePopup;
    eng::Ref<eng::ParticleSystem> ballEffect;
    eng::Ref<eng::GameObject> targetPos;
    eng::Ref<eng::GameObject> goldRewardObj;
    eng::Ref<eng::TweenScale> goldScale;
    eng::Ref<eng::ParticleSystem> particle;
    eng::Ref<eng::UILabel> rewardCloseLabel;
    eng::Ref<eng::UIButton> rewardCloseListener;
    /// Head-up widgets beyond the fields above that the aiming control must leave clear.
    std::vector<eng::Ref<eng::UIWidget>> hudWidgets;
    /// The world's look over the background, and the card that opens a world (null: none).
    eng::Ref<WorldScenery> scenery;
    eng::Ref<WorldCard> worldCard;
    /// Off where nobody aims by hand (the level checker, which restarts the level for every
    /// shot): the aiming control and its hint are then not laid out around each new level.
    bool placeControls = true;

    // --- run-time ---
    /// The phase of play; its transitions are the only place it changes.
    PlayPhase phase;
    // The old phase flags, read off `phase` under their names.
    const PhaseFlag bShot{phase, &PlayPhase::shot};
    const PhaseFlag bReset{phase, &PlayPhase::reset};
    const PhaseFlag bGameOver{phase, &PlayPhase::gameOver};
    const PhaseFlag bClear{phase, &PlayPhase::clear};
    GAME_STATE state() const { return phase.state(); }
    std::vector<eng::Ref<BlockBase>> blocks;
    std::vector<eng::Ref<CookieObject>> cookies;
    int& bounceCnt = score.bounceCnt;
    std::vector<eng::Ref<BlockBase>>& CrashList = score.CrashList;
    int& TotalPoint = score.TotalPoint;
    int& TotalShot = clock.TotalShot;
    int& crashPoint = score.crashPoint;
    float angle = 45.0f;
    eng::Vector3 shotPos;
    std::vector<eng::Vector3> linePosition;
    eng::Ref<eng::UICollider> box;
    float startGageValue = 0;
    bool bOpenShare = false;
    int count = 0;
    int LastCrashCount = 0;
    int& targetMax = score.targetMax;
    float power = 1.0f;
    int& currentEffectTime = clock.currentEffectTime;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- level construction ---
    /// Builds the selected level (cannon, balls, basket, blocks, cookies) and enters aiming.
    void LoadMapData();
    /// A plain or gate block, named "Block_<n>" under BlockParent.
    void MakeBlock(const BlockData& data);
    /// A rotate block; 1, or 0 (nothing made) when `data` is not BLOCK_ROTATE.
    int MakeBlock(const BlockData& data, const RotateBlockData& rData);
    /// A rail block; 1, or 0 (nothing made) when `data` is not BLOCK_RAIL.
    int MakeBlock(const BlockData& data, const RailBlockData& rData);

    // --- phases ---
    /// Clears the attempt and builds the next level.
    void NextLevel();
    /// Clears the attempt (shots, score, tokens) and builds the level again.
    void RetryGame();
    void AllClear();
    void ClearPoint();
    void ClearMap();
    void ClearCookie();
    void ClearBlockColor();
    void ClearBall();
    void ClearObject();
    void Reposition();
    /// End of the reset sequence: blocks and ball back, the shot's points taken back.
    void AddChange();
    /// End of a shot that did not reach the goal (ball at rest, time limit, give-up button).
    void ResetBall(eng::GameObject* go);
    /// End of a shot at a game-over block.
    void ResetBall(float delay);
    /// Starts the reset sequence after `delay` seconds of game time (bReset until it ends).
    void ResetEffect(float delay);
    /// Starts the shot counter sequence; with `bFail` the fail state follows it.
    void ReadyShotGuide(bool bFail);
    /// Opens the pause popup (the pause button; the back key when no popup is open).
    void OnClickPause(eng::GameObject* go);
    /// Shows countdown digit t + 1 (once per second of the last three).
    void TimeCountEffect(int t);
    std::string GetShotState() const;
    std::string GetControllState() const;
    int GetTotalShot() const { return TotalShot; }

    // --- aim and shot ---
    /// Recomputes the launch impulse and the 1000-point preview from the current aim.
    void CalcArc();
    /// The aim entry point (degrees, power); ignored while a shot is under way.
    void SetAngle(float angleTest, float pow);
    /// Fires the ball at the current aim; ignored while a shot is under way.
    void ShotBall(eng::GameObject* go);
    /// Fires the demonstration ball along the current preview; counts nothing.
    void DummyShot();

    // --- contacts and scoring ---
    /// A target touched: counted and coloured once per shot, scoring its kind's points x its hit
    /// number.
    void AddCrashTarget(BlockBase* block);
    /// Another block touched: a game-over block ends the shot, others score by kind.
    void CheckGameOver(BlockBase* block, bool isUp, eng::Vector3 ballPos);
    void BallTouchEffect(eng::Vector3 ballPos);
    void GameoverTouchEffect(eng::Vector3 ballPos);
    void AddCrashPoint(int point);
    void AddBounceCount();
    void AddTargetCount() override;
    /// The ball entered the basket: records and pays the clear (one store transaction) and
    /// starts the goal sequence (once).
    void GoalIn();
    /// TotalPoint = crashPoint - 100 x TotalShot + 600.
    void AddGoalBonus();
    void GetCookie(int id) override;
    /// A 100 ms pulse, dropped while the player's vibration switch is off.
    void Vibrate();

    // --- end-of-level chain: share offer, cookie reward, skin progress, review, clear popup ---
    /// The cookie reward when three cookies are held and a cookie ball is left to win.
    void CheckCookie();
    /// The skin progress popup when this attempt's clear moved the skin progress.
    void SubRewardOpen();
    /// The review request by its rule (from the 21st level on), else the clear popup.
    void CheckReview();
    void EnableReview();
    /// Fills and opens the clear popup.
    void RewardOpen();
    /// The clear popup's video was watched: three stars are recorded and the next level loads.
    void AddClearStar();
    /// A tap on the gold reward panel: it closes and the chain goes on.
    void TouchRewardClose(eng::GameObject* go);

    // --- presentation ---
    void SetSkinData();
    void ClearCurrentCookie();
    void SetTutorialStep(int step);
    /// After the share reward was paid: the gold reward panel, the share popup closed.
    void GetGoldReward();
    void GoldRewardOpen();

    /// Vibration pulses requested so far (the device layer may drop them).
    int vibrationRequests = 0;
    /// One buffer for reading and writing the live particles of the target-hit effect.
    static std::vector<eng::Particle>& particles();

private:
    /// A clear offers the share when it took at most this many shots and hit at least this
    /// many targets.
    static constexpr int kShareMaxShots = 3, kShareMinTargets = 3;
    /// Gravity of the coin samples while they fall, before they home in on the gauge.
    static constexpr float kTargetSampleGravity = 0.5f;

    eng::Sequence FadeInOutEffect(float delay);
    eng::Sequence shotCountGuide(bool bFail);
    eng::Sequence GoalEffect();
    eng::Sequence TargetEffect();
    eng::Sequence gageEffect();
    eng::Sequence GetCookieEffect(int id);
    eng::Sequence TutorialDelay();
    void tttt();
    /// The fail popup; without one in the scene the level starts again.
    void OpenFail();
    /// Ends what still runs of the attempt being left (sequences, coins, fountains, the
    /// reward panel), so nothing of it shows in the next one.
    void StopAttemptSequences();
    /// Starts or stops the shot capture of the share service (when it is part of the build).
    void ShareCapture(bool start);
    /// Whether the shot about to be fired could still end in a clear that offers the share.
    bool ShotMayOfferShare() const { return TotalShot < kShareMaxShots && targetMax >= kShareMinTargets; }
    void PlayEffect(EFFECT_SOUND_TYPE type, float volume = 1.0f);
    void SetTimeSprite(const std::string& name);
    void ShowGiveUp(bool on);
    /// A scene field that is not set yet: skipped with one log line.
    static void Missing(const char* what);
    void AfterGoalSequence();
    void SetUpChain();
    bool HasPopup(PlayPopups::Kind kind) const { return popups && popups->Has(kind); }
    BlockTemplates Templates() const;
};
