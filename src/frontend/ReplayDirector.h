#pragma once
// Replay mode of the play scene: plays a recorded attempt back through the real play scene.
// Each shot is fired at its recorded moment with its recorded aim (the preview arc shown from
// the moment the aim was taken), each give-up ends its shot at its moment; nothing the player
// does reaches the game (a blocker over the field, the aiming keys off) and nothing is paid or
// stored (the recorder tells the play scene it is watching). A replay of a level that has
// changed since is not played: the level is shown with "This level has changed since this shot".
// Buttons: watch again, play the level, speed 1x/2x, share the replay's GIF (no reward), save
// the replay file beside the shared GIFs, close (to the lobby).
#include <string>

#include "data/ReplayRecord.h"
#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/core/Object.h"

namespace eng {
class Transform;
class UILabel;
}  // namespace eng

class GameMainManager;
class ReplayRecorder;

class ReplayDirector : public eng::Component {
public:
    static inline eng::InstanceField<ReplayDirector> Instance;  // the current context's

    /// Puts the play scene of `gm` into replay mode for `replay` and builds its interface under
    /// `ui`. `endsRun`: the command line's replay, whose headless run ends when it has played.
    static ReplayDirector* Build(GameMainManager* gm, eng::Transform* ui, const ReplayRecord& replay, bool endsRun);

    // --- set by Build ---
    eng::Ref<GameMainManager> manager;
    eng::Ref<ReplayRecorder> recorder;
    ReplayRecord replay;
    bool endsRun = false;
    /// The level's layout differs from the one the replay was made on (or it is gone).
    bool outdated = false;
    eng::UILabel* status = nullptr;
    eng::UILabel* speedLabel = nullptr;

    // --- run-time ---
    int speed = 1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnClickAgain();
    void OnClickPlayLevel();
    void OnClickSpeed();
    void OnClickShare();
    void OnClickSaveReplay();
    void OnClickClose();

    /// The `replay` block of the state snapshot.
    std::string StateJson() const;
    /// "This level has changed since this shot", in the device's language.
    static std::string OutdatedMessage();
    static std::string SavedMessage(const std::string& file);
    static std::string ClearedMessage(int shots, int points);

private:
    /// Aims and fires what is due (the frame's first fixed step, where a script's shot falls).
    void PlayDue();
    /// Ends flying shots the player gave up (PreUpdate, where the tap was routed).
    void PlayGiveUps();
    bool ReadyToAim() const;
    void ShowAim(const ReplayShot& shot);
    void Fire(const ReplayShot& shot);
    void Finish();
    void SetStatus(const std::string& text);
    /// Moves the buttons off the level's blocks, once the level is built.
    void PlaceButtons();

    std::size_t nextShot_ = 0;
    std::size_t nextGiveUp_ = 0;
    bool finished_ = false;
    bool sharing_ = false;
    bool placed_ = false;
    int hook_ = -1;
    int giveUpHook_ = -1;
    int hintHook_ = -1;
    long lastShotFrame_ = -1;
    std::string lastSaved_;
    int previousLevel_ = 0;
};
