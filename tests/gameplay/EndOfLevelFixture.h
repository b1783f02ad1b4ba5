#pragma once
// The end of a level in the real play scene: a clear (or a fail) driven as the ball would drive
// it, the popups reached through the toolkit, analytics events caught, the stores real.
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "progression/GlobalManager.h"
#include "shell/PopupManager.h"

class EndOfLevelFixture : public GameSceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    GlobalManager* G() const { return GlobalManager::Instance(); }
    ClearData& Record(int level) const { return G()->clearDatas.clearDatas.at(level); }

    /// The ball is fired and enters the basket after `shots` shots, having hit `targets`
    /// target blocks of the loaded level.
    void Goal(int shots, int targets);
    /// Goal and the goal sequence: the end-of-level chain has run, past the skin progress
    /// popup of a first clear.
    void ClearWith(int shots, int targets);
    /// Leaves the skin progress popup with its OK button when it is the top one.
    /// Closes the share offer when a very good shot opened it (the chain goes on).
    void PassShareOffer();
    void PassSkinProgress();
    /// The tenth shot comes to rest on the loaded level: the fail popup is open.
    void FailLevel();

    /// Class names of the open popups, top first ("" when none).
    std::vector<std::string> Popups() const { return PopupManager::Instance()->OpenPopupNames(); }
    std::string Top() const;
    /// A click on the object of `c`, through the toolkit, then one frame.
    void Click(eng::Component* c);
    /// A real tap beside any window (the bottom-left corner of the screen).
    void TapBeside();
    /// The rewarded video on screen plays to its end (the reward), or is closed at once.
    void WatchVideo();
    void CloseVideo();
    /// A bare popup of type T under the interface root, set up and hidden like the scene's.
    template <class T>
    T* AddPopup(const std::string& name) {
        eng::Runtime::BeginConstruction();
        eng::GameObject* go = eng::UIRoot::CreateChild(name);
        go->AddComponent<eng::UIPanel>();
        T* popup = go->AddComponent<T>();
        eng::Runtime::EndConstruction();
        StepFrames(1);
        return popup;
    }
    /// The events reported so far ("Skip Try=1").
    bool Reported(const std::string& event) const;

    std::vector<std::string> events;
};
