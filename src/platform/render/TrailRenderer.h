#pragma once
// A ribbon behind a moving object: points are dropped as it moves and fade out after `time`
// seconds of game time; width and colour go from the head (0) to the oldest point (1).
#include <deque>
#include <memory>
#include <vector>

#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"

namespace eng {

class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    /// Lifetime of a point in seconds.
    float time = 0.5f;
    float startWidth = 0.05f;
    float endWidth = 0.0f;
    Gradient colorGradient;
    /// Distance the object must move before a new point is dropped (world units).
    float minVertexDistance = 0.01f;
    /// False stops dropping points; the existing ones still fade.
    bool emitting = true;
    std::shared_ptr<Material> material;

    /// Removes every point (after a teleport).
    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int i) const { return points_[static_cast<size_t>(i)].position; }

    void BuildMesh(std::vector<Vertex>& verts, std::vector<int>& indices) const;
    void Draw(RenderContext& ctx) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        float birth;
    };
    void Expire(float now);
    std::deque<Point> points_;
    mutable std::vector<Vertex> verts_;
    mutable std::vector<int> indices_;
    mutable std::vector<Vector3> scratch_;
    mutable std::vector<float> ages_;
};

}  // namespace eng
