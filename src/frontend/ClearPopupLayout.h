#pragma once
// The clear popup as the play scene places it. Its clickable objects: "LobbyButton",
// "NextButton", "RetryButton", "AdsButton"; the background is "Back".
namespace eng {
class Transform;
}

class ClearPopup;

/// The clear popup under `parent`, placed active so that it sets itself up and hides when the
/// scene starts.
ClearPopup* BuildClearPopup(eng::Transform* parent);
