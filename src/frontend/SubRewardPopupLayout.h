#pragma once
// The skin progress popup as the play scene places it. Clickable objects: "OkButton" (shown
// below 100 %), "AdsButton" (at 100 %: the skin for a rewarded video), "CloseButton" (after the
// reveal: decline the skin) and the background "Back" (a tap beside the popup, like OK).
namespace eng {
class Transform;
}

class SubRewardPopup;

/// The popup under `parent` (the interface root when null), placed active so that it sets
/// itself up and hides when the scene starts.
SubRewardPopup* BuildSubRewardPopup(eng::Transform* parent = nullptr);
