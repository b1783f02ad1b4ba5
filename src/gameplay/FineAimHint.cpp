#include "gameplay/FineAimHint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "data/JsonDataManager.h"
#include "gameplay/AimingHud.h"
#include "gameplay/ControlLayout.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/SolvabilityWorker.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonUtility.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/ui/UILabel.h"
#include "progression/GlobalManager.h"
#include "shell/LocalText.h"
#include "shell/PopupManager.h"

using eng::Input;
using eng::KeyCode;

namespace {

// Each level is checked once per run of the game: the readouts by layout text.
struct CheckedSlot {
    std::map<std::string, SolvabilityReadout> value;
};
std::map<std::string, SolvabilityReadout>& Checked() { return eng::Context::Current().Get<CheckedSlot>().value; }

// `a` - `b` in degrees, wrapped into -180..180.
float Wrapped(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

bool Near(float a, float b) { return std::fabs(a - b) < 0.05f; }

}  // namespace

FineAimHint::FineAimHint() = default;
FineAimHint::~FineAimHint() = default;

float FineAimHint::MissDegrees(const std::vector<AimSpan>& windows, float angle) {
    float best = std::numeric_limits<float>::infinity();
    for (const AimSpan& w : windows) {
        const float lo = std::min(w.from, w.to), hi = std::max(w.from, w.to);
        if (angle >= lo && angle <= hi) return 0;
        best = std::min({best, std::fabs(Wrapped(angle, lo)), std::fabs(Wrapped(angle, hi))});
    }
    return best;
}

float FineAimHint::WidestDegrees(const std::vector<AimSpan>& windows) {
    const float step = SolvabilityReadout::kStepDegrees;
    float widest = 0, atTop = 0, atBottom = 0;
    for (const AimSpan& w : windows) {
        const float width = std::fabs(w.to - w.from) + step;
        widest = std::max(widest, width);
        // A window through ±180 (a wall cannon's straight-sideways aims) comes as two halves.
        if (Near(std::max(w.from, w.to), 180)) atTop = width;
        if (Near(std::min(w.from, w.to), -180)) atBottom = width;
    }
    if (atTop > 0 && atBottom > 0) widest = std::max(widest, atTop + atBottom - step);
    return widest;
}

bool FineAimHint::Narrow(const SolvabilityReadout& r) {
    return r.status == SolvabilityReadout::Status::Clearable && !r.moving && !r.windows.empty() &&
           WidestDegrees(r.windows) < kNarrowDegrees;
}

std::string FineAimHint::Text(bool keyboard) {
    return keyboard ? LocalText("Shift + 방향키: 0.1°", "Shift + arrows: 0.1°")
                    : LocalText("더 멀리 끌수록 더 세밀하게 조준돼요", "Drag farther for finer aim");
}

bool FineAimHint::AlreadyShown() { return eng::PlainPrefs::GetInt(kShownKey, 0) != 0; }

bool FineAimHint::showing() const { return panel && panel->activeSelf(); }

void FineAimHint::OnDestroy() { worker_.reset(); }

void FineAimHint::Update() {
    if (!manager) return;
    WatchInput();
    WatchShots();
    PollWindows();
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
    worker_.reset();
    layout_.clear();
    readout_.reset();
    misses_.clear();
    nearMisses_ = 0;
}

void FineAimHint::Missed(float angle) {
    // The level checker plays levels in this very scene: it never asks itself.
    if (AlreadyShown() || !manager->placeControls) return;
    FollowLevel();
    misses_.push_back(angle);
    if (!readout_) RequestWindows();
    Judge();
}

std::string FineAimHint::LevelLayout() const {
    JsonDataManager* data = manager->context.data();
    const TotalLevelTable* entry = data ? data->TotalMapTable.Find(level_) : nullptr;
    return entry ? eng::JsonUtility::ToJson(entry->mapData) : std::string();
}

void FineAimHint::RequestWindows() {
    if (worker_ || !layout_.empty()) return;
    layout_ = LevelLayout();
    if (layout_.empty()) return;
    if (auto it = Checked().find(layout_); it != Checked().end()) return UseWindows(it->second);
    const std::string program = SolvabilityWorker::FindProgram();
    if (program.empty()) {
        eng::Log::Info("FineAimHint: no level checker here, so no fine-aim hint");
        return;
    }
    worker_ = std::make_unique<SolvabilityWorker>(program, 0.0f);
    worker_->Submit(layout_);
}

void FineAimHint::PollWindows() {
    if (!worker_) return;
    std::optional<SolvabilityReadout> r = worker_->Take();
    if (!r) return;
    worker_.reset();
    if (r->status != SolvabilityReadout::Status::Clearable && r->status != SolvabilityReadout::Status::NotClearable)
        eng::Log::Info("FineAimHint: no windows for level " + std::to_string(level_) + ": " + r->message);
    Checked()[layout_] = *r;
    UseWindows(*r);
}

void FineAimHint::UseWindows(const SolvabilityReadout& readout) {
    FollowLevel();
    readout_ = readout;
    Judge();
}

void FineAimHint::Judge() {
    if (!readout_) return;
    if (Narrow(*readout_))
        for (float a : misses_) {
            const float d = MissDegrees(readout_->windows, a);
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
    const ControllItem* c = manager->controller;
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
