// Placing blocks and cookies, clearing them, and saving and loading layouts.
#include "data/BlockKinds.h"
#include "data/JsonDataManager.h"
#include "editor/Ball_mt.h"
#include "editor/Cannon_mt.h"
#include "editor/Controll_Mt.h"
#include "editor/Goal_mt.h"
#include "editor/LayoutFile.h"
#include "editor/MapToolManager.h"
#include "editor/ReplaceMapPopup.h"
#include "gameplay/LevelBlocks.h"
#include "objects/BlockBase.h"
#include "objects/BlockBuilds.h"
#include "objects/CookieObject.h"
#include "objects/RailBlock.h"
#include "objects/RotateBlock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIInput.h"
#include "shell/LocalText.h"

using eng::Quaternion;
using eng::Vector3;

namespace {

// Drag handles of the containers, in their own units: the parked rail piece, and the hinged
// piece of a rotate block (half its length off centre when hinged at its edge).
constexpr eng::Vector2 kRailHandle{0.32f, 0.1f};
constexpr eng::Vector2 kRotateHandle{0.52f, 0.1f};

// Gives a container a collider of its own, reusing one that is already there, so that the pointer
// hits the container's GameObject. BlockUnderPointer depends on that to find it for deleting and
// turning.
void AddHandle(BlockBase* block, eng::Vector2 size, eng::Vector2 center = {}) {
    if (!block) return;
    auto* handle = block->gameObject()->GetComponent<eng::UICollider>();
    if (!handle) handle = block->gameObject()->AddComponent<eng::UICollider>();
    handle->size = size;
    handle->center = center;
}

// The parent of placed things stands unrotated at the origin: giving a block its layout's
// quaternion directly keeps it exactly as the file has it (the engine renormalises a
// rotation set through a parent), so an unchanged layout saves byte for byte.
void KeepRotation(BlockBase* block, Quaternion rot) {
    if (block && block->transform()->parent()) block->transform()->localRotation = rot;
}

}  // namespace

BlockTemplates MapToolManager::Templates() const {
    return {BlockPrefab,
            true,
            BlockParent.get(),
            {{BlockBuild::Gate, GatePrefab}, {BlockBuild::Rotate, RotatePrefab}, {BlockBuild::Rail, RailPrefab}}};
}

// Outside SET mode the block is left as it was made. ClearObject puts blocks back with the same
// Clear call after a shot.
void MapToolManager::ParkInSet(BlockBase* block) {
    if (block && toolState == TOOL_STATE::SET) block->Clear();
}

void MapToolManager::MakeBlock(Vector3 world, Quaternion rot) {
    BlockData data;
    data.pos = world;
    data.rot = rot;
    if (objectState == MAPTOOL_OBJECT_STATE::Nor) {
        data.state = blockState;
    } else if (const BlockKind* kind = BlockKinds::OnPalette(objectState)) {
        data.state = kind->id;
    } else {
        return;  // an entry that places nothing ("Nothing")
    }
    // A kind with an extra record takes it from the tool's settings; every other kind is its row.
    switch (BlockKinds::Of(data.state).build) {
        case BlockBuild::Rotate: {
            RotateBlockData r;
            r.axis = axisState;
            r.rotateTime = motorSpeed;
            MakeBlock(data, r);
            break;
        }
        case BlockBuild::Rail: {
            data.rot = Quaternion::identity();
            RailBlockData r;
            r.rot = rot;
            r.state = blockState;  // the riding piece takes the kind on the toggles
            r.railAngle = railAngle;
            r.railLength = railLength;
            r.moveTime = moveSpeed;
            MakeBlock(data, r);
            break;
        }
        default: MakeBlock(data); break;
    }
}

// The list's size before the append is the new block's number, so the first block gets 0. When
// nothing could be made the list is left unchanged.
void MapToolManager::MakeBlock(const BlockData& data) {
    BlockBase* block = LevelBlocks::Make(Templates(), static_cast<int>(blocks.size()), data);
    if (!block) return;
    KeepRotation(block, data.rot);
    blocks.emplace_back(block);
}

bool MapToolManager::MakeBlock(const BlockData& data, const RotateBlockData& rData) {
    RotateBlock* block = LevelBlocks::Make(Templates(), static_cast<int>(blocks.size()), data, rData);
    if (!block) return false;
    KeepRotation(block, data.rot);
    const bool edge = rData.axis == ROTATE_AXIS::EDGE;
    // An edge-hinged piece has its handle moved a quarter unit to the left: 0.52 wide around
    // -0.25, it covers -0.51 to 0.01 and so still reaches the hinge.
    AddHandle(block, kRotateHandle, {edge ? -0.25f : 0.0f, 0});
    // Held still from its first step while editing.
    if (toolState == TOOL_STATE::SET && block->blockObject) block->blockObject->EnableKinemetic(true);
    ParkInSet(block);
    blocks.emplace_back(block);
    return true;
}

bool MapToolManager::MakeBlock(const BlockData& data, const RailBlockData& rData) {
    RailBlock* block = LevelBlocks::Make(Templates(), static_cast<int>(blocks.size()), data, rData);
    if (!block) return false;
    // The riding piece gets the record's quaternion directly, for the same reason KeepRotation
    // does it for other blocks.
    if (block->block) block->block->transform()->localRotation = rData.rot;
    AddHandle(block, kRailHandle);
    ParkInSet(block);
    blocks.emplace_back(block);
    return true;
}

// Removes blocks and cookies, newest first, and leaves cannon, ball and basket alone. An entry
// whose object is already gone gives null and is skipped.
void MapToolManager::ClearMap() {
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        if (BlockBase* b = it->get()) eng::Destroy(b->gameObject());
    blocks.clear();
    // CrashList holds plain pointers into the same blocks, so it has to be emptied with them or it
    // would go on naming destroyed objects.
    CrashList.clear();
    ClearCookie();
}

void MapToolManager::ClearCookie() {
    for (auto it = cookies.rbegin(); it != cookies.rend(); ++it)
        if (CookieObject* c = it->get()) eng::Destroy(c->gameObject());
    cookies.clear();
}

void MapToolManager::AddCookieEvent(eng::GameObject*) {
    eng::GameObject* go = CookiePrefab.Instantiate(nullptr);
    if (!go) return;
    if (CookieParent) eng::AddChild(CookieParent.get(), go);
    const int id = static_cast<int>(cookies.size());
    go->name = eng::Cat("Cookie_", id);
    if (auto* c = go->GetComponent<CookieObject>()) {
        c->SetObject({}, id);
        cookies.emplace_back(c);
    }
}

MapTableInfo MapToolManager::CurrentLayout() const {
    MapTableInfo m;
    m.Stage = SaveIndex;
    if (cannon) m.BallPos = cannon->transform()->position();
    m.dir = CannonDir;
    if (goal) {
        m.GoalPos = goal->transform()->position();
        m.GoalWidth = goal->sizeWidth;
        m.GoalHeigth = goal->sizeHeight;
    }
    for (BlockBase* b : eng::Pointers(blocks)) {
        if (!b) continue;
        m.Blocks.push_back({b->transform()->position(), b->transform()->rotation(), b->state});
        if (const BlockBuildEntry* build = BlockBuilds::OfKind(b->state); build && build->write) build->write(*b, m);
    }
    for (CookieObject* c : eng::Pointers(cookies))
        if (c) m.Cookies.push_back({c->transform()->position(), c->cookieId});
    return m;
}

bool MapToolManager::SaveLayout() { return Save(false); }

bool MapToolManager::WouldEmptyMap(const MapTableInfo& layout) const {
    if (!layout.Blocks.empty()) return false;
    const MapTableInfo* old = JsonDataManager::Instance()->mapDic.Find(SaveIndex);
    return old && !old->Blocks.empty();
}

bool MapToolManager::Save(bool emptyConfirmed) {
    JsonDataManager* data = JsonDataManager::Instance();
    const std::string file = data->SaveFilePath().string();
    // The file is the designer's work: layouts saved in earlier sessions stay in it, and a file
    // that no longer reads is left alone rather than overwritten.
    LayoutFileResult onDisk = LayoutFile::Read(data->SaveFilePath(), data->SaveFileOwner());
    if (!onDisk.ok && !onDisk.missing) {
        SetStatus(onDisk.Message(file) + LocalText(" - 파일을 고치거나 옮기세요. 저장하지 않았어요",
                                                   " - fix or move the file; nothing was saved"),
                  true);
        return false;
    }
    if (onDisk.ok) {
        data->mapDic.Clear();
        for (const auto& [key, layout] : onDisk.table) data->mapDic.TryAdd(key, layout);
    } else if (data->mapDic.empty()) {
        data->OnLoadJsonData();
    }
    const MapTableInfo layout = CurrentLayout();
    // One key on a fresh editor would otherwise wipe out a finished level.
    if (!emptyConfirmed && WouldEmptyMap(layout)) {
        const int map = SaveIndex;
        SetStatus(eng::Cat(LocalText("맵 ", "Map "), map,
                           LocalText("에는 블록이 있는데 이 레이아웃에는 없어요. 질문에 답하면 저장해요",
                                     " has blocks and this layout has none: answer the question to save")));
        eng::Ref<MapToolManager> self(this);
        if (replacePopup)
            replacePopup->Ask(map, [self, map] {
                if (MapToolManager* t = self.get()) t->SaveIndex = map, t->Save(true);
            });
        return false;
    }
    if (!data->SaveData(layout)) {
        SetStatus(LocalText("쓸 수 없어요: ", "Could not write ") + file +
                      LocalText(" (예전 파일은 그대로예요)", "; the old file is kept"),
                  true);
        return false;
    }
    SetStatus(eng::Cat(LocalText("맵 ", "Saved map "), SaveIndex, LocalText(" 저장 (블록 ", " ("), blocks.size(),
                       LocalText("개, 쿠키 ", " blocks, "), cookies.size(), LocalText("개): ", " cookies) to "), file));
    return true;
}

bool MapToolManager::LoadLayout() {
    JsonDataManager* data = JsonDataManager::Instance();
    const std::string file = data->SaveFilePath().string();
    LayoutFileResult onDisk = LayoutFile::Read(data->SaveFilePath(), data->SaveFileOwner());
    if (!onDisk.ok && !onDisk.missing) {
        SetStatus(onDisk.Message(file) + LocalText(" - 화면의 배치는 그대로예요", " - the layout on screen is kept"),
                  true);
        return false;
    }
    if (onDisk.ok) {
        data->mapDic.Clear();
        for (const auto& [key, layout] : onDisk.table) data->mapDic.TryAdd(key, layout);
    } else if (data->mapDic.empty()) {
        data->OnLoadJsonData();
    }
    ClearMap();
    const MapTableInfo* map = data->mapDic.Find(SaveIndex);
    if (data->mapDic.empty() || !map) {
        SetStatus(eng::Cat(LocalText("불러올 맵 ", "There is no map "), SaveIndex,
                           LocalText("이 없어요. 블록과 쿠키는 지우고 대포, 공, 바구니는 남겼어요",
                                     " to load: blocks and cookies cleared, cannon, ball and basket kept")),
                  true);
        return false;
    }
    // The layout's cannon side becomes the editor's, so saving it back keeps the level as it was.
    CannonDir = map->dir;
    BuildLayout(*map, map->BallPos, false);
    SetStatus(eng::Cat(LocalText("맵 ", "Loaded map "), SaveIndex, LocalText(" 불러옴: ", " from "),
                       onDisk.ok ? file : LocalText("기본 레벨", "the shipped levels")));
    return true;
}

void MapToolManager::BuildLayout(const MapTableInfo& map, Vector3 ballStart, bool keepCookieIds) {
    if (cannon) {
        cannon->transform()->SetPosition(map.BallPos);
        cannon->SetBodyAngle(map.dir);
        angle = cannon->GetStartAngle();
    }
    if (controllItem) controllItem->SetLimitAngle(map.dir);
    if (ball) ball->SetStartPos(ballStart, true);
    if (goal) goal->SetGoalItem(map.GoalPos, map.GoalWidth, map.GoalHeigth);
    for (const PairedBlock& p : map.PairBlocks()) {
        if (p.rotate) MakeBlock(*p.block, *p.rotate);
        else if (p.rail) MakeBlock(*p.block, *p.rail);
        else if (!p.missingExtra) MakeBlock(*p.block);
    }
    CalcArc();
    if (cannon) cannon->SetHeadAngle(angle);
    for (std::size_t i = 0; i < map.Cookies.size(); ++i) {
        eng::GameObject* go = CookiePrefab.Instantiate(nullptr);
        if (!go) break;
        if (CookieParent) eng::AddChild(CookieParent.get(), go);
        go->name = eng::Cat("Cookie_", i);
        if (auto* c = go->GetComponent<CookieObject>()) {
            c->SetObject(map.Cookies[i].pos, keepCookieIds ? map.Cookies[i].cookieId : static_cast<int>(i));
            cookies.emplace_back(c);
        }
    }
}
