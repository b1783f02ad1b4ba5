// The physics facade against Box2D used directly, on the same level: 40 blocks, ground, a goal
// basket with its zone, two cookies, a ball in flight and two motor-driven pieces. The facade
// may cost at most a quarter more than the direct calls.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "DirectRaycast.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace eng;

namespace {

constexpr float kM = 10.0f;  // metres per world unit, as inside the facade
constexpr float kStep = 1.0f / 120.0f;
constexpr int kBlocks = 40;
constexpr int kRays = 1000;
constexpr int kRelaunchSteps = 30;  // thrown again every quarter second: always in flight

struct BlockPose {
    float x, y, degrees;
};

// Four rows of ten blocks across the lower field, turned a little each; the motor pieces
// turn in the open space above them.
std::vector<BlockPose> LevelBlocks() {
    std::vector<BlockPose> out;
    for (int i = 0; i < kBlocks; ++i) {
        int row = i / 10, col = i % 10;
        out.push_back({-1.5f + col * 0.333f, -0.65f + row * 0.25f, static_cast<float>((i * 37) % 90 - 45)});
    }
    return out;
}

const Vector3 kBallStart{-1.6f, -0.85f, 0};
const Vector3 kLaunch{5 * std::cos(60 * kDeg2Rad), 5 * std::sin(60 * kDeg2Rad), 0};

struct Segment {
    Vector3 from, dir;
    float length;  // the preview computes it whichever way it casts
};

// Segments of the preview arc: from each point to the next, 0.01 s of flight apart.
std::vector<Segment> ArcSegments() {
    std::vector<Segment> out;
    Vector3 prev = kBallStart;
    for (int i = 1; i <= kRays; ++i) {
        float t = i * 0.01f;
        Vector3 p = kBallStart + Vector3{kLaunch.x * t, kLaunch.y * t - 9.81f * 0.5f * t * t, 0};
        out.push_back({prev, p - prev, (p - prev).magnitude()});
        prev = p;
    }
    return out;
}

// --- the level through the facade ----------------------------------------------------------

struct FacadeLevel {
    // A context of its own, made first and gone last: the world holds this level alone, as the
    // direct one does, whatever ran before in the process.
    Context context;
    Context::Scope scope{context};
    GameObject* root = GameObject::Create("PhysicsBenchLevel");
    GameObject* ball = nullptr;
    std::vector<GameObject*> pieces;

    GameObject* Solid(Transform* parent, const char* name, Vector3 pos, Vector2 scale, float degrees) {
        GameObject* block = GameObject::Create(name, parent);
        block->transform()->localPosition = pos;
        block->transform()->localRotation = Quaternion::Euler(0, 0, degrees);
        block->transform()->localScale = {scale.x, scale.y, 1};
        GameObject* box = GameObject::Create("Box", block->transform());
        box->AddComponent<BoxCollider>();
        return block;
    }

    void Zone(const char* name, Vector3 pos, float radius) {
        GameObject* z = GameObject::Create(name, root->transform());
        z->transform()->localPosition = pos;
        auto* s = z->AddComponent<SphereCollider>();
        s->radius = radius;
        s->isTrigger = true;
    }

    FacadeLevel() {
        Physics::autoSimulation = false;
        GameObject* parent = GameObject::Create("BlockParent", root->transform());
        for (const BlockPose& b : LevelBlocks())
            Solid(parent->transform(), "Block", {b.x, b.y, 0}, {0.3f, 0.06f}, b.degrees);
        Solid(root->transform(), "Ground", {0, -1.05f, 0}, {4, 0.1f}, 0);
        GameObject* goal = GameObject::Create("Goal", root->transform());
        goal->transform()->localPosition = {1.5f, -0.95f, 0};
        Solid(goal->transform(), "Left", {-0.075f, 0.1f, 0}, {0.02f, 0.2f}, 0);
        Solid(goal->transform(), "Right", {0.075f, 0.1f, 0}, {0.02f, 0.2f}, 0);
        GameObject* zone = GameObject::Create("GoalTrigger", goal->transform());
        zone->transform()->localPosition = {0, 0.08f, 0};
        auto* gz = zone->AddComponent<BoxCollider>();
        gz->size = {0.13f, 0.16f, 1};
        gz->isTrigger = true;
        Zone("Cookie_0", {-0.2f, 0.3f, 0}, 0.05f);
        Zone("Cookie_1", {0.3f, 0.3f, 0}, 0.05f);
        for (float x : {-0.6f, 0.8f}) AddMotorPiece({x, 0.75f, 0});
        ball = GameObject::Create("Ball", root->transform());
        auto* rb = ball->AddComponent<Rigidbody>();
        rb->isBullet = true;
        rb->drag = 0.2f;
        rb->angularDrag = 1;
        ball->AddComponent<SphereCollider>()->radius = 0.04f;
        Launch();
        Physics::SyncTransforms();
    }

    void AddMotorPiece(Vector3 at) {
        GameObject* axle = GameObject::Create("Axis", root->transform());
        axle->transform()->localPosition = at;
        GameObject* piece = Solid(axle->transform(), "Piece", {-0.25f, 0, 0}, {0.5f, 0.06f}, 0);
        auto* rb = piece->AddComponent<Rigidbody>();
        rb->useGravity = false;
        auto* hinge = axle->AddComponent<HingeJoint>();
        hinge->connectedBody = rb;
        hinge->connectedAnchor = {0.5f, 0, 0};
        hinge->useMotor = true;
        hinge->motor = {90, 100, false};
        pieces.push_back(piece);
    }

    void Launch() {
        ball->transform()->localPosition = kBallStart;
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->SetVelocity(kLaunch);
        rb->SetAngularVelocity({});
    }

    ~FacadeLevel() {
        Runtime::DestroyImmediate(root);
        Physics::autoSimulation = true;
    }
};

// --- the same level on Box2D directly ---------------------------------------------------------

// What a direct user needs too: friction and bounce mixed at contact begin, events queued.
struct DirectListener final : b2ContactListener {
    struct Event {
        b2Fixture* a;
        b2Fixture* b;
        bool begin;
        b2Vec2 point;
    };
    std::vector<Event> events;
    void BeginContact(b2Contact* c) override {
        c->SetFriction(0.5f * (c->GetFixtureA()->GetFriction() + c->GetFixtureB()->GetFriction()));
        c->SetRestitution(0.5f * (c->GetFixtureA()->GetRestitution() + c->GetFixtureB()->GetRestitution()));
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        events.push_back({c->GetFixtureA(), c->GetFixtureB(), true, wm.points[0]});
    }
    void EndContact(b2Contact* c) override { events.push_back({c->GetFixtureA(), c->GetFixtureB(), false, {}}); }
};

struct DirectLevel {
    b2World world{b2Vec2(0, -9.81f * kM)};
    DirectListener listener;
    b2Body* ball = nullptr;
    std::vector<b2Body*> pieces;
    struct Pose {
        float x, y, a;
    } poses[3];

    b2Body* Box(b2BodyType type, Vector3 pos, Vector2 size, float degrees, bool sensor = false) {
        b2PolygonShape shape;
        shape.SetAsBox(size.x * 0.5f * kM, size.y * 0.5f * kM);
        return Body(type, pos, degrees, shape, sensor);
    }

    b2Body* Circle(b2BodyType type, Vector3 pos, float radius, bool sensor) {
        b2CircleShape shape;
        shape.m_radius = radius * kM;
        return Body(type, pos, 0, shape, sensor);
    }

    // One body with one fixture, set up as the facade sets up its own.
    b2Body* Body(b2BodyType type, Vector3 pos, float degrees, const b2Shape& shape, bool sensor) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(pos.x * kM, pos.y * kM);
        def.angle = degrees * kDeg2Rad;
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.isSensor = sensor;
        fd.restitutionThreshold = 3;
        body->CreateFixture(&fd);
        return body;
    }

    DirectLevel() {
        world.SetContactListener(&listener);
        for (const BlockPose& b : LevelBlocks()) Box(b2_staticBody, {b.x, b.y, 0}, {0.3f, 0.06f}, b.degrees);
        Box(b2_staticBody, {0, -1.05f, 0}, {4, 0.1f}, 0);
        Box(b2_staticBody, {1.5f - 0.075f, -0.85f, 0}, {0.02f, 0.2f}, 0);
        Box(b2_staticBody, {1.5f + 0.075f, -0.85f, 0}, {0.02f, 0.2f}, 0);
        Box(b2_staticBody, {1.5f, -0.87f, 0}, {0.13f, 0.16f}, 0, true);
        Circle(b2_staticBody, {-0.2f, 0.3f, 0}, 0.05f, true);
        Circle(b2_staticBody, {0.3f, 0.3f, 0}, 0.05f, true);
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        for (float x : {-0.6f, 0.8f}) {
            b2Body* piece = Box(b2_dynamicBody, {x - 0.25f, 0.75f, 0}, {0.5f, 0.06f}, 0);
            piece->SetGravityScale(0);
            b2RevoluteJointDef jd;
            jd.Initialize(ground, piece, b2Vec2(x * kM, 0.75f * kM));
            jd.enableMotor = true;
            jd.motorSpeed = 90 * kDeg2Rad;
            jd.maxMotorTorque = 100 * kM * kM;
            world.CreateJoint(&jd);
            pieces.push_back(piece);
        }
        ball = Circle(b2_dynamicBody, kBallStart, 0.04f, false);
        ball->SetBullet(true);
        ball->SetLinearDamping(0.2f);
        ball->SetAngularDamping(1);
        Launch();
    }

    void Launch() {
        ball->SetTransform(b2Vec2(kBallStart.x * kM, kBallStart.y * kM), 0);
        ball->SetLinearVelocity(b2Vec2(kLaunch.x * kM, kLaunch.y * kM));
        ball->SetAngularVelocity(0);
        ball->SetAwake(true);
    }

    void Step() {
        listener.events.clear();
        world.Step(kStep, 8, 3);
        // The game objects follow their bodies.
        b2Body* moving[3] = {ball, pieces[0], pieces[1]};
        for (int i = 0; i < 3; ++i)
            poses[i] = {moving[i]->GetPosition().x / kM, moving[i]->GetPosition().y / kM, moving[i]->GetAngle()};
    }
};

void BM_Step_Facade(benchmark::State& state) {
    FacadeLevel level;
    int n = 0;
    for (auto _ : state) {
        if (++n % kRelaunchSteps == 0) level.Launch();
        // Two steps make a frame at 60 fps; after a frame the facade looks at every collider
        // again, since game code may have moved them.
        if (n % 2 == 0) Physics::SyncTransforms();
        Physics::Simulate(kStep);
    }
    benchmark::DoNotOptimize(level.ball->transform()->localPosition);
}

void BM_Step_Box2D(benchmark::State& state) {
    DirectLevel level;
    int n = 0;
    for (auto _ : state) {
        if (++n % kRelaunchSteps == 0) level.Launch();
        level.Step();
    }
    benchmark::DoNotOptimize(level.poses[0]);
}

void BM_Raycast1000_Facade(benchmark::State& state) {
    FacadeLevel level;
    auto segments = ArcSegments();
    for (auto _ : state) {
        int hits = 0;
        RaycastHit hit;
        for (const Segment& s : segments) hits += Physics::Raycast(s.from, s.dir, s.length, &hit, 1u) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}

// The same rays and the same closest-solid rule. The facade does a little more per ray, which
// this side does not copy: it checks the world is in step with the scene, fits the ray to its
// distance and fills a whole hit (point, normal, distance, collider, body); here the point
// alone. Box2D's own walk in turn tests trigger shapes before this callback can reject them.
void BM_Raycast1000_Box2D(benchmark::State& state) {
    DirectLevel level;
    auto segments = ArcSegments();
    for (auto _ : state) {
        int hits = 0;
        for (const Segment& s : segments) {
            ClosestSolid cb;
            b2Vec2 p1(s.from.x * kM, s.from.y * kM);
            b2Vec2 p2(p1.x + s.dir.x * kM, p1.y + s.dir.y * kM);
            level.world.RayCast(&cb, p1, p2);
            hits += cb.fixture ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}

}  // namespace

BENCHMARK(BM_Raycast1000_Facade);
BENCHMARK(BM_Raycast1000_Box2D);
BENCHMARK(BM_Step_Facade);
BENCHMARK(BM_Step_Box2D);
