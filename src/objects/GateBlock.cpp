#include "objects/GateBlock.h"

#include "objects/BlockObject.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/render/MeshRenderer.h"

using ObjectTemplates::Child;
using ObjectTemplates::Quad;

// A bar of two amber halves (each a middle block) around a small post.
eng::GameObject* GateBlock::BuildTemplate(eng::Transform* parent, ObjectTemplates::AddFn<GateBlock> add) {
    eng::GameObject* root = eng::GameObject::Create(ObjectTemplates::kGate, parent);
    GateBlock* gate = add(root);
    eng::GameObject* post = Child(root, "Center");
    post->transform()->localScale = {0.06f, 0.06f, 1};
    post->tag = "Block";
    post->AddComponent<eng::BoxCollider>()->material = eng::PhysicMaterial::Load("Material/Middle");
    post->AddComponent<BlockObject>();
    Quad(post, "Material/Rotate_Axis", eng::SortingLayer::Blocks, 1);
    gate->center = post;
    BlockBase* halves[2];
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* h = Child(root, i == 0 ? "LeftGate" : "RightGate");
        h->transform()->localPosition = {i == 0 ? -0.13f : 0.13f, 0, 0};
        halves[i] = ObjectTemplates::FixedBlock(h, {0.2f, 0.05f, 1}, BLOCK_STATE::BLOCK_MIDDLE);
        halves[i]->meshRenderer = nullptr;  // the gate's look, whatever kind a half has
        halves[i]->SetLook("Material/Block_Gate");
    }
    gate->LeftGate = halves[0];
    gate->RightGate = halves[1];
    return root;
}
