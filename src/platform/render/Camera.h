#pragma once
// Orthographic camera looking along +z. `orthographicSize` is half the view height in world
// units (1 for the play field); the view width follows the aspect of the camera's pixel rect.
// Screen points are window pixels with the origin at the bottom left, y up; z of a screen
// point is the distance in front of the camera along its forward axis.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Layers.h"
#include "platform/render/Rect.h"

namespace eng {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 1;
    /// Normalized viewport rect (0..1 of the window, bottom-left origin); a letterbox sets it.
    Rect rect{0, 0, 1, 1};
    /// Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth = 0;
    /// GameObject layer bits drawn by this camera (default: all but the interface layer).
    unsigned cullingMask = kEverythingMask & ~LayerBit(kInterfaceLayer);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    /// The viewport in window pixels (bottom-left origin).
    Rect pixelRect() const;
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// Screen pixels per world unit.
    float pixelsPerUnit() const;
    bool Sees(int objectLayer) const { return (cullingMask & LayerBit(objectLayer)) != 0; }

    /// The active camera tagged "MainCamera", else the first active camera; null when none.
    static Camera* main();
    /// Active, enabled cameras in drawing order (depth, then creation).
    static std::vector<Camera*> all();
    /// The largest rect of aspect `targetAspect` centred in a `screenW` x `screenH` window, as a
    /// normalized viewport rect (bars left/right or top/bottom).
    static Rect FitViewport(float targetAspect, int screenW, int screenH);

private:
    Matrix4x4 viewMatrix() const;  // world -> camera local (position and rotation only)
};

}  // namespace eng
