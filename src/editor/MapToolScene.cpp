#include "editor/MapToolScene.h"

#include <memory>
#include <string>
#include <vector>

#include "data/BlockKinds.h"
#include "data/JsonDataManager.h"
#include "editor/AxisState.h"
#include "editor/Ball_mt.h"
#include "editor/BlockState.h"
#include "editor/Cannon_mt.h"
#include "editor/Controll_Mt.h"
#include "editor/DragPrefab.h"
#include "editor/EditorWidgets.h"
#include "editor/Goal_mt.h"
#include "editor/MapToolAutomation.h"
#include "editor/MapToolManager.h"
#include "editor/MapToolObjectState.h"
#include "editor/MapToolTemplates.h"
#include "editor/MotorState.h"
#include "editor/OptionPanel.h"
#include "editor/RailState.h"
#include "editor/ReplaceMapPopup.h"
#include "editor/SolvabilityStrip.h"
#include "gameplay/CannonItem.h"
#include "gameplay/GameScene.h"
#include "objects/BlockBuilds.h"
#include "objects/GoalItem.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"
#include "shell/LocalText.h"
#include "shell/SceneBasics.h"
#include "shell/UiFactory.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
namespace W = EditorWidgets;

namespace {

// --- world (world units) ---
constexpr float kCannonSize = 0.3f;
constexpr float kPreviewWidth = 0.012f;
constexpr int kWedges = 12;
const Vector3 kStartCannon{-1.4f, -0.86f, 0};
const Vector3 kStartGoal{0.9f, -0.99f, 0};

// --- interface (reference px of the 1280 x 720 view, origin at the centre) ---
constexpr float kColumnX = -505;  // the left column's middle
// The background sprite is 14 px wider than this: 264 px around x = -505 span -637 to -373, which
// ends just left of the field's edge at 0.21 * 1280 - 640 = -371.2. Widening the column therefore
// means moving kFieldRect as well.
constexpr int kColumnW = 250;
constexpr int kToggleW = 230;
// Distance between two rows of a toggle group; the motor field also uses it to sit two rows below
// the top of its panel.
constexpr float kToggleStep = 36;
constexpr float kBarY = -300;  // the bottom bar's buttons and palette
// Low enough to clear the controls above: the needle is 22 px high and reaches up to -329, while
// the 56 px round buttons centred on kBarY end at -328.
constexpr float kStripY = -340;
constexpr int kStripW = 560;
const Vector3 kStripPos{90, kStripY, 0};
const Color kPanelTint = Color::FromHex("#FFFFFF");

// Converts the normalized field rect to interface pixels with the origin in the middle of the
// view. With the present rect, x is (0.21 + 0.385) * 1280 - 640 = 121.6 and y is (0.14 + 0.385) *
// 720 - 360 = 18. BuildControl scales by the same 1280 x 720, so a new reference size has to be
// changed in both places.
Vector3 FieldCentre() {
    const eng::Rect r = MapToolScene::kFieldRect;
    return {(r.x + r.width / 2) * 1280 - 640, (r.y + r.height / 2) * 720 - 360, 0};
}

// Gives a group its own UIPanel, so it is ordered against other groups as a whole. The scene uses
// depth 0 for the HUD with the touch area, 1 for the column and bar backgrounds and 2 for the
// tools lying on them; the depths passed to single widgets order them inside their panel.
GameObject* Panel(const std::string& name, Transform* parent, int depth) {
    GameObject* go = eng::UIRoot::CreateChild(name, parent);
    go->AddComponent<eng::UIPanel>()->depth = depth;
    return go;
}

// Sets up the two cameras and the ground, then gives the manager the parents for placed objects
// and the names of the templates to make them from.
void BuildWorld(MapToolManager* tool) {
    // The backdrop clears the whole window; the field camera draws the play field in its part.
    GameObject* back = GameObject::Create("Backdrop Camera");
    // An empty culling mask leaves this camera no layer to draw, so clearing to the background
    // colour is its whole job. The low depth lets it run early, before the field is drawn on top.
    auto* backCam = back->AddComponent<eng::Camera>();
    backCam->depth = -10;
    backCam->cullingMask = 0;
    backCam->backgroundColor = Color::FromHex("#E4DBFF");

    // Filled in by the call below through its out parameter. Both results are used without a null
    // check, so the helper has to deliver a camera and a mesh.
    eng::Camera* camera = nullptr;
    eng::MeshRenderer* bgMesh = SceneBasics::CameraAndBackground(&camera);
    camera->rect = MapToolScene::kFieldRect;
    bgMesh->material->SetTexture(eng::Texture::Load("Bg/background00"));
    GameScene::MakeGround();

    tool->BlockParent = GameObject::Create("Blocks");
    tool->CookieParent = GameObject::Create("Cookies");
    // These are template names, not objects. They have to be the same constants that
    // MapToolTemplates::Register uses as keys, or nothing can be instantiated under them.
    tool->BlockPrefab = MapToolTemplates::kBlock;
    tool->GatePrefab = MapToolTemplates::kGate;
    tool->RotatePrefab = MapToolTemplates::kRotate;
    tool->RailPrefab = MapToolTemplates::kRail;
    tool->CookiePrefab = MapToolTemplates::kCookie;
}

// Assembles the basket from three solid sides, a trigger zone and a drawn quad, all children of
// one root, so moving the root moves the whole basket. The drag handle sits on the root for the
// same reason.
Goal_mt* MakeGoal() {
    GameObject* root = GameObject::Create("Goal");
    auto* goal = root->AddComponent<Goal_mt>();
    // Makes one solid side: a tagged child with a box collider and its own physics material. The
    // boxes get no size here. The floor is given a different material from the two walls, so the
    // ball can react differently to each.
    auto solid = [&](const char* name, const char* material) {
        GameObject* o = GameObject::Create(name, root->transform());
        o->tag = "Goal";
        o->AddComponent<eng::BoxCollider>()->material = eng::PhysicMaterial::Load(material);
        return o;
    };
    goal->bottom = solid("Bottom", "Material/Low");
    goal->left = solid("Left", "Material/Middle");
    goal->right = solid("Right", "Material/Middle");
    GameObject* zone = GameObject::Create("GoalTrigger", root->transform());
    zone->tag = "Goal";
    goal->GoalTrigger = zone->AddComponent<eng::BoxCollider>();
    // A trigger reports contact without pushing back, so the ball can enter the zone that the
    // solid sides enclose.
    goal->GoalTrigger->isTrigger = true;
    goal->quad = GameObject::Create("Quad", root->transform());
    auto* mesh = goal->quad->AddComponent<eng::MeshRenderer>();
    mesh->material = eng::Material::Load(GoalItem::SkinMaterial(-1));
    mesh->sortingLayer = eng::SortingLayer::Basket;
    // The drag handle covers the basket as it is drawn (origin at the middle of its floor).
    auto* handle = root->AddComponent<eng::UICollider>();
    // In the root's own units the handle reaches from y = 0.12 - 0.15 = -0.03 to 0.27, so it
    // starts slightly below the floor and covers the basket upwards.
    handle->size = {0.3f, 0.3f};
    handle->center = {0, 0.12f};
    // Comes last, once every part is assigned to the component. It passes the component's own
    // default width and height together with the start position.
    goal->SetGoalItem(kStartGoal, goal->sizeWidth, goal->sizeHeight);
    return goal;
}

// Builds the cannon as a fixed body and a separate Head object that carries the barrel. Turning
// the head's transform turns the barrel and leaves the body as it is. The barrel's order 6 against
// the body's 5 keeps it in front within the same sorting layer.
Cannon_mt* MakeCannon() {
    GameObject* go = GameObject::Create("Cannon");
    go->transform()->localPosition = kStartCannon;
    auto* cannon = go->AddComponent<Cannon_mt>();
    eng::MeshRenderer* bodyMesh = UiFactory::Quad("Body", go->transform(), {0, 0, 0.02f}, {kCannonSize, kCannonSize},
                                                  eng::Material::Load(CannonItem::BodyMaterialPath(-1)),
                                                  eng::SortingLayer::Blocks, 5);
    GameObject* head = GameObject::Create("Head", go->transform());
    UiFactory::Quad("Barrel", head->transform(), {0, 0, 0.01f}, {kCannonSize, kCannonSize},
                    eng::Material::Load(CannonItem::HeadMaterialPath(-1)), eng::SortingLayer::Blocks, 6);
    cannon->handle = go->AddComponent<eng::UICollider>();
    cannon->headTrans = head->transform();
    cannon->bodyTrans = bodyMesh->transform();
    // Called after the handle and both transforms are set, so that the component is complete when
    // it refreshes.
    cannon->RefreshGround();
    return cannon;
}

// Reuses the play scene's ball and adds the editor's component and a small drag handle. It starts
// at the cannon's position. The Rigidbody is looked up rather than added, so MakeBallObject has to
// have put one on the object.
Ball_mt* MakeBall() {
    GameObject* go = GameScene::MakeBallObject("Ball", GameScene::kBallLayer, Color::white());
    go->transform()->localPosition = kStartCannon;
    auto* ball = go->AddComponent<Ball_mt>();
    ball->body = go->GetComponent<eng::Rigidbody>();
    go->AddComponent<eng::UICollider>()->size = {0.1f, 0.1f};
    return ball;
}

eng::ParticleSystem* Flash(const std::string& name, Color color) {
    GameObject* go = GameObject::Create(name);
    auto* p = go->AddComponent<eng::ParticleSystem>();
    p->playOnAwake = false;
    p->loop = false;
    p->duration = 0.2f;
    p->simulationSpace = eng::SimulationSpace::World;
    p->startColor = color;
    p->startSize = eng::MinMaxFloat(0.05f, 0.09f);
    p->startSpeed = eng::MinMaxFloat(0.3f, 0.7f);
    p->startLifetime = eng::MinMaxFloat(0.3f, 0.5f);
    p->emissionRate = 70;
    p->maxParticles = 100;
    p->endSizeMultiplier = 0.3f;
    p->material = eng::Material::Create();
    p->material->SetSprite("fx_ring");
    p->sortingLayer = eng::SortingLayer::Effects;
    return p;
}

// Makes a line of one width and colour with room for the given number of points; a null parent
// puts it at the top of the scene. The points are world positions, so moving the parent does not
// shift them. The capacity is set before the count, so the count fits into it.
eng::LineRenderer* Line(const std::string& name, Transform* parent, int positions, float width, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    auto* line = go->AddComponent<eng::LineRenderer>();
    line->maxPositions = positions;
    line->SetPositionCount(positions);
    line->startWidth = width;
    line->endWidth = width;
    line->SetColors(color, color);
    line->useWorldSpace = true;
    line->sortingLayer = eng::SortingLayer::Lines;
    return line;
}

template <class Panel, class E>
Panel* OptionGroup(GameObject* host, int group, const std::vector<std::pair<E, std::string>>& entries, E on,
                   float top) {
    auto* panel = host->AddComponent<Panel>();
    float y = top;
    for (const auto& [value, caption] : entries) {
        std::string name;
        for (const auto& e : EnumEntries(E{}))
            if (e.value == value) name = std::string(e.name);
        panel->toggle.push_back(
            W::Toggle(name, host->transform(), caption, {kColumnX, y, 0}, kToggleW, group, value == on, 20));
        y -= kToggleStep;
    }
    return panel;
}

// The kinds a block can be given here: every kind with an editor label, in table order.
std::vector<std::pair<BLOCK_STATE, std::string>> KindToggles() {
    std::vector<std::pair<BLOCK_STATE, std::string>> toggles;
    for (const BlockKind& k : BlockKinds::All())
        if (k.labelKo && k.labelEn) toggles.emplace_back(k.id, LocalText(k.labelKo, k.labelEn));
    return toggles;
}

// What a drop can make: a block of the kind on the toggles, each behaviour kind with its
// registered caption (in table order), or nothing.
std::vector<std::pair<MAPTOOL_OBJECT_STATE, std::string>> PaletteEntries() {
    std::vector<std::pair<MAPTOOL_OBJECT_STATE, std::string>> entries{
        {MAPTOOL_OBJECT_STATE::Nor, LocalText("블록", "Block")}};
    for (const BlockKind& k : BlockKinds::All()) {
        const BlockBuildEntry* build = BlockBuilds::Of(k.build);
        if (k.palette && *k.palette != MAPTOOL_OBJECT_STATE::Nor && build && build->paletteKo && build->paletteEn)
            entries.emplace_back(*k.palette, LocalText(build->paletteKo, build->paletteEn));
    }
    entries.emplace_back(MAPTOOL_OBJECT_STATE::V_Obj, LocalText("없음", "Nothing"));
    return entries;
}

void BuildColumn(MapToolManager* tool, Transform* ui) {
    GameObject* column = Panel("Column", ui, 1);
    eng::UISprite* bg = UiFactory::Picture("ColumnBg", column->transform(), "ui_panel_white", {kColumnX, 0, 0}, 0,
                                           kColumnW + 14, 716);
    bg->type = eng::UISpriteType::Sliced;
    bg->color = kPanelTint;
    bg->SetAlpha(0.95f);
    // Side by side without overlapping boxes, so a larger text size cannot run one into the other.
    W::Label("Title", column->transform(), LocalText("맵 도구", "MapTool"), {kColumnX - 35, 334, 0}, 26, 150, 10);
    tool->modeLabel = W::Label("ModeLabel", column->transform(), "", {kColumnX + 85, 334, 0}, 22, 80, 10);
    // The caption only as wide as the room to the screen's edge.
    tool->saveIndexInput = W::NumberField("SaveIndexInput", column->transform(), LocalText("맵", "Map"),
                                          {kColumnX - 60, 298, 0}, 64, true, "1", 10, 36);
    eng::UIButton* save = W::Pill("SaveButton", column->transform(), LocalText("저장", "Save"), {kColumnX + 22, 298, 0},
                                  70, 32, "btn_pill_green", 10);
    eng::UIButton* load = W::Pill("LoadButton", column->transform(), LocalText("열기", "Load"), {kColumnX + 94, 298, 0},
                                  70, 32, "btn_pill_blue", 10);
    eng::EventDelegate::Set(
        save->onClick, [tool] { tool->SaveLayout(); }, "SaveLayout");
    eng::EventDelegate::Set(
        load->onClick, [tool] { tool->LoadLayout(); }, "LoadLayout");

    // SetTools: what a drop makes, the properties of new blocks, the palette.
    GameObject* set = Panel("SetTools", ui, 2);
    tool->SetTools = set;
    W::Label("PlaceCaption", set->transform(), LocalText("놓기", "Place"), {kColumnX, 262, 0}, 18, kToggleW, 10);
    OptionGroup<MapToolObjectState, MAPTOOL_OBJECT_STATE>(set, 1, PaletteEntries(), MAPTOOL_OBJECT_STATE::Nor, 234);

    constexpr float kPropTop = 26;
    GameObject* kind = eng::UIRoot::CreateChild("BlockStateTool", set->transform());
    W::Label("KindCaption", kind->transform(), LocalText("종류 (블록, 레일 조각)", "Kind (blocks, rail pieces)"),
             {kColumnX, kPropTop + 30, 0}, 18, kToggleW, 10);
    OptionGroup<BlockState, BLOCK_STATE>(kind, 2, KindToggles(), BLOCK_STATE::TARGET, kPropTop);
    tool->blockStateTool = kind;

    GameObject* rail = eng::UIRoot::CreateChild("RailStateTool", set->transform());
    W::Label("RailCaption", rail->transform(), LocalText("레일", "Rail"), {kColumnX, kPropTop + 30, 0}, 18, kToggleW,
             10);
    auto* railPanel = OptionGroup<RailState, RAIL_ANGLE>(
        rail, 3,
        {{RAIL_ANGLE::HORIZONATAL, LocalText("가로", "Horizontal")},
         {RAIL_ANGLE::VERTICAL, LocalText("세로", "Vertical")},
         {RAIL_ANGLE::DIAGONAL_1, LocalText("대각선 45", "Diagonal 45")},
         {RAIL_ANGLE::DIAGONAL_2, LocalText("대각선 -45", "Diagonal -45")}},
        RAIL_ANGLE::HORIZONATAL, kPropTop);
    eng::UIInput* speed = W::NumberField("RailSpeedInput", rail->transform(), LocalText("속도 (초)", "Speed (s)"),
                                         {kColumnX + 60, -124, 0}, 90, false, "1", 10);
    eng::UIInput* length = W::NumberField("RailLengthInput", rail->transform(), LocalText("길이", "Length"),
                                          {kColumnX + 60, -160, 0}, 90, true, "350", 10);
    eng::EventDelegate::Add(
        speed->onChange, [railPanel] { railPanel->ChangeSpeedValue(); }, "ChangeSpeedValue");
    eng::EventDelegate::Add(
        length->onChange, [railPanel] { railPanel->ChangeLengthValue(); }, "ChangeLengthValue");
    tool->railStateTool = rail;

    GameObject* axis = eng::UIRoot::CreateChild("AxisStateTool", set->transform());
    W::Label("AxisCaption", axis->transform(), LocalText("축", "Hinge"), {kColumnX, kPropTop + 30, 0}, 18, kToggleW,
             10);
    OptionGroup<AxisState, ROTATE_AXIS>(
        axis, 4, {{ROTATE_AXIS::CENTER, LocalText("가운데", "Centre")}, {ROTATE_AXIS::EDGE, LocalText("끝", "Edge")}},
        ROTATE_AXIS::CENTER, kPropTop);
    auto* motor = axis->AddComponent<MotorState>();
    eng::UIInput* motorField = W::NumberField("MotorSpeedInput", axis->transform(),
                                              LocalText("회전 (초, 0 자유)", "Turn (s, 0 free)"),
                                              {kColumnX + 60, kPropTop - 2 * kToggleStep, 0}, 90, false, "0", 10);
    eng::EventDelegate::Add(
        motorField->onChange, [motor] { motor->ChangeVelocity(); }, "ChangeVelocity");
    tool->AxisStateTool = axis;

    // The basket's size, a property of the placed basket.
    // Two fields on one row: each caption only as wide as the room left of its field, so a
    // larger text size shrinks it rather than running it off the screen or into the other field.
    tool->goalWidthInput = W::NumberField("GoalWidthInput", set->transform(), LocalText("바구니 폭", "Basket w"),
                                          {kColumnX - 16, -194, 0}, 60, false, "0.15", 10, 72);
    tool->goalHeightInput = W::NumberField("GoalHeightInput", set->transform(), LocalText("높이", "h"),
                                           {kColumnX + 86, -194, 0}, 60, false, "0.2", 10, 34);
    eng::EventDelegate::Add(
        tool->goalWidthInput->onChange, [tool] { tool->SetGoalSize(true); }, "SetGoalSize");
    eng::EventDelegate::Add(
        tool->goalHeightInput->onChange, [tool] { tool->SetGoalSize(false); }, "SetGoalSize");
    eng::EventDelegate::Add(
        tool->saveIndexInput->onChange, [tool] { tool->SetSaveIndexFromField(); }, "SaveIndex");

    // Its bottom edge stays above the readout however tall the text size makes it.
    W::Label("ReadoutCaption", column->transform(), LocalText("풀이 검사", "Solvability"),
             {kColumnX, -226 + UiFactory::TextGrowth(20 + 12) * 0.5f, 0}, 20, kToggleW, 10);
    eng::UILabel* readout = W::Label("Readout", column->transform(),
                                     LocalText("배치를 검사하는 중...", "Checking the layout..."), {}, 15, kToggleW,
                                     10);
    readout->height = 116;
    readout->pivot = eng::UIPivot::Top;
    readout->transform()->localPosition = {kColumnX, -240, 0};
    tool->readoutLabel = readout;
}

void BuildBottomBar(MapToolManager* tool, Transform* ui, Transform* hud) {
    GameObject* bar = Panel("BottomBar", ui, 1);
    const Vector3 centre = FieldCentre();
    eng::UISprite* bg = UiFactory::Picture("BarBg", bar->transform(), "ui_white", {centre.x, -310, 0}, 0, 1000, 100);
    bg->color = Color::FromHex("#F4F0FF");

    // The palette: one item per block shape, each a preview block turned its own way.
    GameObject* palette = eng::UIRoot::CreateChild("Palette", tool->SetTools->transform());
    const float turns[4] = {0, 45, 90, -45};
    for (int i = 0; i < 4; ++i) {
        GameObject* item = eng::Templates::Instantiate(MapToolTemplates::kPaletteItem, palette->transform());
        if (!item) continue;
        item->name = eng::Cat("Palette_", i);
        item->transform()->localPosition = {-315.0f + 100.0f * i, kBarY + 4, 0};
        auto* drag = item->GetComponent<DragPrefab>();
        drag->cloneOnDrag = true;
        drag->clonePrefab = MapToolTemplates::kPaletteItem;
        drag->Block->transform()->localRotation = eng::Quaternion::Euler(0, 0, turns[i]);
        tool->blockPresets.push_back(drag->Block.get());
    }
    tool->AddCookieListener = W::Pill("AddCookieButton", tool->SetTools->transform(), LocalText("+ 쿠키", "+ Cookie"),
                                      {150, kBarY, 0}, 110, 40, "btn_pill_orange", 12);
    GameObject* always = Panel("BarButtons", ui, 2);
    eng::UIButton* undo = W::Pill("UndoButton", always->transform(), LocalText("되돌리기", "Undo"), {290, kBarY, 0}, 90,
                                  40, "btn_pill_violet", 12);
    eng::UIButton* redo = W::Pill("RedoButton", always->transform(), LocalText("다시 실행", "Redo"), {390, kBarY, 0},
                                  90, 40, "btn_pill_violet", 12);
    eng::EventDelegate::Set(
        undo->onClick, [tool] { tool->Undo(); }, "Undo");
    eng::EventDelegate::Set(
        redo->onClick, [tool] { tool->Redo(); }, "Redo");
    tool->ToolChangeListener = W::Pill("ToolChangeButton", always->transform(),
                                       LocalText("배치 / 테스트", "SET / TEST"), {530, kBarY, 0}, 150, 44,
                                       "btn_pill_pink", 12);

    // testTools: turn, shoot, reset, and the score of the test run.
    GameObject* test = Panel("testTools", ui, 2);
    tool->testTools = test;
    tool->turnCounterclockwise = UiFactory::Round("TurnCCWButton", test->transform(), "btn_round_blue",
                                                  "icon_arrow_left", {-330, kBarY, 0}, 56, 12);
    tool->turnClockwise = UiFactory::Round("TurnCWButton", test->transform(), "btn_round_blue", "icon_arrow_right",
                                           {-266, kBarY, 0}, 56, 12);
    tool->shotBall = W::Pill("ShotBallButton", test->transform(), LocalText("발사", "Shoot"), {-170, kBarY, 0}, 110, 44,
                             "btn_pill_green", 12);
    tool->resetCurrentChance = W::Pill("ResetBallButton", test->transform(), LocalText("초기화", "Reset"),
                                       {-50, kBarY, 0}, 100, 44, "btn_pill_yellow", 12);
    tool->ShotCountLabel = W::Label("ShotCountLabel", test->transform(), "Shot : 0", {70, kBarY + 12, 0}, 18, 130, 12);
    tool->TotalPointLabel = W::Label("TotalPointLabel", test->transform(), "Point : 0", {70, kBarY - 12, 0}, 18, 130,
                                     12);
    // Two lines one step apart: a larger text fills the step (less a little air).
    tool->ShotCountLabel->maxBoxHeight = tool->TotalPointLabel->maxBoxHeight = 22;

    // The readout strip, under the aim controls in both modes.
    GameObject* stripGo = eng::UIRoot::CreateChild("ReadoutStrip", always->transform());
    stripGo->transform()->localPosition = kStripPos;
    auto* strip = stripGo->AddComponent<SolvabilityStrip>();
    strip->widthPixels = kStripW;
    strip->bar = UiFactory::Picture("StripBar", stripGo->transform(), "ui_white", {}, 14, kStripW, 10);
    strip->bar->color = Color::FromHex("#C8CDD6");
    for (int i = 0; i < SolvabilityStrip::kWindowPool; ++i) {
        eng::UISprite* mark = UiFactory::Picture(eng::Cat("Window_", i), stripGo->transform(), "ui_white", {}, 15, 4,
                                                 14);
        mark->color = Color::FromHex("#3DDC97");
        mark->gameObject()->SetActive(false);
        strip->windows.push_back(mark);
    }
    strip->needle = UiFactory::Picture("StripNeedle", stripGo->transform(), "ui_white", {}, 16, 3, 22);
    strip->needle->color = Color::FromHex("#FF5A5F");
    strip->fromLabel = W::Label("StripFrom", stripGo->transform(), "0", {-kStripW / 2.0f - 30, 2, 0}, 16, 56, 14);
    strip->toLabel = W::Label("StripTo", stripGo->transform(), "180", {kStripW / 2.0f + 30, 2, 0}, 16, 56, 14);
    strip->fromLabel->alignment = strip->toLabel->alignment = eng::TextAlignment::Center;
    tool->readoutStrip = strip;

    tool->statusLabel = W::Label("StatusLabel", hud, "", {centre.x, 340, 0}, 17, 980, 12);
    tool->statusLabel->alignment = eng::TextAlignment::Center;
}

// Creates the aiming control and a separate invisible touch area that feeds it. The manager gets
// both, the collider as `controll` and the component as `controllItem`, so input can be blocked
// without touching the pictures.
void BuildControl(MapToolManager* tool, Transform* hud) {
    GameObject* go = eng::UIRoot::CreateChild("Controll", hud);
    auto* c = go->AddComponent<Controll_Mt>();
    c->BuildPictures(400, 0.75f);
    c->controllPoint->SetActive(false);
    // The touch area covers the field only, so the bars' buttons stay reachable.
    GameObject* area = eng::UIRoot::CreateChild("ControllArea", hud);
    area->transform()->localPosition = FieldCentre();
    auto* col = area->AddComponent<eng::UICollider>();
    const eng::Rect r = MapToolScene::kFieldRect;
    // Gives 985.6 x 554.4 px with the present rect, the same area the field camera draws in.
    col->size = {r.width * 1280, r.height * 720};
    auto* listener = eng::UIEventListener::Get(area);
    listener->onPress = [c](GameObject*, bool pressed) { c->OnPress(pressed); };
    listener->onDrag = [c](GameObject*, eng::Vector2 d) { c->OnDrag(d); };
    tool->controll = col;
    tool->controllItem = c;
}

// Points the map store at the file named in the app's options. An empty option leaves the store's
// own path alone. Build calls this first, so the path is in place before the manager exists.
void ApplyMapFileOption() {
    const std::string& path = eng::App::options().mapFile;
    if (path.empty()) return;
    JsonDataManager::Instance()->SetSaveFilePath(path);
}

}  // namespace

const eng::Rect MapToolScene::kFieldRect{0.21f, 0.14f, 0.77f, 0.77f};

void MapToolScene::Build() {
    ApplyMapFileOption();
    GameObject* managerObj = GameObject::Create("MapToolManager");
    auto* tool = managerObj->AddComponent<MapToolManager>();
    BuildWorld(tool);
    tool->goal = MakeGoal();
    tool->cannon = MakeCannon();
    tool->ball = MakeBall();
    tool->lineRenderer = Line("PreviewLine", nullptr, MapToolManager::kLinePositions, kPreviewWidth, {1, 1, 1, 0.95f});
    GameObject* wedges = GameObject::Create("ReadoutWedges");
    for (int i = 0; i < kWedges; ++i)
        Line(eng::Cat("Wedge_", i), wedges->transform(), 2, 0.02f, Color::FromHex("#3DDC97"))
            ->gameObject()
            ->SetActive(false);
    tool->readoutWedges = wedges;
    tool->GameoverParticle = Flash("GameoverParticle", Color::FromHex("#FF3B3B"));
    tool->Goal1Particle = Flash("Goal1Particle", Color::FromHex("#FFD23F"));
    tool->Goal2Particle = Flash("Goal2Particle", Color::FromHex("#FF5A5F"));

    eng::UIRoot* root = eng::UIRoot::Ensure();
    Transform* ui = root->transform();
    GameObject* hud = Panel("HUD", ui, 0);
    BuildControl(tool, hud->transform());
    BuildColumn(tool, ui);
    BuildBottomBar(tool, ui, hud->transform());
    tool->replacePopup = ReplaceMapPopup::Build(ui);
}

// Registers what the scene needs without building anything; Build runs later, when the scene
// manager loads the scene by name.
void MapToolScene::Register() {
    MapToolTemplates::Register();
    eng::SceneManager::Register(MapToolManager::kSceneName, &MapToolScene::Build);
    MapToolAutomation::Register();
}

void RegisterMapToolScene() { MapToolScene::Register(); }
