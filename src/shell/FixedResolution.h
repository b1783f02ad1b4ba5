#pragma once
// Keeps the picture at 16:9: shrinks every camera's viewport to the middle of a wider or
// taller window and puts a bar camera over each margin, whatever the window's proportion
// (the proportions are compared as real numbers). Applied when the scene starts, and again
// when the window changes size.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/render/Rect.h"

namespace eng {
class Camera;
}

class FixedResolution : public eng::Component {
public:
    /// Template of a bar: an object with a camera that draws the margin (a plain black bar
    /// camera is made when it is not set).
    eng::Prefab m_objBackScissor;

    /// The viewport rects for a W x H screen: `cameraRect` mapped into the 16:9 area, and
    /// the two bars; false when nothing changes (16:9 exactly, or an empty window).
    static bool Letterbox(int W, int H, const eng::Rect& cameraRect, eng::Rect& mapped, eng::Rect& bar1,
                          eng::Rect& bar2);

    void Start() override;
    void Update() override;

private:
    void Apply();
    eng::Camera* MakeBar(int index);
    struct Original {
        eng::Ref<eng::Camera> camera;
        eng::Rect rect;
    };
    std::vector<Original> cameras_;
    eng::Ref<eng::Camera> bars_[2];
    int appliedW_ = 0, appliedH_ = 0;
};
