#include "objects/ObjectTemplates.h"

#include "objects/BlockBase.h"
#include "objects/BlockClips.h"
#include "objects/BlockObject.h"
#include "objects/CookieObject.h"
#include "objects/CookieSprite.h"
#include "objects/GateBlock.h"
#include "objects/GoalItem.h"
#include "objects/RailBlock.h"
#include "objects/RailEndZone.h"
#include "objects/RailObject.h"
#include "objects/RotateBlock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

using eng::GameObject;
using eng::Vector3;

namespace {

GameObject* Child(GameObject* parent, const char* name) { return GameObject::Create(name, parent->transform()); }

eng::MeshRenderer* Quad(GameObject* o, const char* material, int layer, int order = 0) {
    auto* r = o->AddComponent<eng::MeshRenderer>();
    r->material = eng::Material::Load(material);
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
}

// A block of its own: this component on `root`, a unit collider piece "Box" and an animated
// look "Ani" below it. The kind is applied by SetBlock, or here for template-fixed kinds.
void DressBlock(BlockBase* block, GameObject* root, Vector3 scale) {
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
    BlockClips::AddTo(block->ani);
}

template <class T = BlockBase>
T* BuildBlock(GameObject* root, Vector3 scale) {
    auto* block = root->AddComponent<T>();
    DressBlock(block, root, scale);
    return block;
}

template <class T>
T* AddDefault(GameObject* go) {
    return go->AddComponent<T>();
}

// A block whose kind the template fixes (pieces of gates and rotate blocks).
BlockBase* FixedBlock(GameObject* root, Vector3 scale, BLOCK_STATE kind) {
    BlockBase* b = BuildBlock(root, scale);
    b->state = kind;
    b->SetBlockState();
    for (BlockObject* o : root->GetComponentsInChildren<BlockObject>(true)) o->SetTag(kind);
    return b;
}

}  // namespace

GameObject* ObjectTemplates::BuildBlockTemplate(eng::Transform* parent, AddFn<BlockBase> add) {
    GameObject* root = GameObject::Create(ObjectTemplates::kBlock, parent);
    DressBlock(add(root), root, ObjectTemplates::kBlockScale);
    return root;
}

// A bar of two amber halves (each a middle block) around a small post.
GameObject* ObjectTemplates::BuildGateTemplate(eng::Transform* parent, AddFn<GateBlock> add) {
    GameObject* root = GameObject::Create(ObjectTemplates::kGate, parent);
    GateBlock* gate = add(root);
    GameObject* post = Child(root, "Center");
    post->transform()->localScale = {0.06f, 0.06f, 1};
    post->tag = "Block";
    post->AddComponent<eng::BoxCollider>()->material = eng::PhysicMaterial::Load("Material/Middle");
    post->AddComponent<BlockObject>();
    Quad(post, "Material/Rotate_Axis", eng::SortingLayer::Blocks, 1);
    gate->center = post;
    BlockBase* halves[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* h = Child(root, i == 0 ? "LeftGate" : "RightGate");
        h->transform()->localPosition = {i == 0 ? -0.13f : 0.13f, 0, 0};
        halves[i] = FixedBlock(h, {0.2f, 0.05f, 1}, BLOCK_STATE::BLOCK_MIDDLE);
        halves[i]->meshRenderer = nullptr;  // the gate's look, whatever kind a half has
        halves[i]->SetLook("Material/Block_Gate");
    }
    gate->LeftGate = halves[0];
    gate->RightGate = halves[1];
    return root;
}

// An axle with a 0.5-long middle piece on a hinge; SetAxis moves the hinge to an end and
// starts the motor.
GameObject* ObjectTemplates::BuildRotateTemplate(eng::Transform* parent, AddFn<RotateBlock> add) {
    GameObject* root = GameObject::Create(ObjectTemplates::kRotate, parent);
    RotateBlock* rotate = add(root);
    GameObject* piece = Child(root, "Piece");
    rotate->blockObject = FixedBlock(piece, ObjectTemplates::kRotatePieceScale, BLOCK_STATE::BLOCK_MIDDLE);
    auto* rb = piece->AddComponent<eng::Rigidbody>();
    rb->useGravity = false;  // it turns only when driven or struck
    rb->mass = 1;
    rb->drag = 2;  // pinned off-centre it also carries linear momentum
    rb->angularDrag = 2;
    GameObject* axis = Child(root, "Axis");
    axis->transform()->localScale = {0.05f, 0.05f, 1};
    Quad(axis, "Material/Rotate_Axis", eng::SortingLayer::Blocks, 2);
    rotate->AxisObject = axis;
    rotate->hinge = axis->AddComponent<eng::HingeJoint>();
    rotate->hinge->connectedBody = rb;
    return root;
}

// A rail one unit long (350) with trigger zones at its ends, a riding piece and a spinning
// hub at its middle.
GameObject* ObjectTemplates::BuildRailTemplate(eng::Transform* parent, AddFn<RailBlock> add) {
    GameObject* root = GameObject::Create(ObjectTemplates::kRail, parent);
    RailBlock* railBlock = add(root);
    GameObject* bar = Child(root, "Rail");
    auto* rail = bar->AddComponent<RailObject>();
    Quad(bar, "Material/Rail", eng::SortingLayer::Blocks, -1);
    // The rail's own box is kept for tools but stays out of play: the piece would sit in it.
    rail->box = bar->AddComponent<eng::BoxCollider>();
    rail->box->isTrigger = true;
    rail->box->SetEnabled(false);
    for (float x : {-0.5f, 0.5f}) {
        // In the rail's own units: the zones grow with its length and sit at its ends.
        GameObject* end = Child(bar, x < 0 ? "EndL" : "EndR");
        end->transform()->localPosition = {x, 0, 0};
        auto* zone = end->AddComponent<eng::BoxCollider>();
        zone->size = {0.04f, 3.0f, 1};
        zone->isTrigger = true;
        end->AddComponent<RailEndZone>()->rail = rail;
    }
    rail->SetRail(0, RailBlock::kTemplateLength);
    railBlock->rail = rail;
    GameObject* piece = Child(root, "Piece");
    railBlock->block = BuildBlock(piece, ObjectTemplates::kRailPieceScale);
    piece->AddComponent<eng::Rigidbody>()->isKinematic = true;
    GameObject* hub = Child(root, "Deco");
    hub->transform()->localScale = {0.07f, 0.07f, 1};
    Quad(hub, "Material/Rail_Deco", eng::SortingLayer::Blocks, 3);
    railBlock->quadTrans = hub->transform();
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
    eng::Templates::Register(kBlock, [](eng::Transform* p) { return BuildBlockTemplate(p, AddDefault<BlockBase>); });
    eng::Templates::Register(kGate, [](eng::Transform* p) { return BuildGateTemplate(p, AddDefault<GateBlock>); });
    eng::Templates::Register(kRotate,
                             [](eng::Transform* p) { return BuildRotateTemplate(p, AddDefault<RotateBlock>); });
    eng::Templates::Register(kRail, [](eng::Transform* p) { return BuildRailTemplate(p, AddDefault<RailBlock>); });
    eng::Templates::Register(kCookie,
                             [](eng::Transform* p) { return BuildCookieTemplate(p, AddDefault<CookieObject>); });
    eng::Templates::Register(ObjectTemplates::kGoal, MakeGoal);
}
