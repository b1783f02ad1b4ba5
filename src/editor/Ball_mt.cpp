/*
 * Runs the test ball's cycle: ResetBall holds it at StartPos, ShotBall releases it with an
 * impulse, and its contacts are sorted by tag and passed to the editor or the struck piece. The
 * body's kinematic flag doubles as the flight state, and a running contact count decides the
 * damping.
 */
#include "editor/Ball_mt.h"

#include <algorithm>

#include "editor/EditorPointer.h"
#include "editor/MapToolManager.h"
#include "objects/BlockBase.h"
#include "objects/BlockObject.h"
#include "objects/CookieObject.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using eng::Vector3;

void Ball_mt::Start() {
    StartPos = transform()->position();
    if (!body) body = gameObject()->GetComponent<eng::Rigidbody>();
    if (body) body->useGravity = false;
}

// With bNow false only the start is stored; the ball goes there at the next ResetBall.
void Ball_mt::SetStartPos(Vector3 world, bool bNow) {
    StartPos = world;
    if (bNow) ResetBall();
}

void Ball_mt::ResetBall() {
    if (body) {
        body->isKinematic = true;
        body->useGravity = false;
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    transform()->SetPosition(StartPos);
    if (body) body->MovePosition(StartPos);
}

void Ball_mt::ShotBall(Vector3 force) {
    if (!body) return;
    body->isKinematic = false;
    body->useGravity = true;
    // The count starts afresh, so a contact left from before the shot cannot keep the rolling
    // damping on in the air.
    touching_ = 0;
    SetTouching(0);
    // The world must see the body as dynamic before it takes an impulse.
    eng::Physics::SyncTransforms();
    body->AddForce(force, eng::ForceMode::Impulse);
}

bool Ball_mt::Flying() const { return body && !body->isKinematic; }

void Ball_mt::OnTriggerEnter(eng::Collider* other) {
    MapToolManager* tool = MapToolManager::Instance;
    if (!other || !tool) return;
    eng::GameObject* zone = other->gameObject();
    // Repeats are not filtered here; Cookie_mt::GetEffect ignores a cookie already taken.
    if (zone->CompareTag("Goal")) tool->AddGoalBonus();
    else if (zone->CompareTag("Cookie"))
        if (auto* cookie = zone->GetComponent<CookieObject>()) cookie->GetEffect();
}

void Ball_mt::OnCollisionEnter(const eng::Collision& c) {
    SetTouching(+1);
    MapToolManager* tool = MapToolManager::Instance;
    if (!tool || !c.gameObject) return;
    eng::GameObject* other = c.gameObject;
    // Without contact points the ball's centre stands in for the place of impact.
    const Vector3 point = c.contacts.empty() ? transform()->position() : c.contacts.front().point;
    auto* piece = other->GetComponent<BlockObject>();
    BlockBase* block = piece ? piece->GetBlock() : nullptr;
    if (other->CompareTag("Target")) {
        tool->AddCrashTarget(block);
    } else if (other->CompareTag("Block")) {
        tool->CheckGameOver(block, point);
        // Measured in the block's own space: a block turned by 180 degrees and struck from above
        // reports its lower side.
        const bool isUp = other->transform()->InverseTransformPoint(point).y >= 0;
        if (block) block->PlayTouchAni(isUp);
    } else if (other->CompareTag("SpecialBlock")) {
        if (block) block->TestAction();
    }
}

void Ball_mt::OnCollisionExit(const eng::Collision&) { SetTouching(-1); }

void Ball_mt::SetTouching(int delta) {
    // Held at zero because an exit may arrive for a contact that ShotBall has already cleared.
    // With two contacts, ending one leaves 1, so the damping stays.
    touching_ = std::max(0, touching_ + delta);
    if (!body) return;
    body->drag = touching_ > 0 ? rollingDrag : 0.0f;
    body->angularDrag = touching_ > 0 ? rollingAngularDrag : 0.0f;
}

void Ball_mt::OnDrag(eng::Vector2) {
    const Vector3 at = EditorPointer::World();
    transform()->SetPosition(at);
    // The start moves along, so a later ResetBall returns the ball to where it was dropped.
    StartPos = at;
    if (body) body->MovePosition(at);
    if (MapToolManager* tool = MapToolManager::Instance) tool->CalcArc();
}
