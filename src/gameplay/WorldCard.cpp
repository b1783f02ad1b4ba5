#include "gameplay/WorldCard.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/JsonDataManager.h"
#include "gameplay/CannonItem.h"
#include "gameplay/ControlLayout.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/PlayLayout.h"
#include "gameplay/ReplayRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/render/Rect.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "progression/ComfortSettings.h"
#include "progression/GlobalManager.h"
#include "shell/LocalText.h"
#include "shell/UiFactory.h"

using eng::Vector3;

namespace {
// Reference px of the 1280 x 720 view, centre origin: under the level's name, unless the aiming
// control is there; then across the middle, then low.
constexpr int kCardW = 620, kCardH = 124, kBadgeSize = 84;
constexpr int kTitleFont = 40, kLevelsFont = 26;
constexpr float kTextX = 44, kTitleY = 18, kLevelsY = -30;

// At a larger text size the two lines move apart by half their growth each, within the card:
// its size, and so the spots it may take on the field, stay as they are.
float TitleGrowth() { return UiFactory::TextGrowth(kTitleFont); }
float LevelsGrowth() { return UiFactory::TextGrowth(kLevelsFont); }
// Half the cannon's pictures' reach (reference px), as the layout keeps it.
constexpr float kCannonReach = 0.3f * 0.5f * 1.4143f * PlayLayout::kPixelsPerUnit;
const float kRows[] = {196, 110, 20, -70, -170};
const float kColumns[] = {0, -300, 300};
// Above the head-up display and under the screen fade and the popups.
constexpr int kPanelDepth = 45;

float BackOut(float t) {
    const float s = 1.70158f;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
}  // namespace

WorldCard* WorldCard::Build(eng::Transform* ui) {
    eng::GameObject* go = eng::UIRoot::CreateChild("WorldCard", ui);
    auto* card = go->AddComponent<WorldCard>();
    card->panel = go->AddComponent<eng::UIPanel>();
    card->panel->depth = kPanelDepth;
    eng::Transform* t = go->transform();
    card->body = UiFactory::Sprite("Body", t, "world_banner", {}, 1, kCardW, kCardH);
    card->badge = UiFactory::Picture("Badge", t, "world_badge_0", {-kCardW * 0.5f + 66, 2, 0}, 2, kBadgeSize,
                                     kBadgeSize);
    card->title = UiFactory::Caption("Title", t, "", {kTextX, kTitleY + TitleGrowth() * 0.5f, 0}, kTitleFont, 3,
                                     kCardW - 170);
    card->levels = UiFactory::Caption("Levels", t, "", {kTextX, kLevelsY - LevelsGrowth() * 0.5f, 0}, kLevelsFont, 3,
                                      kCardW - 170);
    go->SetActive(false);
    return card;
}

void WorldCard::OnLevelLoaded(GameMainManager& gm, int level) {
    const JsonDataManager* data = gm.context.data();
    GlobalManager* progress = gm.context.progress();
    // A replay shows what was played and stores nothing: the card waits for the player's own visit.
    if (!data || !progress || (gm.recorder && gm.recorder->Watching())) return;
    const WorldInfo* world = data->worlds.Find(data->worlds.WorldOf(level));
    // The first world needs no card: the game itself opens on it.
    if (!world || world->id == 0 || world->first != level) return;
    const auto& records = progress->clearDatas.clearDatas;
    if (level < 0 || level >= static_cast<int>(records.size()) || records[level].state == StageState::Lock) return;
    if (!progress->MarkWorldSeen(world->id)) return;
    Show(gm, *world, data->worlds.LevelsPresent(world->id, data->TotalMapTable));
}

void WorldCard::Show(const GameMainManager& gm, const WorldInfo& world, int present) {
    const bool ko = eng::Device::Language() == "ko";
    UiFactory::SetCaption(title,
                          eng::Cat(LocalText("월드 ", "World "), world.id + 1, " · ", WorldTable::Name(world, ko)));
    UiFactory::SetCaption(
        levels, eng::Cat(LocalText("레벨 ", "Levels "), world.first + 1, "–", world.first + std::max(present, 1)));
    if (body) body->color = eng::Color::FromHex(world.color.c_str());
    if (badge) badge->spriteName = world.badge;
    const eng::Vector2 at = Spot(gm);
    transform()->localPosition = {at.x, at.y, 0};
    elapsed_ = 0;
    gameObject()->SetActive(true);
    Pose();
}

eng::Vector2 WorldCard::Spot(const GameMainManager& gm) {
    // The card never hides the aiming control, and keeps off the basket and the cannon where
    // the field leaves it a place: the first free spot from the top, middle first.
    const eng::Rect control = gm.controller ? gm.controller->reach() : eng::Rect{};
    eng::Rect basket = PlayLayout::BasketRect(gm);
    basket.height += PlayLayout::kAboveBasket;
    eng::Rect cannon{};
    if (gm.cannon) {
        const eng::Vector2 c = PlayLayout::ToPixels(gm.cannon->transform()->position());
        cannon = {c.x - kCannonReach, c.y - kCannonReach, 2 * kCannonReach, 2 * kCannonReach};
    }
    auto clear = [](const eng::Rect& a, const eng::Rect& b) {
        const eng::Rect i = eng::Rect::Intersect(a, b);
        return i.width <= 0 || i.height <= 0;
    };
    std::optional<eng::Vector2> besideControl;
    for (float y : kRows)
        for (float x : kColumns) {
            const eng::Rect r{x - kCardW * 0.5f, y - kCardH * 0.5f, static_cast<float>(kCardW),
                              static_cast<float>(kCardH)};
            if (!ControlLayout::OnScreen(r) || !clear(r, control)) continue;
            if (!besideControl) besideControl = eng::Vector2{x, y};
            if (clear(r, basket) && clear(r, cannon)) return {x, y};
        }
    return besideControl.value_or(eng::Vector2{0, kRows[0]});
}

const std::string& WorldCard::text() const {
    static const std::string none;
    return title ? title->text : none;
}

void WorldCard::Update() {
    if (!showing()) return;
    elapsed_ += eng::Time::deltaTime();
    Pose();
    if (!showing()) gameObject()->SetActive(false);
}

void WorldCard::Pose() {
    // Pops in with a little overshoot, holds, then fades out quadratically.
    const float pop = std::clamp(elapsed_ / kPopSeconds, 0.0f, 1.0f);
    // With calmer motion chosen it only fades, as the popups do.
    const float s = ComfortSettings::ReduceMotion() ? 1.0f : 0.6f + 0.4f * BackOut(pop);
    transform()->localScale = {s, s, 1};
    const float fade = std::clamp((elapsed_ - kPopSeconds - kHoldSeconds) / kFadeSeconds, 0.0f, 1.0f);
    if (panel) panel->alpha = std::min(pop * 2.0f, 1.0f) * (1 - fade * fade);
}
