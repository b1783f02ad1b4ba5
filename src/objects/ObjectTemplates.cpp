#include "objects/ObjectTemplates.h"

#include "objects/BlockBase.h"
#include "objects/BlockBuilds.h"
#include "objects/BlockClips.h"
#include "objects/BlockObject.h"
#include "objects/CookieObject.h"
#include "objects/CookieSprite.h"
#include "objects/GoalItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

using eng::GameObject;
using eng::Vector3;
using ObjectTemplates::Child;
using ObjectTemplates::Quad;

GameObject* ObjectTemplates::Child(GameObject* parent, const char* name) {
    return GameObject::Create(name, parent->transform());
}

eng::MeshRenderer* ObjectTemplates::Quad(GameObject* o, const char* material, int layer, int order) {
    auto* r = o->AddComponent<eng::MeshRenderer>();
    r->material = eng::Material::Load(material);
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
}

// The kind is applied by SetBlock, or by FixedBlock for template-fixed kinds.
void ObjectTemplates::DressBlock(BlockBase* block, GameObject* root, Vector3 scale) {
    root->transform()->localScale = scale;
    GameObject* piece = Child(root, "Box");
    block->box = piece->AddComponent<eng::BoxCollider>();
    block->box->material = eng::PhysicMaterial::Load("Material/Middle");
    piece->AddComponent<BlockObject>();
    piece->tag = "Block";
    GameObject* look = Child(root, "Ani");
    block->aniObjectMeshRenderer = Quad(look, "Material/Block_Middle", eng::SortingLayer::Blocks);
    block->meshRenderer = block->aniObjectMeshRenderer;
    block->ani = look->AddComponent<eng::Animation>();
    BlockClips::AddTo(block->ani.get());
}

BlockBase* ObjectTemplates::BuildBlock(GameObject* root, Vector3 scale) {
    auto* block = root->AddComponent<BlockBase>();
    DressBlock(block, root, scale);
    return block;
}

BlockBase* ObjectTemplates::FixedBlock(GameObject* root, Vector3 scale, BLOCK_STATE kind) {
    BlockBase* b = BuildBlock(root, scale);
    b->state = kind;
    b->SetBlockState();
    for (BlockObject* o : root->GetComponentsInChildren<BlockObject>(true)) o->SetTag(kind);
    return b;
}

GameObject* ObjectTemplates::BuildBlockTemplate(eng::Transform* parent, AddFn<BlockBase> add) {
    GameObject* root = GameObject::Create(ObjectTemplates::kBlock, parent);
    DressBlock(add(root), root, ObjectTemplates::kBlockScale);
    return root;
}

GameObject* ObjectTemplates::BuildCookieTemplate(eng::Transform* parent, AddFn<CookieObject> add) {
    GameObject* root = GameObject::Create(ObjectTemplates::kCookie, parent);
    root->tag = "Cookie";
    auto* zone = root->AddComponent<eng::SphereCollider>();
    zone->radius = ObjectTemplates::kCookieRadius;
    zone->isTrigger = true;
    CookieObject* cookie = add(root);
    // The picture lives in reference pixels, like the interface, so its rise reads the same.
    GameObject* pixels = Child(root, "Pixels");
    pixels->transform()->localScale = {1.0f / 360.0f, 1.0f / 360.0f, 1};
    GameObject* pic = Child(pixels, "Sprite");
    auto* sprite = pic->AddComponent<CookieSprite>();
    sprite->atlas = "Game";
    sprite->spriteName = "total_image_FC0";
    sprite->SetDimensions(ObjectTemplates::kCookiePixels, ObjectTemplates::kCookiePixels);
    cookie->cookieSpr = sprite;
    return root;
}

namespace {

GameObject* MakeGoal(eng::Transform* parent) {
    GameObject* root = GameObject::Create(ObjectTemplates::kGoal, parent);
    auto* goal = root->AddComponent<GoalItem>();
    auto solid = [&](const char* name, const char* material) {
        GameObject* o = Child(root, name);
        o->tag = "Goal";
        o->AddComponent<eng::BoxCollider>()->material = eng::PhysicMaterial::Load(material);
        return o;
    };
    goal->bottom = solid("Bottom", "Material/Low");  // a ball that drops in stays in
    goal->left = solid("Left", "Material/Middle");
    goal->right = solid("Right", "Material/Middle");
    GameObject* zone = Child(root, "GoalTrigger");
    zone->tag = "Goal";
    goal->GoalTrigger = zone->AddComponent<eng::BoxCollider>();
    goal->GoalTrigger->isTrigger = true;
    goal->quad = Child(root, "Quad");
    goal->mesh = Quad(goal->quad.get(), "Material/Basket/Goal", eng::SortingLayer::Basket);
    goal->SetGoalItem(root->transform()->position(), goal->sizeWidth, goal->sizeHeight);
    return root;
}

}  // namespace

void RegisterObjectTemplates() {
    using namespace ObjectTemplates;
    eng::Templates::Register(kBlock, [](eng::Transform* p) {
        return BuildBlockTemplate(p, [](GameObject* go) { return go->AddComponent<BlockBase>(); });
    });
    eng::Templates::Register(kCookie, [](eng::Transform* p) {
        return BuildCookieTemplate(p, [](GameObject* go) { return go->AddComponent<CookieObject>(); });
    });
    eng::Templates::Register(ObjectTemplates::kGoal, MakeGoal);
    for (const BlockBuildEntry& e : BlockBuilds::All()) eng::Templates::Register(e.playTemplate, e.makePlay);
}
