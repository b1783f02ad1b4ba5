#include "gameplay/GameAutomation.h"

#include <cmath>

#include "gameplay/AimRules.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/PlayLayout.h"
#include "gameplay/WorldCard.h"
#include "gameplay/WorldScenery.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonWriter.h"
#include "platform/ui/UICollider.h"

namespace {

// On true, gm and gm->controller are both non-null, which Aim and Shoot rely on. On false, error
// holds the first cause found.
bool ReadyToAim(GameMainManager*& gm, std::string& error) {
    gm = GameMainManager::Instance;
    if (!gm || !gm->controller) {
        error = "the play scene is not running";
        return false;
    }
    if (gm->bClear || gm->bGameOver) {
        error = "the level is over (cleared or failed)";
        return false;
    }
    if (gm->bShot || gm->bReset || !gm->box || !gm->box->enabled()) {
        error = "the ball is not ready to aim (in flight or resetting)";
        return false;
    }
    return true;
}

void Press(ControllItem* c) {
    // The press happens on the pivot, so the first drag step stays inside the dead zone and
    // keeps the previous aim, as a finger placed on the knob would.
    c->controllPoint->transform()->localPosition = c->StartCenter + c->defalutPos;
    eng::Vector3 pivot = c->PivotScreenPoint();
    // The pointer moves before OnPress, so the input state already agrees with the press when the
    // control handles it.
    eng::Input::FeedPointerMove({pivot.x, pivot.y});
    c->OnPress(true);
}

}  // namespace

bool GameAutomation::Aim(float degrees, std::string& error) {
    GameMainManager* gm = nullptr;
    if (!ReadyToAim(gm, error)) return false;
    ControllItem* c = gm->controller.get();
    if (!c->bStart) Press(c);
    const eng::Vector3 start = c->DragStartPos;
    const eng::Vector3 v = AimRules::DragForAngle(c->limitDir, degrees, c->maxControllLength * c->ratioValue, -start.z);
    eng::Input::FeedPointerMove({start.x + v.x, start.y + v.y});
    c->OnDrag({v.x, v.y});
    return true;
}

bool GameAutomation::Shoot(std::string& error) {
    GameMainManager* gm = nullptr;
    if (!ReadyToAim(gm, error)) return false;
    ControllItem* c = gm->controller.get();
    if (!c->bStart) Press(c);
    c->OnPress(false);
    return true;
}

std::string GameAutomation::SnapshotJson(const GameMainManager& gm) {
    eng::JsonWriter w;
    w.BeginObject();
    w.Key("TotalShot").Int(gm.TotalShot);
    w.Key("TotalPoint").Int(gm.TotalPoint);
    w.Key("crashPoint").Int(gm.crashPoint);
    w.Key("bounceCnt").Int(gm.bounceCnt);
    w.Key("targetMax").Int(gm.targetMax);
    w.Key("CrashList").Int(static_cast<std::int64_t>(gm.CrashList.size()));
    w.Key("angle").Float(gm.angle);
    w.Key("TimeCount").Float(gm.TimeCount);
    w.Key("bShot").Bool(gm.bShot);
    w.Key("bReset").Bool(gm.bReset);
    w.Key("bGameOver").Bool(gm.bGameOver);
    w.Key("bClear").Bool(gm.bClear);
    w.Key("bOpenShare").Bool(gm.bOpenShare);
    // Where the layout put things: reference px of the 1280 x 720 view, origin bottom left.
    auto rect = [&w](const char* name, const eng::Rect& centred) {
        const eng::Rect r = PlayLayout::ToBottomLeft(centred);
        w.Key(name);
        w.BeginArray();
        for (float v : {r.x, r.y, r.width, r.height}) w.Float(std::round(v * 10) / 10);
        w.EndArray();
    };
    rect("controlRect", gm.controller ? gm.controller->reach() : eng::Rect{});
    rect("shotTextRect", PlayLayout::ShotTextRect(gm));
    rect("basketRect", PlayLayout::BasketRect(gm));
    w.Key("world").Int(gm.scenery ? gm.scenery->world() : -1);
    w.Key("worldCard").Bool(gm.worldCard && gm.worldCard->showing());
    w.EndObject();
    return w.Take();
}

void GameAutomation::Register() {
    eng::ScriptCommands::Register("aim",
                                  {"aim DEGREES", "n", [](const std::vector<std::string>& args, eng::ScriptHost& host) {
                                       std::string error;
                                       if (!Aim(std::stof(args.at(0)), error))
                                           return eng::ScriptResult::Fail("aim: " + error);
                                       // One frame runs before the command reports success; if
                                       // RunFrame returns false, the script gets Ended instead.
                                       return host.RunFrame() ? eng::ScriptResult::Ok() : eng::ScriptResult::Ended();
                                   }});
    eng::ScriptCommands::Register("shoot", {"shoot", "", [](const std::vector<std::string>&, eng::ScriptHost& host) {
                                                std::string error;
                                                if (!Shoot(error)) return eng::ScriptResult::Fail("shoot: " + error);
                                                return host.RunFrame() ? eng::ScriptResult::Ok()
                                                                       : eng::ScriptResult::Ended();
                                            }});
    eng::StateSnapshot::AddProvider("game", []() -> std::string {
        GameMainManager* gm = GameMainManager::Instance;
        // Instance is looked up on each call, so the provider outlives a play scene and yields an
        // empty string outside one.
        return gm ? SnapshotJson(*gm) : std::string();
    });
}
