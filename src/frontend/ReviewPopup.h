#pragma once
// Asks for a store review with five stars. A tapped star lights the stars up to it, remembers
// that the player answered ("ClickReview" = 2, never asked again) and opens the store page;
// every way of closing it, a tap beside it included, goes on to the clear popup.
#include <string>
#include <vector>

#include "progression/SavedKeys.h"
#include "shell/PanelBase.h"

namespace eng {
class UILabel;
class UISprite;
}  // namespace eng

class ReviewPopup : public PanelBase {
public:
    /// "ClickReview" once a star was tapped.
    static constexpr int kAnswered = SavedKeys::kReviewAnswered;

    // --- set in the scene ---
    eng::Ref<eng::UIEventListener> nextListener;
    /// The star buttons; their objects are named "1" to "5", the count each one gives.
    eng::Ref<eng::UIEventListener> star1;
    eng::Ref<eng::UIEventListener> star2;
    eng::Ref<eng::UIEventListener> star3;
    eng::Ref<eng::UIEventListener> star4;
    eng::Ref<eng::UIEventListener> star5;
    std::vector<eng::UISprite*> Stars;
    eng::Ref<eng::UILabel> text;

    /// Opens the window with no star lit.
    void EnablePopup() override;
    /// Closes it and opens the clear popup.
    void ClosePopup() override;

    /// A star button: its object's name is the star count.
    void OnClickOK(eng::GameObject* go);
    void OnClickNext(eng::GameObject* go);

    /// The store page of the game: "storePage" of the "Config/Links" resource.
    static std::string StorePage();

protected:
    void SetupPopup() override;
};
