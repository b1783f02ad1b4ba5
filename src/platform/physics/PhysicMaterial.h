#pragma once
// Surface properties of a collider: how much a contact bounces and how much it grips.
// Resource JSON ("Material/High"): {"bounciness":0.9,"friction":0.1,
//   "bounceCombine":"Maximum","frictionCombine":"Average"}; the combine members are optional.
#include <memory>
#include <string>

namespace eng {

/// How two colliders' values mix in one contact. When the two colliders ask for different
/// rules the one later in this list wins (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

class PhysicMaterial {
public:
    std::string name;
    /// 0 = no bounce, 1 = bounces back at full speed.
    float bounciness = 0;
    /// Coulomb friction coefficient, 0 = ice.
    float friction = 0.6f;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;

    /// The shared material of resource `path` (loaded once). Missing or broken files give
    /// null and one log line naming the file and the faulty member; callers fall back to
    /// the default surface.
    static std::shared_ptr<PhysicMaterial> Load(const std::string& path);
    /// Reads a material from JSON text; null (logged with `source`) when it does not parse.
    static std::shared_ptr<PhysicMaterial> FromJson(const std::string& text, const std::string& source);
    /// Forgets cached materials (tests).
    static void ClearCache();

    /// The surface used for colliders without a material.
    static const PhysicMaterial& Default();
    /// Mixes `a` and `b` under the stronger of the two rules.
    static float Combine(float a, PhysicMaterialCombine ca, float b, PhysicMaterialCombine cb);
};

}  // namespace eng
