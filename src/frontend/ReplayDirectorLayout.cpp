#include "frontend/ReplayDirectorLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "frontend/ReplayDirector.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "shell/LocalText.h"
#include "shell/UiFactory.h"

using eng::Vector3;

namespace {

// Reference pixels of the 1280 x 720 view, origin in its middle.
constexpr int kPanelDepth = 10;  // above the head-up display's panel
constexpr Vector3 kBannerPos{0, 312, 0};
constexpr int kBannerW = 300, kBannerH = 72;
constexpr Vector3 kStatusPos{0, 252, 0};
constexpr float kColumnX = 548, kColumnTop = 170, kColumnStep = 84;
constexpr int kPillW = 168, kPillH = 68;
constexpr Vector3 kClosePos{588, 304, 0};
constexpr int kCloseSize = 76;
// The status line's band at the largest text size, and the room kept around what the pills
// stay clear of.
constexpr float kStatusHalfW = 450, kStatusHalfH = 22;
constexpr float kGap = 8;
// How far the pills' centres may go: under the close button down to the bottom edge for a
// column; under the status line or along the bottom for a row (a row's pills 16 px apart).
constexpr float kColumnHighest = kClosePos.y - kCloseSize * 0.5f - kGap - kPillH * 0.5f;
constexpr float kColumnLowest = -ControlLayout::kHalfHeight + ControlLayout::kEdgeMargin + kPillH * 0.5f +
                                kColumnStep * 4;
constexpr float kRowStep = kPillW + 16;
constexpr float kRowHighest = kStatusPos.y - kStatusHalfH - kGap - kPillH * 0.5f;
constexpr float kRowLowest = -ControlLayout::kHalfHeight + ControlLayout::kEdgeMargin + kPillH * 0.5f;
constexpr float kRowSlide = 120;  // how far a row looks up or down from its edge
constexpr float kRowShiftMax = ControlLayout::kHalfWidth - ControlLayout::kEdgeMargin - kRowStep * 2 - kPillW * 0.5f;

using Pills = ReplayDirectorLayout::Pills;

eng::Rect PillAt(float x, float y) { return {x - kPillW * 0.5f, y - kPillH * 0.5f, kPillW, kPillH}; }

Pills Column(float x, float top) {
    Pills p;
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = PillAt(x, top - kColumnStep * static_cast<float>(i));
    return p;
}

Pills Row(float centreX, float y) {
    Pills p;
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = PillAt(centreX + kRowStep * (static_cast<float>(i) - 2), y);
    return p;
}

// Offsets from a start, nearest first, inside [low, high], one grid cell apart.
std::vector<float> Nearest(float start, float low, float high) {
    std::vector<float> out;
    for (float v = low; v <= high + 0.01f; v += ControlLayout::kCell) out.push_back(v);
    out.push_back(start);
    std::stable_sort(out.begin(), out.end(),
                     [start](float a, float b) { return std::abs(a - start) < std::abs(b - start); });
    return out;
}

// The spots in the order they are preferred.
std::vector<Pills> Candidates() {
    std::vector<Pills> out;
    for (float x : {kColumnX, -kColumnX})
        for (float top : Nearest(kColumnTop, kColumnLowest, kColumnHighest)) out.push_back(Column(x, top));
    for (auto [edge, low, high] : {std::array<float, 3>{kRowHighest, kRowHighest - kRowSlide, kRowHighest},
                                   std::array<float, 3>{kRowLowest, kRowLowest, kRowLowest + kRowSlide}})
        for (float y : Nearest(edge, low, high))
            for (float x : Nearest(0, -kRowShiftMax, kRowShiftMax)) out.push_back(Row(x, y));
    return out;
}

int Covered(const Pills& pills, const std::vector<ControlLayout::Shape>& shapes) {
    int n = 0;
    for (const auto& s : shapes)
        for (const eng::Rect& r : pills)
            if (ControlLayout::Overlaps(r, s)) ++n;
    return n;
}

void OnClick(eng::UIButton* button, ReplayDirector* d, void (ReplayDirector::*handler)(), const char* name) {
    eng::Ref<ReplayDirector> self(d);
    eng::EventDelegate::Add(
        button->onClick,
        [self, handler] {
            if (ReplayDirector* r = self.get()) (r->*handler)();
        },
        name);
}

// Built in the column at the right edge; Place moves them where the level leaves room.
eng::UIButton* ColumnPill(eng::Transform* t, const char* name, const char* face, const char* icon, int row,
                          const std::string& caption) {
    const Vector3 at{kColumnX, kColumnTop - kColumnStep * static_cast<float>(row), 0};
    return UiFactory::Pill(name, t, face, at, kPillW, kPillH, icon, caption, 4);
}

}  // namespace

void ReplayDirectorLayout::Build(ReplayDirector* d, eng::Transform* t) {
    d->gameObject()->AddComponent<eng::UIPanel>()->depth = kPanelDepth;

    // Nothing the player taps reaches the field: the aiming control, the pause and give-up
    // buttons lie under this.
    eng::UISprite* blocker = UiFactory::Sprite("ReplayBlocker", t, "ui_white", {}, 0, 2600, 1500);
    blocker->color = {1, 1, 1, 0};
    blocker->gameObject()->AddComponent<eng::UICollider>();

    eng::UISprite* banner = UiFactory::Sprite("ReplayBanner", t, "btn_pill_violet", kBannerPos, 2, kBannerW, kBannerH);
    UiFactory::Sprite("Icon", banner->transform(), "icon_play", {-100, 3, 0}, 3, 40, 40);
    UiFactory::Caption("ReplayTitle", banner->transform(), LocalText("다시 보기", "Replay"), {18, 4, 0}, 32, 4, 190);
    // Ink on the sky: a white caption is lost against the light background.
    d->status = UiFactory::Label("ReplayStatus", t, "", kStatusPos, 26, UiFactory::Ink(), 4, 900);

    OnClick(UiFactory::Round("CloseButton", t, "btn_round_pink", "icon_close", kClosePos, kCloseSize, 4), d,
            &ReplayDirector::OnClickClose, "ReplayDirector.Close");
    OnClick(ColumnPill(t, "ReplayAgainButton", "btn_pill_blue", "icon_retry", 0, LocalText("다시", "Again")), d,
            &ReplayDirector::OnClickAgain, "ReplayDirector.Again");
    eng::UIButton* speed = ColumnPill(t, "SpeedButton", "btn_pill_yellow", "icon_skip", 1, "1\xC3\x97");
    // The caption the pill made ("Label"): it shows the speed.
    if (eng::Transform* label = speed->transform()->Find("Label"))
        d->speedLabel = label->gameObject()->GetComponent<eng::UILabel>();
    OnClick(speed, d, &ReplayDirector::OnClickSpeed, "ReplayDirector.Speed");
    OnClick(ColumnPill(t, "ShareButton", "btn_pill_green", "icon_share", 2, LocalText("공유", "Share")), d,
            &ReplayDirector::OnClickShare, "ReplayDirector.Share");
    OnClick(ColumnPill(t, "SaveReplayButton", "btn_pill_orange", "icon_check", 3, LocalText("저장", "Save")), d,
            &ReplayDirector::OnClickSaveReplay, "ReplayDirector.Save");
    OnClick(ColumnPill(t, "PlayLevelButton", "btn_pill_pink", "icon_play", 4, LocalText("플레이", "Play")), d,
            &ReplayDirector::OnClickPlayLevel, "ReplayDirector.Play");
}

std::vector<ControlLayout::Shape> ReplayDirectorLayout::OwnShapes() {
    using Shape = ControlLayout::Shape;
    const float half = kCloseSize * 0.5f + kGap;
    return {
        Shape::Box({kBannerPos.x - kBannerW * 0.5f - kGap, kBannerPos.y - kBannerH * 0.5f - kGap, kBannerW + 2 * kGap,
                    kBannerH + 2 * kGap},
                   false),
        Shape::Box({-kStatusHalfW, kStatusPos.y - kStatusHalfH - kGap, 2 * kStatusHalfW, 2 * (kStatusHalfH + kGap)},
                   false),
        Shape::Box({kClosePos.x - half, kClosePos.y - half, 2 * half, 2 * half}, false),
    };
}

Pills ReplayDirectorLayout::Arrange(const ControlLayout::Level& level) {
    std::vector<ControlLayout::Shape> shapes = level.obstacles;
    for (auto& s : OwnShapes()) shapes.push_back(std::move(s));
    const std::vector<Pills> candidates = Candidates();
    const Pills* best = &candidates.front();
    int fewest = -1;
    for (const Pills& c : candidates) {
        const int n = Covered(c, shapes);
        if (n == 0) return c;
        if (fewest < 0 || n < fewest) fewest = n, best = &c;
    }
    return *best;
}

void ReplayDirectorLayout::Place(eng::Transform* parent, const ControlLayout::Level& level) {
    const Pills pills = Arrange(level);
    for (std::size_t i = 0; i < pills.size(); ++i)
        if (eng::Transform* pill = parent->Find(kPillNames[i]))
            pill->localPosition = {pills[i].center().x, pills[i].center().y, 0};
}
