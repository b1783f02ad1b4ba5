#pragma once
// What a MeshRenderer draws: a texture or an atlas sprite, and a colour. Material JSON:
// {"texture":"<resource path>"} or {"sprite":"<atlas sprite>"}, plus "color":"#RRGGBBAA".
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Atlas.h"
#include "platform/render/Texture.h"

namespace eng {

class Material {
public:
    /// The shared material of resource `path` ("Material/Block_Gate"); null, logged once, when
    /// it is missing or broken (a renderer without material draws nothing).
    static std::shared_ptr<Material> Load(const std::string& path);
    /// A new material (untextured white unless set).
    static std::shared_ptr<Material> Create();
    /// A copy that can be changed without touching the shared one.
    std::shared_ptr<Material> Clone() const;

    std::string name;
    std::shared_ptr<Texture> mainTexture;
    const SpriteInfo* sprite = nullptr;  // wins over mainTexture when set
    Color color = Color::white();

    void SetTexture(std::shared_ptr<Texture> tex) {
        mainTexture = std::move(tex);
        sprite = nullptr;
    }
    /// Uses an atlas sprite; false (logged once) when no atlas has it.
    bool SetSprite(const std::string& spriteName);
    /// The texture that is drawn (sprite's atlas or mainTexture), may be null.
    const Texture* texture() const;
    /// Texture rect in normalized, bottom-left coordinates (whole texture without a sprite).
    Rect uvRect() const;
};

}  // namespace eng
