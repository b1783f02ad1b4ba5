#pragma once
// Keeps the picture at 16:9: shrinks every camera's viewport to the middle of a wider or
// taller window, whatever the window's proportion (the proportions are compared as real
// numbers). On the camera of a scene that fills the window, the margins show the scenery
// going on: a backdrop camera draws the backdrop layer over the whole window at the field's
// scale, under the field. Elsewhere a bar camera covers each margin. Applied when the scene
// starts, and again when the window changes size.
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
    /// Object layer of the scenery beyond the field's edges: only the backdrop camera draws it.
    static constexpr int kBackdropLayer = 30;

    /// Template of a bar: an object with a camera that draws the margin (a plain black bar
    /// camera is made when it is not set).
    eng::Prefab m_objBackScissor;

    /// The viewport rects for a W x H screen: `cameraRect` mapped into the 16:9 area, and
    /// the two bars; false when nothing changes (16:9 exactly, or an empty window).
    static bool Letterbox(int W, int H, const eng::Rect& cameraRect, eng::Rect& mapped, eng::Rect& bar1,
                          eng::Rect& bar2);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Apply();
    void ShowBars(bool on, const eng::Rect& bar1, const eng::Rect& bar2);
    eng::Camera* MakeBar(int index);
    /// The camera beside this component whose scene fills the window, or null (bars then).
    eng::Camera* FieldCamera() const;
    void ShowBackdrop(bool on);
    struct Original {
        eng::Ref<eng::Camera> camera;
        eng::Rect rect;
    };
    std::vector<Original> cameras_;
    eng::Ref<eng::Camera> bars_[2];
    eng::Ref<eng::Camera> backdrop_;
    int appliedW_ = 0, appliedH_ = 0;
};
