#pragma once
// The home screen "Title": starts the title music, loads the saved game, shows the level a
// quick start would play and leads to the play scene, the lobby, the skin scene and the
// settings popup. It also starts the GIF share service and owns the share's gold reward.
#include "platform/core/Component.h"
#include "platform/core/Context.h"

namespace eng {
class MeshRenderer;
class UIButton;
}  // namespace eng

class LevelItem;
class PanelBase;
class QuitPopup;
class SettingPopup;
class ToastMessage;

class GlobalManager;

class TitleManager : public eng::Component {
public:
    static constexpr const char* kSceneName = "Title";
    static constexpr int kShareGold = 200;

    /// The manager of the title scene while it is loaded (null otherwise).
    static inline eng::InstanceField<TitleManager> Instance;  // the current context's

    // --- set in the scene ---
    eng::Ref<LevelItem> NextLevel;
    eng::Ref<eng::UIButton> startBtn;
    eng::Ref<eng::UIButton> skinBtn;
    eng::Ref<eng::UIButton> lobbyBtn;
    eng::Ref<eng::UIButton> settingBtn;
    // --- run-time ---
    int quickStartLevel = 0;
    // --- set in the scene ---
    eng::Ref<SettingPopup> setting;
    eng::Ref<eng::MeshRenderer> bg;
    /// Asked by the back key when no popup is open.
    eng::Ref<QuitPopup> quitPopup;
    /// Tells the player what a tap cannot do yet ("coming soon").
    eng::Ref<ToastMessage> toast;

    /// The start-up, as soon as the scene is built (so a tap in its first frame already works).
    void Awake() override;
    /// The back key's action on this screen.
    void Start() override;
    void OnDestroy() override;

    /// Quick start: plays quickStartLevel.
    void OnClickStart();
    void OnClickLobby();
    /// The skin scene, or a "coming soon" note while the game has none.
    void OnClickSkin();
    void OnClickSetting();
    /// The back key with no popup open: asks whether to quit.
    void OnClickEscape();

    /// Connects the share service's completed-sharing event to GetGold and starts the service.
    void InitShareService();
    /// The share reward: 200 gold, stored at once; the play scene shows it when it runs.
    void GetGold();

    /// The state snapshot's "title" block.
    std::string StateJson() const;

private:
    /// Buttons, music, saved game, quick-start level, background, share service.
    void StartUp();
    void BindButtons();
    void ShowBackground();
    void OpenPopup(PanelBase* popup);

private:
    /// The GlobalManager, looked up on first use and kept as a handle (null once it is gone).
    GlobalManager* Progress() const;
    mutable eng::Ref<GlobalManager> progress_;
};
