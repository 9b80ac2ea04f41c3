// A scene with a physics world and helpers that build bodies, for the physics tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace sw::test {

// Counts the contact callbacks its object receives.
class ContactRecorder : public Component {
    SW_COMPONENT(ContactRecorder)
public:
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnter;
        lastOther = &other;
    }
    void OnTriggerStay(Collider&) override { ++triggerStay; }
    void OnTriggerExit(Collider& other) override {
        ++triggerExit;
        lastOther = &other;
    }
    void OnCollisionEnter(Collision& c) override {
        ++collisionEnter;
        lastCollision = c;
    }
    void OnCollisionExit(Collision&) override { ++collisionExit; }

    int triggerEnter = 0;
    int triggerStay = 0;
    int triggerExit = 0;
    int collisionEnter = 0;
    int collisionExit = 0;
    Collider* lastOther = nullptr;
    Collision lastCollision{};
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : world(log), scene(world.createScene("physics")) { log.setEcho(false); }

    // Runs frames of the fixed step for the given seconds of game time.
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) world.frame(kDt);
    }

    // A static box whose top face is at height topY.
    BoxCollider& ground(float topY = 0.0f, Vec3 size = {200.0f, 1.0f, 200.0f}) {
        Object& o = scene.createObject("Ground");
        o.transform().setPosition({0.0f, topY - size.y * 0.5f, 0.0f});
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        return box;
    }

    // A dynamic box of the given size and mass at a position.
    Rigidbody& box(std::string name, Vec3 position, Vec3 size = Vec3::one(), float mass = 1.0f) {
        Object& o = scene.createObject(std::move(name));
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>().setSize(size);
        auto& rb = o.addComponent<Rigidbody>();
        rb.setMass(mass);
        return rb;
    }

    PhysicsWorld& physics() { return scene.extension<PhysicsWorld>(); }

    static constexpr float kDt = 0.02f;
    Log log;
    World world;
    Scene& scene;
};

}  // namespace sw::test
