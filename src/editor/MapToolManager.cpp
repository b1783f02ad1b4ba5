// The editor's start, frame, keys, turning, modes and settings.
#include "editor/MapToolManager.h"

#include <cstdio>

#include "data/CommonFuncion.h"
#include "data/JsonDataManager.h"
#include "editor/Ball_mt.h"
#include "editor/Cannon_mt.h"
#include "editor/Controll_Mt.h"
#include "editor/Goal_mt.h"
#include "editor/OptionPanel.h"
#include "editor/ReplaceMapPopup.h"
#include "editor/SolvabilityStrip.h"
#include "gameplay/SolvabilityWorker.h"
#include "objects/BlockBase.h"
#include "objects/CookieObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "progression/GlobalManager.h"
#include "shell/LocalText.h"

using eng::KeyCode;

namespace {
// Time between two turn steps while a turn button is held down.
constexpr float kTurnRepeatSeconds = 0.1f;
// Both limits are themselves accepted as basket width or height.
constexpr float kMinGoalSize = 0.05f;
constexpr float kMaxGoalSize = 1.0f;
}  // namespace

MapToolManager::MapToolManager() = default;
MapToolManager::~MapToolManager() = default;

void MapToolManager::Awake() { Instance = this; }

// Instance is cleared only while it still points here, so a manager that has already taken over
// keeps its place. The worker is released now and not left until the destructor.
void MapToolManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    worker_.reset();
}

void MapToolManager::Start() {
    Instance = this;
    GlobalManager::Instance()->Init();
    CalcArc();
    BindButtons();
    if (SetTools) SetTools->SetActive(true);
    if (testTools) testTools->SetActive(false);
    toolState = TOOL_STATE::SET;
    if (controll) controll->SetEnabled(false);
    SetBlockState(BLOCK_STATE::TARGET);
    angle = 45;
    CalcArc();
    if (cannon) cannon->SetHeadAngle(45);
    SetObjectState(MAPTOOL_OBJECT_STATE::Nor);
    for (eng::ParticleSystem* p : {GameoverParticle.get(), Goal1Particle.get(), Goal2Particle.get()})
        if (p) p->Stop();
    if (AddCookieListener)
        eng::EventDelegate::Set(
            AddCookieListener->onClick, [this] { AddCookieEvent(nullptr); }, "AddCookieEvent");

    if (saveIndexInput) saveIndexInput->SetValue(std::to_string(SaveIndex), false);
    if (liveReadout)
        worker_ = std::make_unique<SolvabilityWorker>(
            solverProgram.empty() ? SolvabilityWorker::FindProgram() : solverProgram, readoutDebounceSeconds);
    RefreshLabels();
    SetStatus(LocalText("배치: 팔레트에서 블록을 끌어다 놓으세요. S 키로 저장, A 키로 맵 ",
                        "SET: drag blocks from the palette; S saves, A loads map ") +
              std::to_string(SaveIndex) + LocalText(" 불러오기", ""));
}

void MapToolManager::BindButtons() {
    auto click = [](eng::UIButton* b, std::function<void()> fn, const char* name) {
        if (b) eng::EventDelegate::Set(b->onClick, std::move(fn), name);
    };
    auto press = [](eng::UIButton* b, std::function<void(bool)> fn) {
        if (b) eng::UIEventListener::Get(b->gameObject())->onPress = [fn](eng::GameObject*, bool s) { fn(s); };
    };
    click(
        turnCounterclockwise.get(), [this] { TurnCCW(nullptr); }, "TurnCCW");
    click(
        turnClockwise.get(), [this] { TurnCW(nullptr); }, "TurnCW");
    press(turnCounterclockwise.get(), [this](bool s) { TurnCCW(nullptr, s); });
    press(turnClockwise.get(), [this](bool s) { TurnCW(nullptr, s); });
    click(
        shotBall.get(), [this] { ShotBall(nullptr); }, "ShotBall");
    click(
        resetCurrentChance.get(), [this] { ResetBall(nullptr); }, "ResetBall");
    click(
        ToolChangeListener.get(), [this] { ToolChange(nullptr); }, "ToolChange");
}

// Dead entries are pruned first, so the steps after it work on lists of live blocks and cookies.
// Keys and held turns come before RefreshFields and the strip, which therefore show this frame's
// values.
void MapToolManager::Update() {
    PruneDestroyed();
    ReadKeys();
    HoldTurns();
    TrackEdits();
    PollReadout();
    RefreshFields();
    // The cannon's own direction counts when there is a cannon; CannonDir is the fallback.
    if (readoutStrip) readoutStrip->SetAim(angle, cannon ? cannon->direction : CannonDir);
}

// True only if the selected interface object carries an input field; a selected button doesn't
// block the keys.
bool MapToolManager::AnyFieldSelected() const {
    eng::GameObject* sel = eng::UICamera::selectedObject();
    return sel && sel->GetComponent<eng::UIInput>();
}

void MapToolManager::ReadKeys() {
    // Typing a number into a field is not a command, nor is a key while a question is open.
    if (AnyFieldSelected() || (replacePopup && replacePopup->IsOpen())) return;
    using eng::Input;
    const bool ctrl = Input::GetKey(KeyCode::LeftControl);
    if (Input::GetKeyDown(KeyCode::Alpha1) && ball) ball->ShotBall(shotPos);
    if (Input::GetKeyDown(KeyCode::Alpha2)) ClearAllData();
    if (Input::GetKeyDown(KeyCode::Alpha3)) CalcArc();
    if (Input::GetKeyDown(KeyCode::S) && !ctrl) SaveLayout();
    if (Input::GetKeyDown(KeyCode::A) && !ctrl) LoadLayout();
    if (Input::GetKeyDown(KeyCode::D)) ClearMap();
    if (Input::GetKeyDown(KeyCode::F)) ClearCookie();
    if (ctrl && Input::GetKeyDown(KeyCode::Z)) Undo();
    if (ctrl && Input::GetKeyDown(KeyCode::Y)) Redo();
    if (toolState == TOOL_STATE::SET) {
        if (Input::GetKeyDown(KeyCode::Delete) || Input::GetKeyDown(KeyCode::Backspace)) DeleteUnderPointer();
        if (Input::GetKeyDown(KeyCode::Q)) RotateUnderPointer(15);
        if (Input::GetKeyDown(KeyCode::E)) RotateUnderPointer(-15);
    }
}

void MapToolManager::HoldTurns() {
    const float dt = eng::Time::deltaTime();
    if (isTurnCCW) {
        turnTimer += dt;
        turnValueTimer += dt;
        if (turnTimer > kTurnRepeatSeconds) {
            turnTimer = 0;
            TurnCCW(nullptr);
        }
    }
    if (isTurnCW) {
        turnTimer += dt;
        turnValueTimer += dt;
        if (turnTimer > kTurnRepeatSeconds) {
            turnTimer = 0;
            TurnCW(nullptr);
        }
    }
}

// The step grows with the length of the hold: 1 degree up to and including 0.5 s, 2 degrees below
// 1 s, 5 from then on. A short press thus allows fine aiming and a long one covers the range
// quickly.
float MapToolManager::TurnStepDegrees() const {
    if (turnValueTimer <= 0.5f) return 1;
    if (turnValueTimer < 1.0f) return 2;
    return 5;
}

// A positive sign is counterclockwise. The arc and the cannon's head both follow the angle, so
// they are updated together with it.
void MapToolManager::TurnStep(float sign) {
    angle += sign * TurnStepDegrees();
    CalcArc();
    if (cannon) cannon->SetHeadAngle(angle);
}

void MapToolManager::TurnCCW(eng::GameObject*) { TurnStep(+1); }
void MapToolManager::TurnCW(eng::GameObject*) { TurnStep(-1); }

// The press handler, unlike the overload above, doesn't turn anything itself. Both timers restart
// on press and on release, so each hold begins again with 1 degree steps.
void MapToolManager::TurnCCW(eng::GameObject*, bool state) {
    turnTimer = 0;
    turnValueTimer = 0;
    isTurnCCW = state;
}

void MapToolManager::TurnCW(eng::GameObject*, bool state) {
    turnTimer = 0;
    turnValueTimer = 0;
    isTurnCW = state;
}

void MapToolManager::ToolChange(eng::GameObject*) {
    if (toolState == TOOL_STATE::TEST) {
        if (SetTools) SetTools->SetActive(true);
        if (testTools) testTools->SetActive(false);
        toolState = TOOL_STATE::SET;
        ClearAllData();
        if (controll) controll->SetEnabled(false);
    } else if (toolState == TOOL_STATE::SET) {
        if (SetTools) SetTools->SetActive(false);
        if (testTools) testTools->SetActive(true);
        toolState = TOOL_STATE::TEST;
        SetObject();
        if (controll) controll->SetEnabled(true);
    }
    if (modeLabel) modeLabel->text = ModeName();
    if (toolState == TOOL_STATE::TEST)
        SetStatus(
            LocalText("테스트: 화살표 키나 필드를 끌어서 조준하고, 발사로 쏘고, 초기화로 공을 되돌려요",
                      "TEST: aim with the arrows or by dragging on the field, Shoot fires, Reset puts the ball back"));
    else if (toolState == TOOL_STATE::SET)
        SetStatus(LocalText("배치: 팔레트의 블록과 필드의 물체를 끌어서 옮겨요. Q/E 키로 회전, Delete 키로 삭제",
                            "SET: drag blocks from the palette and objects on the field; Q/E turn, Delete removes"));
}

// Shows the chosen state on the palette's presets and remembers it. A state without a material
// path leaves the presets' look alone but is still stored.
void MapToolManager::SetBlockState(BLOCK_STATE state) {
    if (const char* path = CommonFuncion::GetBlockMaterial(state)) {
        auto material = eng::Material::Load(path);
        for (eng::GameObject* preset : blockPresets)
            if (auto* mr = preset ? preset->GetComponent<eng::MeshRenderer>() : nullptr) mr->material = material;
    }
    blockState = state;
}

void MapToolManager::SetObjectState(MAPTOOL_OBJECT_STATE state) {
    objectState = state;
    auto show = [](eng::GameObject* panel, bool on) {
        if (panel) panel->SetActive(on);
    };
    show(blockStateTool.get(), state == MAPTOOL_OBJECT_STATE::Nor);
    show(railStateTool.get(), state == MAPTOOL_OBJECT_STATE::Rail);
    show(AxisStateTool.get(), state == MAPTOOL_OBJECT_STATE::Rotate);
}

// Only stores the angle in degrees; a value outside the four cases keeps the previous one.
void MapToolManager::SetRailState(RAIL_ANGLE state) {
    switch (state) {
        case RAIL_ANGLE::HORIZONATAL: railAngle = 0; break;
        case RAIL_ANGLE::VERTICAL: railAngle = 90; break;
        case RAIL_ANGLE::DIAGONAL_1: railAngle = 45; break;
        case RAIL_ANGLE::DIAGONAL_2: railAngle = -45; break;
        default: break;
    }
}

void MapToolManager::SetGoalSize(bool width) {
    eng::UIInput* field = width ? goalWidthInput.get() : goalHeightInput.get();
    if (!field || !goal) return;
    std::optional<float> v = ParseFieldFloat(field->value());
    if (!v || *v < kMinGoalSize || *v > kMaxGoalSize) return;
    (width ? goal->sizeWidth : goal->sizeHeight) = *v;
}

void MapToolManager::SetSaveIndexFromField() {
    if (!saveIndexInput) return;
    // Text that isn't a whole number leaves SaveIndex unchanged.
    if (std::optional<int> v = ParseFieldInt(saveIndexInput->value())) SaveIndex = *v;
}

void MapToolManager::RefreshFields() {
    // Fields show the values in force unless the designer is typing into them.
    auto show = [](eng::UIInput* field, const std::string& text) {
        if (field && !field->isSelected() && field->value() != text) field->SetValue(text, false);
    };
    auto number = [](float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return std::string(buf);
    };
    if (goal) {
        show(goalWidthInput.get(), number(goal->sizeWidth));
        show(goalHeightInput.get(), number(goal->sizeHeight));
    }
    show(saveIndexInput.get(), std::to_string(SaveIndex));
}

void MapToolManager::RefreshLabels() {
    if (ShotCountLabel) ShotCountLabel->text = ShotText(TotalShot);
    if (TotalPointLabel) TotalPointLabel->text = PointText(TotalPoint);
    if (modeLabel) modeLabel->text = ModeName();
}

std::string MapToolManager::ShotText(int shots) { return LocalText("발사 : ", "Shot : ") + std::to_string(shots); }

std::string MapToolManager::PointText(int points) { return LocalText("점수 : ", "Point : ") + std::to_string(points); }

std::string MapToolManager::ModeName() const {
    return toolState == TOOL_STATE::TEST ? LocalText("테스트", "TEST") : LocalText("배치", "SET");
}

// The text is kept even without a status label, so it isn't lost in a scene that lacks one. Errors
// also go to the log as warnings and take a different colour.
void MapToolManager::SetStatus(const std::string& text, bool error) {
    status_ = text;
    if (error) eng::Log::Warning("MapTool: " + text);
    if (!statusLabel) return;
    statusLabel->text = text;
    statusLabel->color = error ? eng::Color::FromHex("#D7263D") : eng::Color::FromHex("#3A3F58");
}

// Erasing moves later entries down, so an index or iterator into either list taken before this
// call no longer holds after it.
void MapToolManager::PruneDestroyed() {
    // A block or cookie destroyed by someone else (a test, a scene change) leaves the lists.
    std::erase_if(blocks, [](const eng::Ref<BlockBase>& b) { return !b.get(); });
    std::erase_if(cookies, [](const eng::Ref<CookieObject>& c) { return !c.get(); });
}
