#include "gameplay/FineAimHint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/JsonDataManager.h"
#include "gameplay/AimingHud.h"
#include "gameplay/ControlLayout.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/ReplayRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/ui/UILabel.h"
#include "progression/GlobalManager.h"
#include "shell/LocalText.h"
#include "shell/PopupManager.h"

using eng::Input;
using eng::KeyCode;

namespace {

// `a` - `b` in degrees, wrapped into -180..180.
float Wrapped(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

float FineAimHint::MissDegrees(const std::vector<LevelWindowInfo::Span>& windows, float angle) {
    float best = std::numeric_limits<float>::infinity();
    for (const LevelWindowInfo::Span& w : windows) {
        const float lo = std::min(w.from, w.to), hi = std::max(w.from, w.to);
        if (angle >= lo && angle <= hi) return 0;
        best = std::min({best, std::fabs(Wrapped(angle, lo)), std::fabs(Wrapped(angle, hi))});
    }
    return best;
}

bool FineAimHint::Narrow(const LevelWindowInfo& w) {
    return !w.moving && !w.windows.empty() && w.widest < kNarrowDegrees;
}

std::string FineAimHint::Text(bool keyboard) {
    return keyboard ? LocalText("Shift + 방향키: 0.1°", "Shift + arrows: 0.1°")
                    : LocalText("더 멀리 끌수록 더 세밀하게 조준돼요", "Drag farther for finer aim");
}

bool FineAimHint::AlreadyShown() { return eng::PlainPrefs::GetInt(kShownKey, 0) != 0; }

bool FineAimHint::showing() const { return panel && panel->activeSelf(); }

void FineAimHint::Update() {
    if (!manager) return;
    FollowLevel();
    WatchInput();
    WatchShots();
    if (pending_ && AimingHud::Aiming(*manager)) {
        PopupManager* popups = manager->context.popupStack();
        if (!popups || popups->OpenPopupNames().empty()) Show();
    }
}

void FineAimHint::WatchInput() {
    // The last way the player aimed decides which hint helps.
    for (KeyCode k : {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down})
        if (Input::GetKeyDown(k)) keyboard_ = true;
    if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) keyboard_ = false;
    if (showing() && label) {
        const std::string text = Text(keyboard_);
        if (label->text != text) label->text = text;
    }
}

void FineAimHint::WatchShots() {
    if (!shotOpen_) {
        if (manager->bShot && !manager->bClear && !manager->bGameOver) {
            shotOpen_ = true;
            shotAngle_ = manager->angle;
            Hide();
        }
        return;
    }
    if (manager->bShot && !manager->bClear && !manager->bGameOver) return;
    shotOpen_ = false;
    if (!manager->bClear) Missed(shotAngle_);
}

void FineAimHint::FollowLevel() {
    const GlobalManager* progress = manager->context.progress();
    const int level = progress ? progress->SelectLevel : -1;
    if (level == level_) return;
    level_ = level;
    // What was earned on another level is that level's: a hint left waiting under its fail
    // popup does not follow a skip to the next one.
    pending_ = false;
    Hide();
    lookedUp_ = false;
    windows_.reset();
    misses_.clear();
    nearMisses_ = 0;
}

void FineAimHint::Missed(float angle) {
    // The level checker plays levels in this very scene: no hint there. A replay's misses are
    // not the player's aim now, and the hint shown there would be spent without help.
    if (AlreadyShown() || !manager->placeControls || (manager->recorder && manager->recorder->Watching())) return;
    FollowLevel();
    misses_.push_back(angle);
    LookUpWindows();
    Judge();
}

void FineAimHint::LookUpWindows() {
    if (lookedUp_ || windows_) return;
    lookedUp_ = true;
    JsonDataManager* data = manager->context.data();
    const TotalLevelTable* entry = data ? data->TotalMapTable.Find(level_) : nullptr;
    if (!entry) return;
    if (const LevelWindowInfo* found = data->LevelWindows().Find(level_, entry->mapData)) windows_ = *found;
}

void FineAimHint::UseWindows(const LevelWindowInfo& windows) {
    FollowLevel();
    windows_ = windows;
    Judge();
}

void FineAimHint::Judge() {
    if (!windows_) return;
    if (Narrow(*windows_))
        for (float a : misses_) {
            const float d = MissDegrees(windows_->windows, a);
            if (d > 0 && d < kNearMissDegrees) ++nearMisses_;
        }
    misses_.clear();
    if (nearMisses_ >= kNearMissesForHint && !AlreadyShown()) pending_ = true;
}

void FineAimHint::Show() {
    pending_ = false;
    if (!panel || !label) return;
    // Stored first: a hint that was on screen once never comes back, whatever happens next.
    eng::PlainPrefs::SetInt(kShownKey, 1);
    label->text = Text(keyboard_);
    const ControllItem* c = manager->controller.get();
    const eng::Rect reach = c ? c->reach() : eng::Rect{};
    // The pill is a little larger than its label, and keeps off the screen's edge.
    const float hw = label->width * 0.5f + kPillPad + kEdge, hh = label->height * 0.5f + kPillPad + kEdge;
    float y = reach.yMax() + kAboveControl + hh;
    if (y > ControlLayout::kHalfHeight - hh) y = reach.y - kAboveControl - hh;
    const float x = std::clamp(reach.center().x, -ControlLayout::kHalfWidth + hw, ControlLayout::kHalfWidth - hw);
    y = std::clamp(y, -ControlLayout::kHalfHeight + hh, ControlLayout::kHalfHeight - hh);
    panel->transform()->localPosition = {x, y, 0};
    panel->SetActive(true);
}

void FineAimHint::Hide() {
    if (showing()) panel->SetActive(false);
}
