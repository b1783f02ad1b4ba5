#pragma once
// Makes the trajectory preview read over any background: a darker, wider line under it and
// a few dots that travel along it toward where it ends. Lives on the preview's own object, so
// it shows and hides with it; it only draws, the preview's points stay as CalcArc made them.
// The dots travel while the player is around and stop where they are once nobody has touched
// the game for a few seconds, so a scene waiting for the aim draws nothing new and its window
// sleeps; any input, or the preview shown again, starts them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "shell/InputWatch.h"

namespace eng {
class LineRenderer;
class MeshRenderer;
}  // namespace eng

class PreviewDecor : public eng::Component {
public:
    /// World units between two travelling dots, and their speed along the line.
    static constexpr float kDotSpacing = 0.16f;
    static constexpr float kDotSpeed = 0.45f;
    /// Seconds without input before the dots hold still.
    static constexpr double kRestSeconds = 4.0;

    // --- set in the scene ---
    eng::Ref<eng::LineRenderer> preview;
    eng::Ref<eng::LineRenderer> outline;
    std::vector<eng::MeshRenderer*> dots;

    /// True while the dots hold still.
    bool resting() const { return input_.QuietSeconds() >= kRestSeconds; }
    /// Starts the dots again and the count to their rest.
    void Wake() { input_.Reset(); }

    void OnEnable() override { Wake(); }
    void LateUpdate() override;

    /// The point `distance` along the polyline (clamped to its ends); `length` gets its length.
    static eng::Vector3 PointAlong(const std::vector<eng::Vector3>& pts, float distance, float* length = nullptr);

private:
    /// Copies the preview's points; false when they are the ones copied last time.
    bool TakePoints();
    void PlaceDots();

    std::vector<eng::Vector3> points_;
    float travelled_ = 0;
    bool placed_ = false;  // the dots stand where the current points and travel put them
    InputWatch input_;
};
