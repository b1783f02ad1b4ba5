#pragma once
// Makes the trajectory preview read over any background: a darker, wider line under it and
// a few dots that travel along it toward where it ends. Lives on the preview's own object, so
// it shows and hides with it; it only draws, the preview's points stay as CalcArc made them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class LineRenderer;
class MeshRenderer;
}  // namespace eng

class PreviewDecor : public eng::Component {
public:
    /// World units between two travelling dots, and their speed along the line.
    static constexpr float kDotSpacing = 0.16f;
    static constexpr float kDotSpeed = 0.45f;

    // --- set in the scene ---
    eng::Ref<eng::LineRenderer> preview;
    eng::Ref<eng::LineRenderer> outline;
    std::vector<eng::MeshRenderer*> dots;

    void LateUpdate() override;

    /// The point `distance` along the polyline (clamped to its ends); `length` gets its length.
    static eng::Vector3 PointAlong(const std::vector<eng::Vector3>& pts, float distance, float* length = nullptr);

private:
    std::vector<eng::Vector3> points_;
    float travelled_ = 0;
};
