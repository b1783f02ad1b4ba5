#pragma once
// The fortune cookie popup as the play scene places it, and the template of one cookie.
// Clickable objects: "Cookie_0" ... "Cookie_8" (the cookies, in grid order), "AdsButton" (three
// more picks for a rewarded video), "CloseButton" (shown 4 s after the last pick), "NextButton"
// (shown when all nine are open), the reveal "BestItemPanel" (a tap dismisses it) and the
// background "Back" (a tap beside the popup closes it).
namespace eng {
class Transform;
}

class CookieRewardPopup;

/// The name of the cookie template ("CookieRewardItem"); registered by BuildCookieRewardPopup.
inline constexpr const char* kCookieRewardItemTemplate = "CookieRewardItem";

/// The popup under `parent` (the interface root when null), placed active so that it sets
/// itself up and hides when the scene starts.
CookieRewardPopup* BuildCookieRewardPopup(eng::Transform* parent = nullptr);
