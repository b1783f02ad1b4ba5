#pragma once
// Continues a backdrop picture beyond the field's edges: mirrored copies of the picture left,
// right, above and below it (mirrored, so each seam meets its own edge), on the backdrop layer
// that only the letterbox's backdrop camera draws. The copies take the picture's material,
// colour and visibility every frame, so a scene that changes its background needs no care.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class MeshRenderer;
}

class BackdropMirror : public eng::Component {
public:
    /// Adds the copies to `picture`'s object: `across` copies on each side (each one picture
    /// wide), `down` above and below (each one picture high).
    static BackdropMirror* Extend(eng::MeshRenderer* picture, int across, int down);

    void LateUpdate() override;

private:
    void AddCopy(int column, int row);
    eng::Ref<eng::MeshRenderer> picture_;
    std::vector<eng::Ref<eng::MeshRenderer>> copies_;
};
