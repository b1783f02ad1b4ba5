#pragma once
// The level button template "LevelItem": the pointer area and LevelItem on the root, the face
// (locked until SetLevelInfo says otherwise), the level number in digit sprites, the padlock
// badge and three stars over their empty sockets.

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class LevelItemTemplate {
public:
    static constexpr const char* kName = "LevelItem";
    static constexpr const char* kLockedFace = "stage_btn_locked";
    /// Size of the button's pointer area (reference pixels).
    static constexpr int kWidth = 132, kHeight = 150;

    /// Registers the template (idempotent).
    static void Register();
    static eng::GameObject* Build(eng::Transform* parent);
};
