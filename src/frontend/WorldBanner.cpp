#include "frontend/WorldBanner.h"

#include <algorithm>

#include "data/JsonDataManager.h"
#include "frontend/LevelItem.h"
#include "frontend/WorldBadge.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/storage/JsonWriter.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "shell/LocalText.h"
#include "shell/UiFactory.h"

namespace {
bool Korean() { return eng::Device::Language() == "ko"; }
}  // namespace

void WorldBanner::SetLevels(const std::vector<LevelItem*>& levels) {
    const JsonDataManager* data = JsonDataManager::Instance();
    for (int id : data->worlds.Shown(data->TotalMapTable)) {
        const WorldInfo* w = data->worlds.Find(id);
        if (w && w->first < static_cast<int>(levels.size()) && levels[static_cast<size_t>(w->first)])
            WorldBadge::Attach(*levels[static_cast<size_t>(w->first)], *w);
    }
    LateUpdate();
}

int WorldBanner::WorldInWindow(const JsonDataManager& data, float top, float bottom, float cellHeight, int perRow) {
    int best = -1;
    float bestSeen = 0;
    for (int id : data.worlds.Shown(data.TotalMapTable)) {
        const WorldInfo* w = data.worlds.Find(id);
        const int present = data.worlds.LevelsPresent(id, data.TotalMapTable);
        const int firstRow = w->first / perRow, lastRow = (w->first + present - 1) / perRow;
        // The world's rows span from the top of its first row to the bottom of its last.
        const float rowsTop = -(firstRow - 0.5f) * cellHeight, rowsBottom = -(lastRow + 0.5f) * cellHeight;
        const float seen = std::min(top, rowsTop) - std::max(bottom, rowsBottom);
        if (seen > bestSeen + 0.5f) {
            best = id;
            bestSeen = seen;
        }
    }
    return best;
}

void WorldBanner::LateUpdate() {
    const JsonDataManager* data = JsonDataManager::Instance();
    if (!view || !grid || !data) return;
    // The window in the grid's own units: the first row's centre at 0, rows going down.
    const eng::Rect clip = view->localClipRect();
    const float gridY = eng::Vector3(grid->transform()->localPosition).y;
    const int world = WorldInWindow(*data, clip.yMax() - gridY, clip.y - gridY, grid->cellHeight, perRow);
    if (world != shown_) Show(world);
}

void WorldBanner::Show(int world) {
    // A change of world as the grid scrolls pops the banner; the first one it shows does not.
    if (shown_ >= 0 && world >= 0) UiFactory::Replay(pop);
    shown_ = world;
    const JsonDataManager* data = JsonDataManager::Instance();
    const WorldInfo* w = data ? data->worlds.Find(world) : nullptr;
    // The banner keeps running while it names nothing, so it comes back with the next world.
    if (content) content->SetActive(w != nullptr);
    if (!w) return;
    const int present = data->worlds.LevelsPresent(world, data->TotalMapTable);
    UiFactory::SetCaption(
        title, eng::Cat(LocalText("월드 ", "World "), w->id + 1, " · ", WorldTable::Name(*w, Korean()), "   ",
                        w->first + 1, "–", w->first + present));
    if (body) body->color = eng::Color::FromHex(w->color.c_str());
    if (badge) badge->spriteName = w->badge;
}

std::string WorldBanner::StateFields() const {
    const JsonDataManager* data = JsonDataManager::Instance();
    eng::JsonWriter out;
    out.BeginArray();
    if (data)
        for (int id : data->worlds.Shown(data->TotalMapTable)) {
            const WorldInfo* w = data->worlds.Find(id);
            out.BeginObject();
            out.Key("name").String(WorldTable::Name(*w, Korean()));
            out.Key("first").Int(w->first);
            out.Key("count").Int(data->worlds.LevelsPresent(id, data->TotalMapTable));
            out.EndObject();
        }
    out.EndArray();
    return eng::Cat("\"worlds\":", out.Take(), ",\"worldInView\":", shown_ < 0 ? -1 : shown_);
}
