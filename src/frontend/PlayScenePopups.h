#pragma once
// The play scene's popups as GameMainManager asks for them: it lives on the manager's object
// and reads the popup fields the scene (or a test) set there, so a field set to null reads as a
// popup the scene does not hold.
#include "gameplay/PlayPopups.h"
#include "platform/core/Component.h"

class GameMainManager;
class PanelBase;

class PlayScenePopups : public eng::Component, public PlayPopups {
public:
    bool Has(Kind kind) const override;
    bool IsOpen(Kind kind) const override;
    void Open(Kind kind) override;
    void OpenCookieReward(std::function<void()> onEnd) override;
    void FillClear(int shots, int hits, float startGauge, float targetRatio) override;
    void ClearNext() override;
    void CloseShareForGoldReward() override;

private:
    GameMainManager* manager() const;
    PanelBase* Panel(Kind kind) const;
};
