#pragma once
// What the scenes share: the letterboxed main camera with the full-screen background quad (every
// scene that shows the field), and the bobbing candy balls that decorate the menus.
#include <string>

#include "platform/core/Math.h"

namespace eng {
class Animation;
class Camera;
class MeshRenderer;
class Transform;
}  // namespace eng

class SceneBasics {
public:
    /// The main camera (2 world units high, 16:9 kept by letterboxing) and a background quad
    /// filling the view, whose material takes the background picture (mirrored copies carry it
    /// on into the margins of a window of another shape); `camera`, when given,
    /// receives the camera (a scene that shows the field in part of the window sets its rect).
    static eng::MeshRenderer* CameraAndBackground(eng::Camera** camera = nullptr);
    /// A candy ball sprite at `pos` that bobs up and down (`seconds` per bob); returns its
    /// looping animation, whose first pose is the ball's rest pose.
    static eng::Animation* BobbingBall(eng::Transform* parent, const std::string& sprite, eng::Vector3 pos, int size,
                                       float seconds, int depth);
};
