#pragma once
// The settings window as scenes place it, and the round button that opens it. The title scene
// and the sandbox build them the same way.
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class SettingPopup;

/// The settings popup under `parent` (the interface root when null), placed active so that it
/// sets itself up and hides when the scene starts. Its objects: "BGMButton", "EffectButton",
/// "HapticButton", "ShareStatisticsButton", "WebButton", "CloseButton" and the background "Back".
SettingPopup* BuildSettingPopup(eng::Transform* parent = nullptr);

/// A round "SettingButton" in the top right corner that opens `popup`.
eng::GameObject* BuildSettingButton(SettingPopup* popup, eng::Transform* parent = nullptr);
