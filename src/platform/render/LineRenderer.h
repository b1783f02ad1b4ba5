#pragma once
// A polyline drawn as one triangle strip; width and colour vary along its length.
#include <memory>
#include <vector>

#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"

namespace eng {

class LineRenderer : public Renderer {
public:
    static constexpr int kDefaultMaxPositions = 1000;
    LineRenderer();

    /// Upper bound of positionCount; larger counts are clamped (logged once).
    int maxPositions = kDefaultMaxPositions;
    float startWidth = 0.02f;
    float endWidth = 0.02f;
    Gradient colorGradient;
    /// Positions in world space (else in the object's local space).
    bool useWorldSpace = true;
    /// Optional texture stretched along the line; null draws vertex colour only.
    std::shared_ptr<Material> material;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n);
    /// Out-of-range indices are ignored (logged once).
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    /// Replaces all positions (count clamped to maxPositions).
    void SetPositions(const Vector3* points, int count);
    /// Start and end colour as a two-key gradient.
    void SetColors(Color start, Color end) { colorGradient = Gradient::Linear(start, end); }

    /// The strip in world space as it will be drawn.
    void BuildMesh(std::vector<Vertex>& verts, std::vector<int>& indices) const;
    void Draw(RenderContext& ctx) override;

private:
    std::vector<Vector3> positions_;
    mutable std::vector<Vertex> verts_;
    mutable std::vector<int> indices_;
};

}  // namespace eng
