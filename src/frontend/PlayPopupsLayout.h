#pragma once
// The fail, pause and review popups as the play scene places them. Clickable objects: fail
// "RetryButton", "AdsButton"; pause "LobbyButton", "HomeButton", "BackButton", "RetryButton";
// review "1" to "5" and "NextButton". Each background is "Back".
namespace eng {
class Transform;
}

class FailPopup;
class PausePopup;
class ReviewPopup;

/// Each is placed active under `parent`, so that it sets itself up and hides at scene start.
FailPopup* BuildFailPopup(eng::Transform* parent);
PausePopup* BuildPausePopup(eng::Transform* parent);
ReviewPopup* BuildReviewPopup(eng::Transform* parent);
