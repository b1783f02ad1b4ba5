#pragma once
// The waiting overlay of operations that wait on a service: one instance for the whole run, on
// top of every scene and popup. It shows a message by device language; a time-out counted in
// game time hides it after `timer` seconds and calls the caller's action once.
#include "platform/core/Sequence.h"
#include "platform/core/Singleton.h"
#include "services/AdsManager.h"

namespace eng {
class GameObject;
class UILabel;
}  // namespace eng

class LoadingPopup : public eng::Singleton<LoadingPopup> {
public:
    /// The template copied into the overlay.
    static constexpr const char* kPanelResource = "LoadingPanel";

    bool isEnd = true;
    float timer = 5.0f;
    ADCopletedDelegate action;
    eng::Ref<eng::UILabel> label;

    /// The message for the device language.
    static const char* Message();

    /// Shows or hides the overlay.
    void EnablePopup(bool isEnable);
    /// Shows the overlay and starts the time-out; `del` runs once if it fires.
    void StartLoadingTimer(ADCopletedDelegate del);
    /// The wait is over: hides the overlay and stops the time-out (the action is not called).
    void EndLoading();
    /// Stops the time-out only; the overlay stays.
    void StopLoading();
    bool IsShown() const;

    void Awake() override;

private:
    eng::Sequence LoadingTimer();
    eng::Ref<eng::GameObject> overlay_;
    eng::SequenceHandle timerCrt_;
};
