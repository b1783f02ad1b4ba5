#include "gameplay/WorldScenery.h"

#include "data/JsonDataManager.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/PlayLayout.h"
#include "objects/BlockBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/storage/PlainPrefs.h"
#include "progression/SavedKeys.h"
#include "shell/BackdropMirror.h"
#include "shell/UiFactory.h"

using eng::Rect;
using eng::Vector2;

namespace {
// The strip is 1280 x 400 reference px standing on the bottom of the 2-unit-high view; the
// background is at z 5, so the strip and then the props draw over it, all under the field.
constexpr float kViewWidth = 2.0f * 16.0f / 9.0f;
constexpr float kStripHeight = 400.0f / PlayLayout::kPixelsPerUnit;
constexpr float kSceneryZ = 4.0f, kPropZ = 3.0f;
constexpr int kCopiesAcross = 2;  // as the background's, for windows wider than 16:9
// Props are decoration: a little see-through, so they never outshine the ball or the targets.
constexpr float kPropAlpha = 0.85f;
const eng::Color kNightLight{0.62f, 0.66f, 0.86f, 1};
// A prop keeps this far from the screen's edge (reference px).
constexpr float kPropEdge = 4;

eng::Color Light() {
    return eng::PlainPrefs::GetInt(SavedKeys::SelectBG, 0) == WorldScenery::kNightBackground ? kNightLight
                                                                                             : eng::Color::white();
}

Rect PropRect(const WorldProp& p) {
    const float k = PlayLayout::kPixelsPerUnit;
    return {(p.x - p.w * 0.5f) * k, p.y * k, p.w * k, p.h * k};
}

bool Overlaps(const Rect& a, const Rect& b) {
    const Rect i = Rect::Intersect(a, b);
    return i.width > 0 && i.height > 0;
}
}  // namespace

WorldScenery* WorldScenery::Build() {
    eng::GameObject* go = eng::GameObject::Create("WorldScenery");
    auto* s = go->AddComponent<WorldScenery>();
    s->scenery = UiFactory::Quad("Scenery", go->transform(), {0, -1.0f + kStripHeight * 0.5f, kSceneryZ},
                                 {kViewWidth, kStripHeight}, eng::Material::Create(), eng::SortingLayer::Background);
    s->scenery->gameObject()->SetActive(false);
    BackdropMirror::Extend(s->scenery, kCopiesAcross, 0);
    s->propParent = eng::GameObject::Create("WorldProps", go->transform())->transform();
    return s;
}

void WorldScenery::ShowLevel(GameMainManager& gm, int level) {
    const JsonDataManager* data = gm.context.data();
    const int id = data ? data->worlds.WorldOf(level) : -1;
    const WorldInfo* info = data ? data->worlds.Find(id) : nullptr;
    world_ = info ? id : -1;
    ShowScenery(info);
    if (!info) {
        ClearProps();
        propsLevel_ = -1;
        return;
    }
    TintPlainBlocks(gm, *info);
    if (level != propsLevel_) PlaceProps(gm, *info, level);
}

void WorldScenery::ShowScenery(const WorldInfo* world) {
    if (!scenery) return;
    auto texture = world && !world->scenery.empty() ? eng::Texture::Load(world->scenery) : nullptr;
    if (world && !world->scenery.empty() && !texture)
        eng::Log::Warning(eng::Cat("WorldScenery: world ", world->id, " has no picture \"", world->scenery, "\""));
    // The play scene goes from level to level without a scene change, so the strip of a world
    // left behind would stay decoded until the player leaves the scene: one more per world.
    if (const auto& shown = scenery->material->mainTexture; shown && shown != texture) shown->LetGo();
    scenery->material->SetTexture(texture);
    scenery->color = Light();
    scenery->gameObject()->SetActive(texture != nullptr);
}

void WorldScenery::TintPlainBlocks(const GameMainManager& gm, const WorldInfo& world) {
    const eng::Color tint = eng::Color::FromHex(world.tint.c_str());
    for (const auto& ref : gm.blocks) {
        const BlockBase* root = ref.get();
        if (!root) continue;
        // Rails and rotate blocks carry their pieces as blocks of their own below them.
        for (BlockBase* b : root->gameObject()->GetComponentsInChildren<BlockBase>(true))
            if (b->state == BLOCK_STATE::BLOCK_MIDDLE && b->aniObjectMeshRenderer)
                b->aniObjectMeshRenderer->color = tint;
    }
}

void WorldScenery::PlaceProps(const GameMainManager& gm, const WorldInfo& world, int level) {
    ClearProps();
    propsLevel_ = level;
    if (world.props.empty() || !propParent) return;
    const ControlLayout::Level scan = PlayLayout::Scan(gm);
    std::vector<Rect> keepClear;
    if (gm.controller) keepClear.push_back(gm.controller->reach());
    keepClear.push_back(PlayLayout::ShotTextRect(gm));
    const eng::Color light = Light();
    const int n = static_cast<int>(world.props.size());
    // Each level starts at another prop of the list, so the levels of a world differ.
    const int start = (level - world.first) * 3 % n;
    for (int k = 0; k < n && static_cast<int>(props_.size()) < kMaxProps; ++k) {
        const WorldProp& p = world.props[static_cast<size_t>((start + k) % n)];
        const Rect r = PropRect(p);
        if (!ControlLayout::OnScreen(r, kPropEdge) || ControlLayout::OverlapsAny(r, scan.obstacles)) continue;
        bool clear = true;
        for (const Rect& c : keepClear) clear = clear && !Overlaps(r, c);
        if (!clear) continue;
        eng::MeshRenderer* m = UiFactory::Quad(eng::Cat("Prop_", props_.size()), propParent,
                                               {p.x, p.y + p.h * 0.5f, kPropZ}, {p.w, p.h},
                                               UiFactory::SpriteMaterial(p.sprite), eng::SortingLayer::Background);
        m->color = {light.r, light.g, light.b, kPropAlpha};
        props_.emplace_back(m);
    }
}

void WorldScenery::ClearProps() {
    for (auto& ref : props_)
        if (eng::MeshRenderer* m = ref.get()) eng::GameObject::Destroy(m->gameObject());
    props_.clear();
}

std::vector<const eng::MeshRenderer*> WorldScenery::props() const {
    std::vector<const eng::MeshRenderer*> out;
    for (const auto& ref : props_)
        if (const eng::MeshRenderer* m = ref.get()) out.push_back(m);
    return out;
}
