#pragma once
// Level objects built from their real templates in a fresh engine, with the play scene's
// reports and the sounds played kept for the tests.
#include <string>
#include <vector>

#include "editor/BehaviourKinds.h"
#include "objects/BlockBase.h"
#include "objects/BlockObject.h"
#include "objects/ObjectSounds.h"
#include "objects/ObjectTemplates.h"
#include "objects/PlaySceneHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace objects_test {

using namespace eng;

/// Stands in for the play scene: counts what the level objects report.
struct SceneReports : PlaySceneHooks {
    int targets = 0;
    std::vector<int> cookies;
    void AddTargetCount() override { ++targets; }
    void GetCookie(int id) override { cookies.push_back(id); }
};

class ObjectsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BehaviourKinds::Register();
        RegisterObjectTemplates();
        Physics::gravity = {0, -9.81f, 0};
        PlaySceneHooks::running = &scene;
        ObjectSounds::SetListener([this](const ObjectSound& s) {
            sounds.push_back(s.type);
            files.push_back(s.file);
            volumes.push_back(s.volume);
        });
    }
    void TearDown() override {
        PlaySceneHooks::running = nullptr;
        ObjectSounds::SetListener({});
        EngineFixture::TearDown();
    }

    // Returns null both when nothing was instantiated and when the object lacks a T.
    template <class T = BlockBase>
    T* Make(const char* templateName, Transform* parent = nullptr) {
        GameObject* o = Templates::Instantiate(templateName, parent);
        return o ? o->GetComponent<T>() : nullptr;
    }

    static GameObject* Ball(Vector3 pos) {
        GameObject* o = GameObject::Create("Ball");
        o->transform()->localPosition = pos;
        auto* rb = o->AddComponent<Rigidbody>();
        // Continuous collision for fast balls, which can move further in one frame than a wall is
        // thick.
        rb->isBullet = true;
        auto* c = o->AddComponent<SphereCollider>();
        c->radius = 0.04f;
        c->material = PhysicMaterial::Load("Material/BallPhysic");
        return o;
    }

    SceneReports scene;
    std::vector<EFFECT_SOUND_TYPE> sounds;
    std::vector<std::string> files;  // "" for a sound named by type
    std::vector<float> volumes;
};

}  // namespace objects_test
