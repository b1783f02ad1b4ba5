#include "objects/GoalItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "progression/GlobalManager.h"

void GoalItem::SetGoalItem(eng::Vector3 world, float witdh, float height) {
    transform()->SetPosition(world);
    sizeWidth = witdh;
    sizeHeight = height;
    LayOut(bottom.get(), left.get(), right.get(), GoalTrigger.get(), quad.get(), witdh, height, -1);
}

void GoalItem::LayOut(eng::GameObject* bottom, eng::GameObject* left, eng::GameObject* right, eng::BoxCollider* trigger,
                      eng::GameObject* quad, float W, float H, float quadZ) {
    const float t = kWallThickness;
    if (bottom) bottom->transform()->localScale = {W, t, t};
    for (eng::GameObject* wall : {left, right})
        if (wall) wall->transform()->localScale = {t, H, t};
    if (left) left->transform()->localPosition = {-0.5f * W, 0.5f * H, 0};
    if (right) right->transform()->localPosition = {0.5f * W, 0.5f * H, 0};
    if (trigger) {
        // Fills the gap between the walls and ends below their tops: W 0.15 and H 0.2 give 0.13 by
        // 0.16, spanning y 0 to 0.16.
        trigger->size = {W - t, 0.8f * H, 1};
        trigger->center = {0, 0.4f * H, 0};
    }
    if (quad) {
        // Reads positions set above, so the picture must be laid out after the walls.
        float x = bottom ? bottom->transform()->localPosition->x : 0;
        float y = left ? left->transform()->localPosition->y : 0.5f * H;
        quad->transform()->localPosition = {x, y, quadZ};
        quad->transform()->localScale = {W, H, 1};
    }
}

std::string GoalItem::SkinMaterial(int index) {
    return index == -1 ? "Material/Basket/Goal" : eng::Cat("Material/Basket/Goal_", index);
}

void GoalItem::SetSkin() {
    GlobalManager* g = GlobalManager::Instance();
    // Without a manager the picture and skinPath_ keep what they had.
    if (!g) return;
    skinPath_ = SkinMaterial(g->SkinInfo.BasketSkin.Index);
    if (mesh) mesh->material = eng::Material::Load(skinPath_);
}
