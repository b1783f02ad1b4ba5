#pragma once
// A textured unit quad (1x1 local units, centred on the object) scaled by the transform.
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
public:
    /// Null draws nothing.
    std::shared_ptr<Material> material;
    /// Multiplies the material colour (per renderer, the shared material stays untouched).
    Color color = Color::white();
    /// Local size of the quad (1x1 unless set).
    Vector2 size{1, 1};

    void Draw(RenderContext& ctx) override;
};

}  // namespace eng
