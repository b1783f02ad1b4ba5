#include "shell/SceneBasics.h"

#include "platform/core/GameObject.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UISprite.h"
#include "shell/BackdropMirror.h"
#include "shell/FixedResolution.h"
#include "shell/UiFactory.h"

namespace {
constexpr float kViewHeight = 2.0f;
constexpr float kViewWidth = kViewHeight * 16.0f / 9.0f;
constexpr float kCameraZ = -10.0f;
constexpr float kBackgroundZ = 5.0f;
constexpr float kBobLift = 14;
// Copies of the picture beyond each edge: two across covers windows up to 80:9, two down up
// to 16:45; past that the camera's sky colour goes on.
constexpr int kCopiesAcross = 2;
constexpr int kCopiesDown = 2;
}  // namespace

eng::MeshRenderer* SceneBasics::CameraAndBackground(eng::Camera** cameraOut) {
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, kCameraZ};
    auto* camera = cam->AddComponent<eng::Camera>();
    camera->orthographicSize = kViewHeight / 2;
    camera->backgroundColor = eng::Color::FromHex("#BFE8FF");
    camera->cullingMask &= ~eng::LayerBit(FixedResolution::kBackdropLayer);
    cam->AddComponent<FixedResolution>();
    if (cameraOut) *cameraOut = camera;
    eng::MeshRenderer* bg = UiFactory::Quad("Background", nullptr, {0, 0, kBackgroundZ}, {kViewWidth, kViewHeight},
                                            eng::Material::Create(), eng::SortingLayer::Background);
    BackdropMirror::Extend(bg, kCopiesAcross, kCopiesDown);
    return bg;
}

eng::Animation* SceneBasics::BobbingBall(eng::Transform* parent, const std::string& sprite, eng::Vector3 pos, int size,
                                         float seconds, int depth) {
    eng::UISprite* ball = UiFactory::Sprite("Candy", parent, sprite, pos, depth, size, size);
    auto* bob = ball->gameObject()->AddComponent<eng::Animation>();
    // The keys at 0 and at `seconds` are equal, so the loop closes without a jump. With `seconds`
    // = 2 the ball is 14 higher and turned to +6 degrees after 1 s.
    bob->AddClip(eng::AnimationClip::Builder("Bob")
                     .Smooth()
                     .Position(0, pos)
                     .Position(seconds * 0.5f, pos + eng::Vector3{0, kBobLift, 0})
                     .Position(seconds, pos)
                     .Rotation(0, {0, 0, -6})
                     .Rotation(seconds * 0.5f, {0, 0, 6})
                     .Rotation(seconds, {0, 0, -6})
                     .Wrap(eng::WrapMode::Loop)
                     .Build());
    // Lets the ball go on bobbing while the game clock is stopped.
    bob->useUnscaledTime = true;
    bob->playAutomatically = true;
    return bob;
}
