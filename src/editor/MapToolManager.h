#pragma once
// The level editor's scene manager ("MapTool"): owns the placed blocks and cookies, the
// editor's settings and mode (SET: place and drag; TEST: try shots), the keyboard commands,
// the test shot with its preview and score, saving and loading layouts through
// JsonDataManager, undo and redo, and the live solvability readout. The editor's objects
// reach it through Instance.
#include <memory>
#include <string>
#include <vector>

#include "data/BlockData.h"
#include "data/Enums.h"
#include "data/MapTableInfo.h"
#include "data/RailBlockData.h"
#include "data/RotateBlockData.h"
#include "editor/EditorHistory.h"
#include "gameplay/SolvabilityReadout.h"
#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"

namespace eng {
class GameObject;
class LineRenderer;
class ParticleSystem;
class UIButton;
class UICollider;
class UIInput;
class UILabel;
}  // namespace eng

class Ball_mt;
class Goal_mt;
class Cannon_mt;
class Controll_Mt;
class BlockBase;
class CookieObject;
class SolvabilityWorker;
class SolvabilityStrip;
class ReplaceMapPopup;
struct BlockTemplates;

class MapToolManager : public eng::Component {
public:
    static constexpr int kLinePositions = 1000;
    static constexpr const char* kSceneName = "MapTool";

    /// The running editor (null outside its scene).
    static inline eng::InstanceField<MapToolManager> Instance;  // the current context's

    // --- set in the scene ---
    eng::Ref<Ball_mt> ball;
    eng::Ref<Goal_mt> goal;
    // --- run-time ---
    TOOL_STATE toolState = TOOL_STATE::NONE;
    ROTATE_AXIS axisState = ROTATE_AXIS::CENTER;
    // --- set in the scene ---
    eng::Ref<eng::GameObject> BlockParent;
    eng::Ref<eng::GameObject> CookieParent;
    eng::Prefab BlockPrefab, GatePrefab, RotatePrefab, RailPrefab, CookiePrefab;
    // --- run-time ---
    std::vector<eng::Ref<BlockBase>> blocks;
    std::vector<eng::Ref<CookieObject>> cookies;
    // --- set in the scene ---
    int SaveIndex = 1;
    eng::Ref<eng::GameObject> SetTools;
    eng::Ref<eng::GameObject> testTools;
    eng::Ref<eng::GameObject> blockStateTool;
    eng::Ref<eng::GameObject> railStateTool;
    eng::Ref<eng::GameObject> AxisStateTool;
    // --- run-time ---
    MAPTOOL_OBJECT_STATE objectState = MAPTOOL_OBJECT_STATE::Nor;
    BLOCK_STATE blockState = BLOCK_STATE::TARGET;
    // --- set in the scene ---
    eng::Ref<eng::UIButton> turnCounterclockwise;
    eng::Ref<eng::UIButton> turnClockwise;
    eng::Ref<eng::UIButton> shotBall;
    eng::Ref<eng::UIButton> resetCurrentChance;
    eng::Ref<eng::UIButton> ToolChangeListener;
    eng::Ref<eng::UIButton> AddCookieListener;
    eng::Ref<eng::UILabel> ShotCountLabel;
    eng::Ref<eng::UILabel> TotalPointLabel;
    // --- run-time ---
    bool isTurnCCW = false;
    bool isTurnCW = false;
    float turnTimer = 0;
    float turnValueTimer = 0;
    // --- set in the scene ---
    std::vector<eng::GameObject*> blockPresets;
    eng::Ref<Cannon_mt> cannon;
    // --- run-time ---
    eng::Vector3 shotPos;
    float ballVelocity = 5.0f;
    std::vector<eng::Vector3> linePosition;
    float angle = 45.0f;
    bool bShot = false;
    int TotalPoint = 0;
    int TotalShot = 0;
    int crashPoint = 0;
    std::vector<BlockBase*> CrashList;
    // --- set in the scene ---
    CANNON_DIRECTION CannonDir = CANNON_DIRECTION::BOTTOM;
    eng::Ref<eng::UICollider> controll;
    eng::Ref<eng::ParticleSystem> GameoverParticle;
    eng::Ref<eng::ParticleSystem> Goal1Particle;
    eng::Ref<eng::ParticleSystem> Goal2Particle;
    eng::Ref<Controll_Mt> controllItem;
    // --- run-time ---
    int railAngle = 0;
    int railLength = 350;
    float moveSpeed = 1.0f;
    // --- set in the scene ---
    eng::Ref<eng::LineRenderer> lineRenderer;
    // --- run-time ---
    float motorSpeed = 0;

    // --- beyond the tool's own fields: messages, readout, history (set in the scene) ---
    eng::Ref<eng::UILabel> statusLabel;     // the last save/load/undo result, one line
    eng::Ref<eng::UILabel> modeLabel;       // "SET" or "TEST"
    eng::Ref<eng::UIInput> saveIndexInput;  // SaveIndex as typed
    eng::Ref<eng::UIInput> goalWidthInput;  // the placed basket's size
    eng::Ref<eng::UIInput> goalHeightInput;
    eng::Ref<eng::UILabel> readoutLabel;      // the solvability readout, a few lines
    eng::Ref<SolvabilityStrip> readoutStrip;  // the windows on the aim range
    eng::Ref<eng::GameObject> readoutWedges;  // rays from the cannon along the windows
    /// The solver program (levelcheck); empty: look it up (SolvabilityWorker::FindProgram).
    std::string solverProgram;
    /// Goals scored in this test run (a diagnostic; cleared with the run's points).
    int goalsScored = 0;
    /// Off: no solvability check runs (tests of other behaviour).
    bool liveReadout = true;
    /// Quiet time after an edit before the readout is recomputed (real seconds).
    float readoutDebounceSeconds = 0.15f;

    MapToolManager();
    ~MapToolManager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- placing and loading ---
    /// A palette drop at `world`, turned like the palette's preview (`rot`), by objectState.
    void MakeBlock(eng::Vector3 world, eng::Quaternion rot);
    void MakeBlock(const BlockData& data);
    bool MakeBlock(const BlockData& data, const RotateBlockData& rData);
    bool MakeBlock(const BlockData& data, const RailBlockData& rData);
    void ClearMap();
    void ClearCookie();
    void ClearAllData();
    /// Same as ClearAllData; for scene buttons.
    void ClearTest() { ClearAllData(); }
    void AddCookieEvent(eng::GameObject* go);
    void GetCookie(int) {}

    // --- the test shot ---
    void CalcArc();
    void SetAngle(float angleTest);
    void SetStartBallPos(eng::Vector3 world);
    void ShotBall(eng::GameObject* go);
    void ResetBall(eng::GameObject* go);
    void ToolChange(eng::GameObject* go);
    void TurnCCW(eng::GameObject* go);
    void TurnCW(eng::GameObject* go);
    void TurnCCW(eng::GameObject* go, bool state);
    void TurnCW(eng::GameObject* go, bool state);
    void AddCrashTarget(BlockBase* block);
    void CheckGameOver(BlockBase* block, eng::Vector3 ballPos);
    void GameoverTouchEffect(eng::Vector3 ballPos);
    void AddCrashPoint(int point);
    void AddGoalBonus();
    void ClearObject();
    void AddChange();
    void SetObject();

    // --- settings ---
    void SetBlockState(BLOCK_STATE state);
    void SetObjectState(MAPTOOL_OBJECT_STATE state);
    void SetRailState(RAIL_ANGLE state);
    void SetAxisState(ROTATE_AXIS state) { axisState = state; }
    void SetMotorSpeed(float speed) { motorSpeed = speed; }
    void SetRailSpeed(float speed) { moveSpeed = speed; }
    void SetRailLength(int length) { railLength = length; }
    /// The basket's width (or height) field changed: the placed basket takes the size typed,
    /// kept between 0.05 and 1 unit.
    void SetGoalSize(bool width);
    /// The map number field changed.
    void SetSaveIndexFromField();

    // --- layouts ---
    /// The layout as saving writes it: cannon, basket, blocks in placing order with their
    /// rotate and rail records, cookies.
    MapTableInfo CurrentLayout() const;
    /// Key S: the layout joins or replaces map SaveIndex and the whole table is written.
    /// False (shown on screen) when the file could not be written; the old file stays. A
    /// layout without blocks over a map that has some is not written until the designer
    /// answers Yes to replacePopup's question (false until then).
    bool SaveLayout();
    /// Key A: reads the layout file again and builds map SaveIndex. A malformed file is
    /// shown with its line and reason and changes nothing.
    bool LoadLayout();
    /// Set in the scene: asks before an empty layout replaces a map with blocks.
    ReplaceMapPopup* replacePopup = nullptr;
    /// The text shown in the status line (last save, load, undo or error).
    const std::string& status() const { return status_; }

    // --- undo, redo, edits of placed objects ---
    bool Undo();
    bool Redo();
    const EditorHistory& history() const { return history_; }
    /// Deletes the placed block or cookie under the pointer (Delete key); false when none.
    bool DeleteUnderPointer();
    /// Turns the block under the pointer by `degrees` (Q / E keys); false when none.
    bool RotateUnderPointer(float degrees);

    // --- the solvability readout ---
    const SolvabilityReadout& readout() const { return readout_; }
    /// True while the shown readout is not yet the current layout's.
    bool ReadoutPending() const;

private:
    void BindButtons();
    void ReadKeys();
    void HoldTurns();
    void TurnStep(float sign);
    float TurnStepDegrees() const;
    void RefreshLabels();
    void RefreshFields();
    void SetStatus(const std::string& text, bool error = false);
    /// The head-up texts in the device's language: "Shot : 3", "Point : 515", the mode.
    static std::string ShotText(int shots);
    static std::string PointText(int points);
    std::string ModeName() const;
    BlockTemplates Templates() const;
    /// Cannon, ball, basket, blocks and cookies of `map`; cookies numbered by their place unless
    /// `keepCookieIds` (an undo restores them as they were).
    void BuildLayout(const MapTableInfo& map, eng::Vector3 ballStart, bool keepCookieIds);
    /// SaveLayout's work; `emptyConfirmed` once the designer agreed to an empty map.
    bool Save(bool emptyConfirmed);
    bool WouldEmptyMap(const MapTableInfo& layout) const;
    void ApplySnapshot(const EditorSnapshot& s);
    EditorSnapshot Snapshot() const;
    void TrackEdits();
    void PollReadout();
    void ShowReadout();
    void ParkInSet(BlockBase* block);
    bool AnyFieldSelected() const;
    BlockBase* BlockUnderPointer() const;
    void PruneDestroyed();

    EditorHistory history_;
    SolvabilityReadout readout_;
    std::unique_ptr<SolvabilityWorker> worker_;
    MapTableInfo submitted_;
    bool submittedAny_ = false;
    bool historyStarted_ = false;  // the first frame's layout is where undo stops
    std::string status_;
};
