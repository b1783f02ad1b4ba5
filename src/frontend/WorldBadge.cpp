#include "frontend/WorldBadge.h"

#include "data/WorldInfo.h"
#include "frontend/LevelItem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UISprite.h"
#include "shell/UiFactory.h"

namespace {
// Reference px around the button's centre: mirrors the padlock across the face.
const eng::Vector3 kBadgePos{-46, 52, 0};
constexpr int kBadgeDepth = 5;
}  // namespace

eng::UISprite* WorldBadge::Attach(LevelItem& item, const WorldInfo& world) {
    eng::Transform* t = item.transform();
    for (eng::Transform* c : t->children())
        if (c->gameObject()->name == kName)
            if (auto* s = c->gameObject()->GetComponent<eng::UISprite>()) {
                s->spriteName = world.badge;
                return s;
            }
    return UiFactory::Picture(kName, t, world.badge, kBadgePos, kBadgeDepth, kSize, kSize);
}
