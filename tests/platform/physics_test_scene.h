// Small scenes for the physics tests: a headless engine stepped one fixed step per
// frame, static boxes, dynamic bodies, and a recorder of contact callbacks.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameobject.h"
#include "platform/physics.h"
#include "support/EngineFixture.h"

// Every contact callback its object gets, as "TriggerEnter other", "CollisionStay other".
class ContactLog : public platform::Behaviour {
 public:
  // The log keeps the other object's name as text taken during the callback, so entries can still
  // be read after that object is gone.
  void OnTriggerEnter(platform::Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(platform::Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(platform::Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const platform::Collision& collision) override {
    Note("CollisionEnter", *collision.collider);
    collisionEnters.push_back(collision);
  }
  void OnCollisionStay(const platform::Collision& collision) override { Note("CollisionStay", *collision.collider); }
  void OnCollisionExit(const platform::Collision& collision) override { Note("CollisionExit", *collision.collider); }

  // Compares whole entries: "CollisionEnter ground" counts the enters with that object, while
  // "CollisionEnter" alone matches nothing.
  long Count(std::string_view entry) const { return std::count(entries.begin(), entries.end(), entry); }

  std::vector<std::string> entries;
  std::vector<platform::Collision> collisionEnters;

 private:
  void Note(const char* what, const platform::Collider& other) { entries.push_back(std::string(what) + " " + other.name()); }
};

// Tests build a scene with the static helpers and then advance it with FixedSteps or Seconds. The
// helpers return a collider or a body, and the rest of the object is reached through its
// gameObject().
class PhysicsTest : public EngineTest {
 protected:
  // One fixed step per frame, so a test counts steps exactly.
  void FixedSteps(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(engine.config().fixedDeltaTime);
  }
  // Rounded rather than cut off, because a quotient such as 1.5 / 0.02 may land just under 75 in
  // float and would then lose a step.
  void Seconds(float seconds) { FixedSteps(static_cast<int>(std::lround(seconds / engine.config().fixedDeltaTime))); }

  // The position is the box's centre and the size its full edge lengths. The object is placed
  // before the collider is added, so the collider starts out where it belongs. It is static
  // because it gets no Rigidbody.
  static platform::BoxCollider* StaticBox(std::string name, platform::Vec3 position, platform::Vec3 size,
                                          platform::Quat rotation = {}) {
    platform::GameObject* object = platform::GameObject::Create(std::move(name));
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    auto* box = object->AddComponent<platform::BoxCollider>();
    box->SetSize(size);
    return box;
  }

  static platform::Rigidbody* DynamicBox(std::string name, platform::Vec3 position, platform::Vec3 size,
                                         platform::Quat rotation = {}) {
    platform::BoxCollider* box = StaticBox(std::move(name), position, size, rotation);
    // The body comes after the collider, on an object that is already placed and sized.
    return box->gameObject().AddComponent<platform::Rigidbody>();
  }

  // The position is the centre, so a ball resting on a floor at y = 0 has its radius as y.
  static platform::Rigidbody* Ball(std::string name, platform::Vec3 position, float radius) {
    platform::GameObject* object = platform::GameObject::Create(std::move(name));
    object->transform().SetPosition(position);
    object->AddComponent<platform::SphereCollider>()->SetRadius(radius);
    return object->AddComponent<platform::Rigidbody>();
  }

  // A wide floor whose top is at y = 0.
  static platform::BoxCollider* Ground(std::string name = "ground") {
    return StaticBox(std::move(name), {0, -0.5f, 0}, {20, 1, 40});
  }
};
