#include "SoakBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "MemoryTrend.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/ScriptRunner.h"
#include "platform/app/StateSnapshot.h"

namespace {

// Frames between two looks at a flying ball, and the longest a shot may take (its flight limit
// is 10 s of game time; the reset sequence and the countdown come on top).
constexpr int kWatchFrames = 10;
constexpr int kMaxWatchLooks = 20 * 60 / kWatchFrames;
// Frames from a level's build to its first shot: where levelcheck measured the windows.
constexpr int kReadyFrames = 10;
// Steps without a shot before the bot says it is stuck, and before it gives up.
constexpr long kStuckSteps = 800;
constexpr long kGiveUpSteps = 1600;

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Fmt(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v));
    return b;
}

bool Flag(const nlohmann::json& obj, const char* key) {
    return obj.is_object() && obj.contains(key) && obj[key].is_boolean() && obj[key].get<bool>();
}

int Int(const nlohmann::json& obj, const char* key, int fallback) {
    return obj.is_object() && obj.contains(key) && obj[key].is_number() ? obj[key].get<int>() : fallback;
}

}  // namespace

// --- the report to the supervisor -----------------------------------------------------------

void SoakReport::Line(const std::string& text) {
    std::fputs((text + "\n").c_str(), out_);
    std::fflush(out_);
}
void SoakReport::Shot(int level, AimKind kind, long rssKB, long heapKB) {
    Line("shot " + std::to_string(level) + " " + AimKindName(kind) + " " + std::to_string(rssKB) + " " +
         std::to_string(heapKB));
}
void SoakReport::Cleared(int level) { Line("cleared " + std::to_string(level)); }
void SoakReport::Popup(const std::string& name) { Line("popup " + name); }
void SoakReport::Finding(const std::string& text) {
    std::string one = text;
    std::replace(one.begin(), one.end(), '\n', ' ');
    Line("finding " + one);
}
void SoakReport::Scene(const std::string& name) { Line("scene " + name); }
void SoakReport::Done(long shots) { Line("done " + std::to_string(shots)); }

// --- the bot --------------------------------------------------------------------------------

SoakBot::SoakBot(eng::ScriptHost& host, const AimBook& aims, SoakReport& report, unsigned seed, BotLimits limits)
    : host_(host), aims_(aims), report_(report), rng_(seed), limits_(limits) {}

double SoakBot::Elapsed() const { return Now() - startSeconds_; }

bool SoakBot::OutOfBudget() const {
    return ended_ || shots_ >= limits_.shots || (limits_.seconds > 0 && Elapsed() >= limits_.seconds);
}

void SoakBot::Run() {
    startSeconds_ = Now();
    Frames(1);
    while (!OutOfBudget()) Step();
    report_.Done(shots_);
}

bool SoakBot::Do(const std::string& line) {
    if (ended_) return false;
    eng::ScriptRunner parsed;
    std::string error;
    if (!parsed.Load("soak", line, error) || parsed.lines().size() != 1) {
        report_.Finding("the bot's own command was refused: " + error);
        ended_ = true;
        return false;
    }
    const eng::ScriptLine& l = parsed.lines().front();
    const eng::ScriptCommand* command = eng::ScriptCommands::Find(l.command);
    host_.SetReadAfterCommand(eng::FrameRead::No);
    eng::ScriptResult r = command->run(l.args, host_);
    if (r.kind == eng::ScriptResult::Kind::RunEnded) {
        ended_ = true;
        return false;
    }
    lastError_ = r.message;
    return r.kind == eng::ScriptResult::Kind::Done;
}

bool SoakBot::ClickAny(const std::vector<std::string>& names) {
    for (const std::string& n : names)
        if (Do("click " + n)) return true;
    return false;
}

const nlohmann::json& SoakBot::Look() {
    state_ = nlohmann::json::parse(eng::StateSnapshot::Build(), nullptr, false);
    if (state_.is_discarded() || !state_.is_object()) {
        report_.Finding("the state snapshot is not a JSON object");
        state_ = nlohmann::json::object();
        return state_;
    }
    for (const std::string& f : watch_.Check(state_)) report_.Finding(f);
    std::vector<std::string> popups;
    if (state_.contains("popups") && state_["popups"].is_array())
        for (const auto& p : state_["popups"])
            if (p.is_string()) popups.push_back(p.get<std::string>());
    for (const std::string& p : popups)
        if (std::find(lastPopups_.begin(), lastPopups_.end(), p) == lastPopups_.end()) report_.Popup(p);
    lastPopups_ = popups;
    NoteOutcome();
    return state_;
}

void SoakBot::NoteOutcome() {
    // Seen here, not in the play scene's step: the popups of the end of a level come first.
    const nlohmann::json g = state_.value("game", nlohmann::json());
    const bool cleared = Flag(g, "bClear"), failed = Flag(g, "bGameOver");
    if (cleared && !outcomeNoted_) {
        report_.Cleared(Int(state_.value("progress", nlohmann::json::object()), "SelectLevel", -1));
        failsOnLevel_ = 0;
    }
    if (failed && !outcomeNoted_) ++failsOnLevel_;
    if (cleared || failed) outcomeNoted_ = true;
    else if (g.is_object()) outcomeNoted_ = false;
}

void SoakBot::Step() {
    Look();
    const std::string scene = state_.value("scene", "");
    const nlohmann::json ads = state_.value("ads", nlohmann::json::object());
    if (ads.is_object() && ads.contains("showing") && ads["showing"].is_string()) OnAd();
    else if (!lastPopups_.empty()) OnPopup(lastPopups_.front());
    else if (scene == "Title") OnTitle();
    else if (scene == "Lobby") OnLobby();
    else if (scene == "Game") OnGame();
    else if (scene == "Skin") OnSkin();
    else Frames(5);
    if (scene != "Skin") skinSteps_ = 0;
    if (scene != lastScene_) report_.Scene(scene), lastScene_ = scene;
    if (++stepsSinceShot_ > kStuckSteps) OnStuck();
}

void SoakBot::OnStuck() {
    if (stepsSinceShot_ == kStuckSteps + 1)
        report_.Finding("no shot for " + std::to_string(kStuckSteps) + " steps: scene " + state_.value("scene", "?") +
                        ", popups " + state_.value("popups", nlohmann::json::array()).dump() +
                        ", last refusal: " + lastError_);
    Do("key Escape");
    if (stepsSinceShot_ > kGiveUpSteps) ended_ = true;
}

// --- the platform services ------------------------------------------------------------------

void SoakBot::OnAd() {
    const bool sub = state_["ads"]["showing"] == "sub";
    std::vector<std::string> ways = {"ads finish", "ads finish", "ads finish", "ads close", "click AdCloseButton"};
    if (sub) ways.insert(ways.end(), {"ads skip", "ads fail"});
    if (!Do(ways[static_cast<std::size_t>(Pick(static_cast<int>(ways.size())))])) Frames(5);
}

// --- the front end --------------------------------------------------------------------------

void SoakBot::OnTitle() {
    const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
    bool done = false;
    if (r < 0.55) done = Do("click LobbyButton");
    else if (r < 0.73) done = freshLevel_ = Do("click StartButton");
    else if (r < 0.90) done = Do("click SkinButton");
    else if (r < 0.97) done = Do("click SettingButton");
    else done = Do("key Escape");  // the quit confirmation; the bot always stays
    if (!done) Frames(5);
}

int SoakBot::NextUnclearedLevel() {
    for (const auto& [level, s] : watch_.levelStates())
        if (s != 2 && aims_.Has(level)) return level;
    const std::vector<int> all = aims_.Levels();
    return all[static_cast<std::size_t>(Pick(static_cast<int>(all.size())))];
}

void SoakBot::OnLobby() {
    if (Chance(0.08)) {
        if (!Do("click HomeButton")) Frames(5);
        return;
    }
    int level = NextUnclearedLevel();
    if (Chance(0.2)) {
        // Now and then a level played before, or one still locked (a tap that does nothing).
        std::vector<int> reached;
        for (const auto& [n, s] : watch_.levelStates())
            if (s != 1 || Chance(0.05)) reached.push_back(n);
        if (!reached.empty()) level = reached[static_cast<std::size_t>(Pick(static_cast<int>(reached.size())))];
    }
    if (!Do("click Level_" + std::to_string(level))) {
        Frames(5);
        return;
    }
    freshLevel_ = Do("click StartButton");
    if (!freshLevel_) Frames(5);
}

void SoakBot::OnSettings() {
    const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
    static const std::vector<std::string> toggles = {"BGMButton", "EffectButton", "HapticButton",
                                                     "ShareStatisticsButton"};
    bool done;
    if (r < 0.45) done = Do("click " + toggles[static_cast<std::size_t>(Pick(4))]);
    else if (r < 0.5) done = Do("click WebButton");
    else if (r < 0.85) done = Do("click CloseButton");
    else done = Do("key Escape");
    if (!done) Frames(5);
}

void SoakBot::OnSkin() {
    if (skinSteps_++ == 0) {
        Frames(1);  // the buttons are bound when the scene starts
        skinBudget_ = 3 + Pick(8);
    }
    const nlohmann::json sk = state_.value("skin", nlohmann::json::object());
    if (skinSteps_ > skinBudget_ && !Flag(sk, "drawing")) {
        if (!Do("click HomeButton")) Frames(10);
        return;
    }
    if (Flag(sk, "drawing")) {
        // A draw plays for about six seconds, then a tap on the machine takes the capsule.
        if (!Chance(0.3) || !Do("click Machine")) Frames(30);
        return;
    }
    const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
    bool done = false;
    if (r < 0.15) done = Do(Chance(0.5) ? "click PrevButton" : "click NextButton");
    else if (r < 0.27) done = Do(Chance(0.5) ? "click PrevSkinButton" : "click NextSkinButton");
    else if (r < 0.5 && sk.contains("items") && sk["items"].is_array() && !sk["items"].empty()) {
        const auto& items = sk["items"];
        done = Do("click " + items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))].value("name", "?"));
    } else if (r < 0.72) {
        if (Flag(sk, "buyEnabled")) {
            watch_.AllowSpend(Int(sk, "price", 0));
            done = Do("click BuyButton");
            Look();  // the price leaves the balance with the click: checked against the purchase
        } else if (Chance(0.4)) {
            done = Do("give gold 1000");  // automation only: a draw the bot can pay for
        } else {
            done = Do("click BuyButtonBlocked");
        }
    } else if (r < 0.9) done = Do("click BuyAdsButton");
    else done = Do("click Machine");
    if (!done) Frames(5);
}

// --- popups ---------------------------------------------------------------------------------

namespace {

struct Way {
    const char* name;
    int weight;
};

// The ways out of each popup the bot knows, with how often each is taken first; the others
// follow in a random order when the first is not on screen yet.
const std::vector<Way>* WaysOut(const std::string& popup) {
    static const std::vector<Way> sub = {{"OkButton", 4}, {"AdsButton", 3}, {"CloseButton", 3}, {"Back", 2}};
    static const std::vector<Way> quit = {{"CloseButton", 1}};
    static const std::vector<Way> clear = {{"NextButton", 12},
                                           {"RetryButton", 3},
                                           {"LobbyButton", 3},
                                           {"AdsButton", 2},
                                           {"Back", 1}};
    static const std::vector<Way> fail = {{"RetryButton", 7}, {"AdsButton", 3}, {"Back", 1}};
    static const std::vector<Way> pause = {{"BackButton", 6},
                                           {"RetryButton", 2},
                                           {"LobbyButton", 1},
                                           {"HomeButton", 1},
                                           {"Back", 1}};
    static const std::vector<Way> review = {{"1", 1}, {"2", 1},          {"3", 1},   {"4", 1},
                                            {"5", 2}, {"NextButton", 3}, {"Back", 1}};
    static const std::vector<Way> other = {{"CloseButton", 3},
                                           {"NextButton", 2},
                                           {"OkButton", 2},
                                           {"BackButton", 1},
                                           {"Back", 1}};
    if (popup == "SubRewardPopup") return &sub;
    if (popup == "QuitPopup") return &quit;
    if (popup == "ClearPopup") return &clear;
    if (popup == "FailPopup") return &fail;
    if (popup == "PausePopup") return &pause;
    if (popup == "ReviewPopup") return &review;
    return &other;
}

bool StartsLevel(const std::string& popup, const std::string& click) {
    return (popup == "ClearPopup" && click == "NextButton") || click == "RetryButton";
}

}  // namespace

void SoakBot::OnPopup(const std::string& top) {
    if (top == "CookieRewardPopup") return OnCookieReward();
    if (top == "SettingPopup") return OnSettings();
    const std::vector<Way>& ways = *WaysOut(top);
    int total = 0;
    for (const Way& w : ways) total += w.weight;
    int pick = Pick(total);
    std::size_t first = 0;
    while (pick >= ways[first].weight) pick -= ways[first++].weight;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < ways.size(); ++i)
        if (i != first) order.push_back(ways[i].name);
    Shuffle(order);
    order.insert(order.begin(), ways[first].name);
    for (const std::string& name : order)
        if (Do("click " + name)) {
            if (StartsLevel(top, name)) freshLevel_ = true;
            return;
        }
    // Nothing to tap yet (buttons that show after a delay, a count-up): let time pass, and now
    // and then try the back key, as an impatient player would.
    if (Chance(0.1)) Do("key Escape");
    else Frames(10);
}

void SoakBot::OnCookieReward() {
    const nlohmann::json cr = state_.value("cookieReward", nlohmann::json::object());
    if (Flag(cr, "revealShown")) {
        if (!Do("click BestItemBack")) Frames(10);
        return;
    }
    if (Int(cr, "chancesLeft", 0) > 0) {
        std::vector<int> closed;
        for (int i = 0; i < 9; ++i) closed.push_back(i);
        if (cr.contains("opened") && cr["opened"].is_array())
            for (const auto& o : cr["opened"])
                if (o.is_number()) closed.erase(std::remove(closed.begin(), closed.end(), o.get<int>()), closed.end());
        if (!closed.empty() &&
            Do("click Cookie_" +
               std::to_string(closed[static_cast<std::size_t>(Pick(static_cast<int>(closed.size())))])))
            return;
    }
    std::vector<std::string> ways = {"AdsButton", "CloseButton", "NextButton", "Back"};
    Shuffle(ways);
    if (!ClickAny(ways)) Frames(15);
}

// --- the play scene -------------------------------------------------------------------------

AimKind SoakBot::ChooseAim(int level, int shotInAttempt) {
    if (shotInAttempt < plannedMisses_) return Chance(0.5) ? AimKind::Near : AimKind::Wild;
    const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
    return r < 0.9 ? AimKind::Clear : r < 0.95 ? AimKind::Near : AimKind::Wild;
}

void SoakBot::OnGame() {
    const nlohmann::json g = state_.value("game", nlohmann::json());
    const nlohmann::json p = state_.value("progress", nlohmann::json::object());
    if (!g.is_object()) {
        Frames(5);  // the scene is still starting
        return;
    }
    const int level = Int(p, "SelectLevel", 0);
    const int totalShot = Int(g, "TotalShot", 0);
    if (Flag(g, "bClear") || Flag(g, "bGameOver")) {
        attemptOver_ = true;
        // The plain banner, until the end-of-level popups take its place; while the goal
        // sequence runs there is nothing to tap.
        if (Do("click ResultBanner")) freshLevel_ = true;
        else Frames(10);
        return;
    }
    if (Flag(g, "bShot") || Flag(g, "bReset")) {
        Frames(kWatchFrames);
        return;
    }
    if (attemptLevel_ != level || (totalShot == 0 && attemptShots_ > 0) || attemptOver_) {
        // A new attempt: how many misses before the bot aims to clear. A level that failed
        // goes straight for the clear (a moving level only clears with its first shot).
        attemptLevel_ = level;
        attemptOver_ = false;
        clearAttempts_ = 0;
        static const int misses[] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 5, 10};
        plannedMisses_ = failsOnLevel_ > 0 ? 0 : misses[Pick(20)];
        // Collected cookies rarely reach three on clearing shots: now and then the bot sets
        // them up (automation only), so the fortune cookie popup takes its place in the chain.
        if (Chance(0.08)) Do("give cookies 3");
        if (aims_.Moving(level) && plannedMisses_ > 0 && Chance(0.5)) plannedMisses_ = 0;
    }
    attemptShots_ = totalShot;
    if (!freshLevel_) {
        const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
        if (r < 0.03) {
            Do("click PauseButton");
            return;
        }
        if (r < 0.04) {
            Do("key Escape");
            return;
        }
    }
    PlayShot(level);
}

void SoakBot::PlayShot(int level) {
    const int totalShot = Int(state_["game"], "TotalShot", 0);
    const AimKind kind = ChooseAim(level, totalShot);
    const float angle = aims_.Aim(level, kind, clearAttempts_, rng_);
    if (kind == AimKind::Clear) ++clearAttempts_;
    if (freshLevel_) {
        Frames(kReadyFrames);
        freshLevel_ = false;
    } else if (Chance(0.3)) {
        // A finger that wanders before it settles.
        Do("aim " + Fmt(aims_.Aim(level, AimKind::Wild, 0, rng_)));
    }
    if (!Do("aim " + Fmt(angle)) || !Do("shoot")) {
        Frames(2);  // not ready after all (the tutorial hand, a popup on its way)
        return;
    }
    ++shots_;
    stepsSinceShot_ = 0;
    report_.Shot(level, kind, MemoryTrend::SelfRssKB(), MemoryTrend::HeapInUseKB());
    WatchShot(level);
}

void SoakBot::WatchShot(int level) {
    for (int look = 0; look < kMaxWatchLooks; ++look) {
        if (!Frames(kWatchFrames)) return;
        Look();
        const nlohmann::json g = state_.value("game", nlohmann::json());
        if (!g.is_object() || !lastPopups_.empty()) return;
        if (state_.contains("ads") && state_["ads"].is_object() &&
            state_["ads"].value("showing", nlohmann::json()).is_string())
            return;
        if (Flag(g, "bClear") || Flag(g, "bGameOver")) return;
        if (!Flag(g, "bShot") && !Flag(g, "bReset")) return;
        // Now and then the player gives the shot up, or pauses mid-flight.
        if (Flag(g, "bShot") && !Flag(g, "bReset")) {
            if (Chance(0.01)) Do("click ResetChanceButton");
            else if (Chance(0.005)) Do("click PauseButton");
        }
    }
    report_.Finding("the shot on level " + std::to_string(level) + " did not end within 20 s");
}
