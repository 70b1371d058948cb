/*
 * Assembles vehicles in code from their content: a chassis body, forks hinged to it, wheels hinged
 * to the forks, a rider and the shadows. BuildVehicle makes what both kinds share; BuildPlayer
 * adds control, sensors and crash handling, while BuildOpponent makes the bodies kinematic for
 * playback. The public methods wrap these two builders in templates and gather them in the
 * VehicleReference registry, and also supply the UpgradeManager with its wheel materials. Steps
 * find each other's objects by child name and tell the rider from the wreck by layer, so names,
 * layers and the order of the steps belong together.
 */
#include "scenes/VehicleBuilder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/gcc_string_warnings.h"
#include "platform/layers.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "race/DeadTrigger.h"
#include "race/ItemTrigger.h"
#include "race/Player.h"
#include "scenes/SoundBank.h"
#include "scenes/StuntContent.h"
#include "vehicle/BlobShadowFollow.h"
#include "vehicle/GroundDetect.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/RagdollReference.h"
#include "vehicle/RollcageDetect.h"
#include "vehicle/RollcageHandler.h"
#include "vehicle/SetSuspension.h"
#include "vehicle/UpgradeManager.h"
#include "vehicle/VehicleReference.h"

using namespace platform;

namespace {

using Kind = MeshRenderer::MeshKind;

// The arm's shape: a ball inside its wheel (never touching the ground first) that gives the
// arm enough inertia for the hinge limits to hold under the chassis' weight.
constexpr float kForkHubPerWheelRadius = 0.8f;
// Metres, the thickness of the drawn strut; the strut has no collider.
constexpr float kForkStrutThickness = 0.05f;
constexpr float kTyreWidthPerRadius = 0.6f;
// The flat tyre's square reaches past the round tyre at its corners (by 13 % of the radius).
constexpr float kFlatTyreSquarePerDiameter = 0.8f;
constexpr Color kShadowColour{0, 0, 0, 0.35f};
constexpr Color kSmokeColour{0.55f, 0.55f, 0.55f, 0.6f};
constexpr Color kDamagedCageColour{0.35f, 0.3f, 0.28f, 1};
constexpr float kDamagedCageScale = 0.92f;  // the bent frame sits a little lower and tighter
constexpr float kCageDetectorMargin = 0.08f;  // metres the hit volume reaches past the frame's sides and top
constexpr float kRiderMass = 40;  // kg, the thrown rider
constexpr Vec3 kHeadAboveSeat{0, 0.61f, 0};  // metres; the rider's head is the fatal part
constexpr float kDeadZoneRadius = 0.14f;
constexpr float kRiderShadowDrop = 0.12f;  // metres from the thrown rider's hips down to the ground he lies on

// The materials of one vehicle. PaletteOf runs once per BuildVehicle, so parts with the same slot
// share a material while two builds do not. Of returns the body paint for a slot without a case of
// its own.
struct Palette {
  MaterialRef body, accent, wheel, rider, shadow;
  const MaterialRef& Of(PaletteSlot slot) const {
    switch (slot) {
      case PaletteSlot::Accent: return accent;
      case PaletteSlot::Wheel: return wheel;
      case PaletteSlot::Rider: return rider;
      case PaletteSlot::Body: break;
    }
    return body;
  }
};

MaterialRef Paint(std::string name, Color colour) {
  auto material = std::make_shared<Material>("Diffuse");
  material->name = std::move(name);
  material->color = colour;
  return material;
}

Palette PaletteOf(const VehicleColours& colours) {
  return {Paint("body", colours.body), Paint("accent", colours.accent), Paint("wheel", colours.wheel),
          Paint("rider", colours.rider), Paint("shadow", kShadowColour)};
}

// Makes an empty object placed relative to its parent. The layer is more than a label: WreckParts
// uses it to leave the rider's body out of the wreck.
GameObject* Child(GameObject& parent, std::string name, Vec3 localPosition, int layer) {
  GameObject* child = GameObject::Create(std::move(name));
  child->transform().SetParent(&parent.transform(), false);
  child->transform().SetLocalPosition(localPosition);
  child->SetLayer(layer);
  return child;
}

// Adds looks only; a part that should also collide needs its collider added separately.
void AddShape(GameObject& object, Kind kind, Vec3 size, const MaterialRef& material) {
  auto* renderer = object.AddComponent<MeshRenderer>();
  renderer->meshKind = kind;
  renderer->meshSize = size;
  renderer->SetSharedMaterial(material);
}

Kind KindOf(PartShape shape) {
  switch (shape) {
    case PartShape::Capsule: return Kind::Capsule;
    case PartShape::Cylinder: return Kind::Cylinder;
    case PartShape::Sphere: return Kind::Sphere;
    case PartShape::Box: break;
  }
  return Kind::Box;
}

// --- rider ------------------------------------------------------------------------------

AnimationClipRef RiderClip(const char* name, WrapMode mode, std::vector<Keyframe> hips) {
  // The clip lasts until its last key, so the list must not be empty and its keys must be in time
  // order. The length is read before the next line moves the list away. The curve addresses the
  // hips by object name, below the "driver" object that carries the Animation; renaming the hips
  // in BuildRider would leave the clips without a target.
  auto clip = std::make_shared<AnimationClip>(name, hips.back().time, mode);
  clip->AddCurve("Driver_Bip001", AnimationClip::Property::LocalPosition, std::move(hips));
  return clip;
}

// The rider rides along as one kinematic body whose colliders stay off until a crash
// throws it (the ragdoll).
void AddRiderBody(GameObject& hips, GameObject& torso, GameObject& head, GameObject& arms) {
  auto* body = hips.AddComponent<Rigidbody>();
  body->SetMass(kRiderMass);
  body->SetIsKinematic(true);
  // These sizes repeat the shapes drawn in BuildRider: radius 0.13 is half the torso's 0.26 width,
  // 0.11 half the head's 0.22, and the arms' box is the drawn box. Change them in pairs.
  auto* trunk = torso.AddComponent<CapsuleCollider>();
  trunk->SetRadius(0.13f);
  trunk->SetHeight(0.5f);
  head.AddComponent<SphereCollider>()->SetRadius(0.11f);
  arms.AddComponent<BoxCollider>()->SetSize({0.34f, 0.07f, 0.36f});
  // Has to come after the colliders above are added, or those added later would stay on and push
  // against the vehicle while riding.
  for (Collider* collider : hips.GetComponentsInChildren<Collider>(true)) collider->SetEnabled(false);
}

// A seated figure: hips at the seat, torso, head and arms reaching to the bars or the wheel.
void BuildRider(GameObject& chassis, const VehicleContent& content, const Palette& paint) {
  const bool motorbike = content.controller.formFactor == RiderForm::MOTORBIKE;
  GameObject* driver = Child(chassis, "driver", content.body.seat, LayerMask::Rider);
  // The hips hang at zero below "driver", which stays at the seat. The clips can therefore give
  // plain offsets from the seat, whatever vehicle it belongs to.
  GameObject* hips = Child(*driver, "Driver_Bip001", Vec3::zero(), LayerMask::Rider);
  GameObject* torso = Child(*hips, "torso", {0, 0.25f, motorbike ? 0.08f : 0}, LayerMask::Rider);
  torso->transform().SetLocalEulerAngles({motorbike ? 25.0f : 5.0f, 0, 0});
  AddShape(*torso, Kind::Capsule, {0.26f, 0.5f, 0.2f}, paint.rider);
  GameObject* head = Child(*torso, "head", {0, 0.36f, 0}, LayerMask::Rider);
  AddShape(*head, Kind::Sphere, {0.22f, 0.22f, 0.22f}, paint.accent);
  GameObject* arms = Child(*torso, "arms", {0, 0.12f, 0.18f}, LayerMask::Rider);
  // Relative to the torso, so the leans add up: 25 + 50 on a motorbike and 5 + 70 otherwise both
  // pitch the arms by 75 degrees.
  arms->transform().SetLocalEulerAngles({motorbike ? 50.0f : 70.0f, 0, 0});
  AddShape(*arms, Kind::Box, {0.34f, 0.07f, 0.36f}, paint.rider);
  AddRiderBody(*hips, *torso, *head, *arms);

  const std::string set = motorbike ? "motorcycle" : "car";
  auto* animation = driver->AddComponent<Animation>();
  // The looping clips end on the pose they start with, so they repeat without a jump. The win clip
  // plays once and may end raised. Clip names are the vehicle kind plus the action, such as
  // "car_idle".
  animation->AddClip(RiderClip((set + "_idle").c_str(), WrapMode::Loop,
                               {{0, Vec3::zero()}, {0.5f, {0, 0.015f, 0}}, {1, Vec3::zero()}}));
  // Driving crouches the rider forward with a quick bob; reversing sits back.
  animation->AddClip(RiderClip((set + "_run").c_str(), WrapMode::Loop,
                               {{0, {0, -0.03f, 0.06f}}, {0.25f, {0, -0.05f, 0.07f}}, {0.5f, {0, -0.03f, 0.06f}}}));
  animation->AddClip(RiderClip((set + "_reverse").c_str(), WrapMode::Loop,
                               {{0, {0, 0, -0.07f}}, {0.5f, {0, 0.01f, -0.08f}}, {1, {0, 0, -0.07f}}}));
  animation->AddClip(RiderClip((set + "_win").c_str(), WrapMode::Once,
                               {{0, Vec3::zero()}, {0.3f, {0, 0.18f, 0}}, {0.6f, {0, 0.05f, 0}}, {1, {0, 0.15f, 0}}}));
  // The default clip is looked up by name, so idle must have been added before this.
  animation->clip = (*animation)[set + "_idle"]->clip;
}

// --- chassis ----------------------------------------------------------------------------

void AddChassisShape(GameObject& chassis, const ChassisContent& shape, const Palette& paint) {
  // A box chassis carries its mesh on its own object, a capsule chassis on a child named "shell".
  // BodyRenderer relies on exactly these two arrangements.
  if (shape.shape == PartShape::Box) {
    chassis.AddComponent<BoxCollider>()->SetSize(shape.size);
    AddShape(chassis, Kind::Box, shape.size, paint.body);
    return;
  }
  auto* capsule = chassis.AddComponent<CapsuleCollider>();
  capsule->SetRadius(shape.radius);
  capsule->SetHeight(shape.length);
  capsule->SetDirection(CapsuleCollider::Direction::Z);
  // The collider can be told to lie along z, but the capsule mesh stands along y and has to be
  // turned. A child is turned because rotating the chassis itself would tilt everything attached
  // to it.
  GameObject* shell = Child(chassis, "shell", Vec3::zero(), LayerMask::Vehicle);
  shell->transform().SetLocalEulerAngles({90, 0, 0});
  AddShape(*shell, Kind::Capsule, {2 * shape.radius, shape.length, 2 * shape.radius}, paint.body);
}

// Decor is drawn and nothing more: the pieces get no collider and so change neither contacts nor
// handling. Their index in the content makes the names distinct.
void AddDecor(GameObject& chassis, const std::vector<DecorPart>& decor, const Palette& paint) {
  for (std::size_t i = 0; i < decor.size(); ++i) {
    const DecorPart& part = decor[i];
    GameObject* piece = Child(chassis, "decor_" + std::to_string(i), part.position, LayerMask::Vehicle);
    piece->transform().SetLocalEulerAngles(part.rotation);
    AddShape(*piece, KindOf(part.shape), part.size, paint.Of(part.colour));
  }
}

// The frame: a solid box with an intact and a damaged look, and a trigger volume a
// little larger on the sides and top that reports hits (its bottom stays clear of the
// wheels). The damaged look and the detector start inactive.
void AddRollcage(GameObject& chassis, const RollcageContent& rollcage, const Palette& paint) {
  GameObject* cage = Child(chassis, "rollcage", rollcage.position, LayerMask::Vehicle);
  cage->AddComponent<BoxCollider>()->SetSize(rollcage.size);
  AddShape(*Child(*cage, "rollcage_intact", Vec3::zero(), LayerMask::Vehicle), Kind::Box, rollcage.size, paint.accent);
  // Lowered by half the lost height so that both looks share a bottom edge. For a cage 1 m high
  // the bent frame is 0.92 m high and 0.04 m lower: its bottom stays at -0.5 and its top drops
  // from 0.5 to 0.42.
  GameObject* damaged = Child(*cage, "rollcage_damaged", {0, -rollcage.size.y * (1 - kDamagedCageScale) / 2, 0},
                              LayerMask::Vehicle);
  AddShape(*damaged, Kind::Box, rollcage.size * kDamagedCageScale, Paint("rollcage_damaged", kDamagedCageColour));
  damaged->SetActive(false);
  GameObject* detector = Child(*cage, "rollcage_detector", {0, kCageDetectorMargin / 2, 0}, LayerMask::Vehicle);
  auto* volume = detector->AddComponent<BoxCollider>();
  // The margin counts twice in x and z, for two sides, but once in y, for the top alone. With the
  // upward shift of half a margin, a cage 1 m high gets a volume from -0.5 to 0.58.
  volume->SetSize(rollcage.size + Vec3{2 * kCageDetectorMargin, kCageDetectorMargin, 2 * kCageDetectorMargin});
  volume->SetIsTrigger(true);
  detector->AddComponent<RollcageDetect>();
  detector->SetActive(false);
}

// The counterpart of AddChassisShape: tries the chassis object first, then its "shell" child, and
// gives null when neither has a mesh.
Renderer* BodyRenderer(Transform& chassis) {
  if (auto* renderer = chassis.gameObject().GetComponent<MeshRenderer>()) return renderer;
  Transform* shell = chassis.Find("shell");
  return shell ? shell->gameObject().GetComponent<MeshRenderer>() : nullptr;
}

// The player's rollcage takes hits; its handler switches the detector on.
void AddRollcageHandler(GameObject& root, Transform& chassis) {
  Transform* cage = chassis.Find("rollcage");
  // The rollcage is optional content; without one the vehicle gets no handler. When it exists, its
  // children are taken for granted under the names AddRollcage gave them.
  if (!cage) return;
  auto* handler = root.AddComponent<RollcageHandler>();
  handler->detector = cage->Find("rollcage_detector")->gameObject().GetComponent<RollcageDetect>();
  handler->rollcageMeshCollider = cage->gameObject().GetComponent<BoxCollider>();
  // The order is intact first, damaged second.
  handler->rollcageParts = {cage->Find("rollcage_intact")->gameObject().GetComponent<MeshRenderer>(),
                            cage->Find("rollcage_damaged")->gameObject().GetComponent<MeshRenderer>()};
  handler->vehicle = BodyRenderer(chassis);
}

// The wreck: every body of the vehicle but the rider's, which a crash kicks.
std::vector<Ref<Rigidbody>> WreckParts(GameObject& root) {
  // Call it once the forks and wheels exist, since it collects what is there at that moment. A
  // vehicle with two wheels yields five bodies: the chassis, two forks and two wheels. The rider's
  // body is skipped by its layer.
  std::vector<Ref<Rigidbody>> wreck;
  for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>(true)) {
    if (body->gameObject().layer() != LayerMask::Rider) wreck.emplace_back(body);
  }
  return wreck;
}

// Every rider collider, and the loose parts a crash lets fall.
void AddRagdoll(GameObject& root, Rigidbody& chassis, std::vector<Ref<Rigidbody>> looseParts) {
  auto* ragdoll = root.AddComponent<RagdollReference>();
  // Searching from "driver" gathers the same colliders that AddRiderBody switched off. The dead
  // zone is a child of the chassis and stays out of this list.
  Transform* rider = chassis.transform().Find("driver");
  for (Collider* collider : rider->gameObject().GetComponentsInChildren<Collider>(true)) {
    ragdoll->colliders.emplace_back(collider);
  }
  ragdoll->vehicleRigidbodies = std::move(looseParts);
}

// A sensor at the rider's head, fixed to the chassis: touching the ground ends the run.
void AddDeadZone(Transform& chassis, Vec3 seat) {
  // Parented to the chassis rather than to the rider's animated hips, so the sensor does not bob
  // with the clips and is not among the colliders a crash hands to the ragdoll.
  GameObject* zone = Child(chassis.gameObject(), "dead_zone", seat + kHeadAboveSeat, LayerMask::Rider);
  auto* sensor = zone->AddComponent<SphereCollider>();
  sensor->SetRadius(kDeadZoneRadius);
  sensor->SetIsTrigger(true);
  zone->AddComponent<DeadTrigger>();
}

// Front wheels come first, then rear, the same order as in AddCrashColliders: entry i of
// groundDetect and of wheelColliders belongs to the same wheel. The controller's wheel lists must
// be filled before.
void AddGroundDetectors(Motorcycle_Controller& controller) {
  for (const auto* wheels : {&controller.frontWheels, &controller.rearWheels}) {
    for (const auto& wheel : *wheels) controller.groundDetect.emplace_back(wheel->AddComponent<GroundDetect>());
  }
}

AudioClipRef EngineClip() { return SoundBank::Shared().value.Clip("engine"); }

// The chassis sits at the root's origin, so positions given for the chassis and for the wheels are
// measured from the same point. The body is returned because the forks are hinged to it.
Rigidbody* BuildChassis(GameObject& root, const VehicleContent& content, const Palette& paint) {
  GameObject* chassis = Child(root, "body", Vec3::zero(), LayerMask::Vehicle);
  auto* body = chassis->AddComponent<Rigidbody>();
  body->SetMass(content.body.chassis.mass);
  AddChassisShape(*chassis, content.body.chassis, paint);
  auto* engine = chassis->AddComponent<AudioSource>();
  engine->clip = EngineClip();
  engine->loop = true;
  // A bare marker: nothing here sets the body's own centre of mass. BuildPlayer finds the object
  // by this name and passes it to the controller.
  Child(*chassis, "centerOfMass", content.body.chassis.centerOfMass, LayerMask::Vehicle);
  // Smoke leaves along the emitter's +z: turned to blow out behind the vehicle.
  Child(*chassis, "exhaust", content.body.exhaust, LayerMask::Vehicle)->transform().SetLocalEulerAngles({0, 180, 0});
  AddDecor(*chassis, content.body.decor, paint);
  if (content.body.rollcage) AddRollcage(*chassis, *content.body.rollcage, paint);
  BuildRider(*chassis, content, paint);
  return body;
}

// --- forks and wheels -------------------------------------------------------------------

// The fork's origin sits on the axle; its hinge pivots at the anchor on the chassis.
GameObject* BuildFork(GameObject& root, const WheelContent& wheel, const std::string& name, Rigidbody& chassis,
                      const Palette& paint) {
  GameObject* fork = Child(root, name, wheel.position, LayerMask::Wheel);
  fork->AddComponent<Rigidbody>()->SetMass(wheel.fork.mass);
  fork->AddComponent<SphereCollider>()->SetRadius(wheel.radius * kForkHubPerWheelRadius);
  auto* hinge = fork->AddComponent<HingeJoint>();
  // The pivot seen from the axle, as the joint wants it. With the anchor at (0, 0.1, 0.3) and the
  // wheel at (0, -0.3, 0.6) it is (0, 0.4, -0.3), so the strut below is 0.5 m long and centred at
  // (0, 0.2, -0.15).
  const Vec3 toPivot = wheel.fork.anchor - wheel.position;
  hinge->SetAnchor(toPivot);
  hinge->SetAxis(wheel.fork.axis);
  hinge->SetConnectedBody(&chassis);
  hinge->useLimits = true;
  hinge->limits = {wheel.fork.lowerLimit, wheel.fork.upperLimit};
  // A spring of 0 in the content turns the spring off, which leaves the fork to swing freely
  // between its limits.
  hinge->useSpring = wheel.fork.spring > 0;
  hinge->spring = {wheel.fork.spring, wheel.fork.damper, wheel.fork.targetPosition};

  GameObject* strut = Child(*fork, "strut", toPivot * 0.5f, LayerMask::Wheel);
  // The strut's box is long in y, so its up axis is turned towards the pivot. This needs an anchor
  // that does not coincide with the axle.
  strut->transform().SetLocalRotation(Quat::FromToRotation(Vec3::up(), toPivot.normalized()));
  AddShape(*strut, Kind::Box, {kForkStrutThickness, toPivot.magnitude(), kForkStrutThickness}, paint.accent);
  return fork;
}

// A wrecked wheel's flat tyre: a square across the tyre that stops the wheel rolling on
// like a ball once the run is lost. Inactive until a crash.
GameObject* AddCrashCollider(GameObject& wheel, float radius) {
  GameObject* flat = Child(wheel, "crash_collider", Vec3::zero(), LayerMask::Wheel);
  // For a radius of 0.5 m the side is 0.8 m: the flat faces lie 0.4 m from the axle, inside the
  // tyre, and the corners about 0.57 m, outside it. The wheel then comes to rest on a face instead
  // of rolling.
  const float side = 2 * radius * kFlatTyreSquarePerDiameter;
  flat->AddComponent<BoxCollider>()->SetSize({radius * kTyreWidthPerRadius, side, side});
  flat->SetActive(false);
  return flat;
}

// The wheel is hinged to the fork, not to the chassis: it spins about x and follows the fork's
// swing. The fork must therefore be built first.
GameObject* BuildWheel(GameObject& root, const WheelContent& wheel, const std::string& name, GameObject& fork,
                       bool visible, const Palette& paint) {
  GameObject* object = Child(root, name, wheel.position, LayerMask::Wheel);
  object->AddComponent<Rigidbody>()->SetMass(wheel.mass);
  object->AddComponent<SphereCollider>()->SetRadius(wheel.radius);
  auto* axle = object->AddComponent<HingeJoint>();
  axle->SetAxis(Vec3::right());
  axle->SetConnectedBody(fork.GetComponent<Rigidbody>());
  // Invisible wheels keep the same body, collider and joint; just the drawn parts are left out.
  if (!visible) return object;
  const float width = wheel.radius * kTyreWidthPerRadius;
  GameObject* tyre = Child(*object, "tyre", Vec3::zero(), LayerMask::Wheel);
  // The cylinder mesh stands along y; a quarter turn about z lays it along the axle.
  tyre->transform().SetLocalEulerAngles({0, 0, 90});
  AddShape(*tyre, Kind::Cylinder, {2 * wheel.radius, width, 2 * wheel.radius}, paint.wheel);
  // A spoke across the hub, so the wheel is seen turning.
  GameObject* spoke = Child(*object, "spoke", Vec3::zero(), LayerMask::Wheel);
  // Slightly wider than the tyre, so it shows on both faces, and 1.6 radii long, so it stays
  // within the tyre's diameter of 2.
  AddShape(*spoke, Kind::Box, {width * 1.05f, wheel.radius * 0.25f, wheel.radius * 1.6f}, paint.accent);
  return object;
}

// The shadow's object is moved to what casts it (the chassis, the thrown rider); its
// dark patch lies flat `drop` below, on the ground, not through the body it follows.
GameObject* BuildShadow(GameObject& root, const char* name, float drop, Vec3 size, const Palette& paint) {
  GameObject* shadow = Child(root, name, Vec3::zero(), LayerMask::IgnoreRaycast);
  GameObject* patch = Child(*shadow, "patch", {0, -drop, 0}, LayerMask::IgnoreRaycast);
  patch->transform().SetLocalEulerAngles({90, 0, 0});
  AddShape(*patch, Kind::Quad, size, paint.shadow);
  return shadow;
}

// What BuildVehicle hands to the two builders. Forks and wheels are appended together, so entry i
// of a fork list carries entry i of the wheel list for the same axle. The pointers do not own the
// objects.
struct BuiltVehicle {
  GameObject* root = nullptr;
  Rigidbody* chassis = nullptr;
  std::vector<GameObject*> frontForks, rearForks, frontWheels, rearWheels;
  GameObject* blobShadow = nullptr;
  GameObject* blobDriver = nullptr;
};

BuiltVehicle BuildVehicle(const VehicleContent& content) {
  const Palette paint = PaletteOf(content.colours);
  BuiltVehicle built;
  built.root = GameObject::Create(content.specs.vehicleName);
  built.root->SetLayer(LayerMask::Vehicle);
  built.chassis = BuildChassis(*built.root, content, paint);
  // Ends as the height of the lowest wheel's underside: a wheel at y -0.3 with radius 0.35 gives
  // -0.65, and the shadow patch drops 0.65 m. It starts at 0, so the drop is never negative.
  float lowest = 0;
  for (const WheelContent& wheel : content.body.wheels) {
    const bool front = wheel.axle == Axle::Front;
    // Picks the list for this axle; its size before the push also numbers the parts. The first
    // front pair is "front_fork" and "front_wheel", the next "front_fork_1" and "front_wheel_1".
    // The suffix is worked out once, before the fork is added, so both parts get the same one.
    auto& forks = front ? built.frontForks : built.rearForks;
    const std::string prefix = front ? "front_" : "rear_";
    GCC_STRING_FALSE_POSITIVE_BEGIN
    const std::string suffix = forks.empty() ? "" : "_" + std::to_string(forks.size());
    GCC_STRING_FALSE_POSITIVE_END
    forks.push_back(BuildFork(*built.root, wheel, prefix + "fork" + suffix, *built.chassis, paint));
    (front ? built.frontWheels : built.rearWheels)
        .push_back(BuildWheel(*built.root, wheel, prefix + "wheel" + suffix, *forks.back(), content.body.wheelsVisible,
                              paint));
    lowest = std::min(lowest, wheel.position.y - wheel.radius);
  }
  const Vec3 extent = content.body.chassis.shape == PartShape::Box
                          ? content.body.chassis.size
                          : Vec3{2 * content.body.chassis.radius, 0, content.body.chassis.length};
  // The patch is laid flat, which turns its height into length along z. A chassis 0.5 m wide and
  // 1.4 m long gets a patch of 0.8 by 1.8 m.
  built.blobShadow = BuildShadow(*built.root, "blob_shadow", -lowest, {extent.x + 0.3f, extent.z + 0.4f, 1}, paint);
  built.blobDriver = BuildShadow(*built.root, "blob_driver", kRiderShadowDrop, {0.5f, 0.5f, 1}, paint);
  // Hidden at first, because the rider has a shadow of his own only after being thrown.
  built.blobDriver->SetActive(false);
  return built;
}

void AddCrashColliders(Motorcycle_Controller& controller) {
  for (const auto* wheels : {&controller.frontWheels, &controller.rearWheels}) {
    for (const auto& wheel : *wheels) {
      // Taken from the wheel's collider, so the flat tyre fits the radius the wheel was really
      // built with.
      const float radius = wheel->GetComponent<SphereCollider>()->radius();
      controller.wheelColliders.emplace_back(AddCrashCollider(*wheel, radius));
    }
  }
}

// Serves two ways: as a template the player's controller is given, and directly as a child of the
// opponent's exhaust. At 1.2 m/s for 0.9 s a puff travels about 1.1 m.
GameObject* BuildSmoke() {
  GameObject* object = GameObject::Create("exhaust_smoke");
  auto* smoke = object->AddComponent<ParticleSystem>();
  smoke->playOnAwake = false;
  smoke->startLifetime = 0.9f;
  smoke->startSpeed = 1.2f;
  smoke->startColor = kSmokeColour;
  smoke->gravityModifier = -0.05f;  // drifts up
  smoke->coneAngle = 12;
  smoke->maxParticles = 60;
  return object;
}

template <class T>
std::vector<Ref<T>> Refs(const std::vector<T*>& objects) {
  return {objects.begin(), objects.end()};
}

// The two casts carry the enum's number across, so the content's enums and the controller's must
// list their values in the same order. A new tuning field has no effect until it is copied here as
// well.
void ApplyTuning(Motorcycle_Controller& controller, const ControllerTuning& tuning) {
  controller.wheelDriveType = static_cast<Motorcycle_Controller::eWheelDriveType>(tuning.wheelDriveType);
  controller.formFactor = static_cast<Motorcycle_Controller::form>(tuning.formFactor);
  controller.driveTorque = tuning.driveTorque;
  controller.brakeTorque = tuning.brakeTorque;
  controller.reverseTorque = tuning.reverseTorque;
  controller.brakeConstant = tuning.brakeConstant;
  controller.maxDriveWheelVelocity = tuning.maxDriveWheelVelocity;
  controller.maxReverseDriveWheelVelocity = tuning.maxReverseDriveWheelVelocity;
  controller.inAirRotationSpeed = tuning.inAirRotationSpeed;
  controller.inGroundRotationSpeed = tuning.inGroundRotationSpeed;
  controller.wheelieStrength = tuning.wheelieStrength;
  controller.fuelTank = tuning.fuelTank;
  controller.minEmitSmoke = tuning.minEmitSmoke;
  controller.maxEmitSmoke = tuning.maxEmitSmoke;
  controller.minSizeSmoke = tuning.minSizeSmoke;
  controller.maxSizeSmoke = tuning.maxSizeSmoke;
  controller.pitchVelocity = tuning.pitchVelocity;
  controller.minPitch = tuning.minPitch;
  controller.maxPitch = tuning.maxPitch;
}

// The order matters: the controller's wheel lists are filled before the detectors and crash
// colliders walk them, and the wreck is collected after all bodies exist. The smoke template is
// made on the first call and shared by later ones.
GameObject* BuildPlayer(const VehicleContent& content, const StuntTuning& stunts) {
  static const TemplateRef smoke = MakeTemplate("exhaust_smoke", BuildSmoke);
  BuiltVehicle built = BuildVehicle(content);
  auto* controller = built.root->AddComponent<Motorcycle_Controller>();
  controller->vehicleSpecs = content.specs;
  controller->body = built.chassis;
  controller->frontForks = Refs(built.frontForks);
  controller->rearForks = Refs(built.rearForks);
  controller->frontWheels = Refs(built.frontWheels);
  controller->rearWheels = Refs(built.rearWheels);
  ApplyTuning(*controller, content.controller);
  Transform& chassis = built.chassis->transform();
  controller->centerOfMass = &chassis.Find("centerOfMass")->gameObject();
  controller->exhaust = &chassis.Find("exhaust")->gameObject();
  controller->smoke = smoke;
  controller->blobShadow = built.blobShadow;
  controller->blobDriver = built.blobDriver;
  AddGroundDetectors(*controller);
  AddCrashColliders(*controller);
  AddDeadZone(chassis, content.body.seat);
  chassis.gameObject().AddComponent<ItemTrigger>();
  built.root->AddComponent<Player>();
  AddRagdoll(*built.root, *built.chassis, WreckParts(*built.root));
  AddRollcageHandler(*built.root, chassis);
  // Comes last, so the stunt tuning is applied to a root that already has its controller and other
  // components.
  StuntContent::Apply(*built.root, stunts);
  return built.root;
}

// Played back from a recording: every body follows its Transform until a crash.
GameObject* BuildOpponent(const VehicleContent& content) {
  BuiltVehicle built = BuildVehicle(content);
  // Runs before the ragdoll is set up and covers the chassis, forks, wheels and rider alike, so
  // that physics does not pull against the played-back pose.
  for (Rigidbody* body : built.root->GetComponentsInChildren<Rigidbody>(true)) body->SetIsKinematic(true);
  AddRagdoll(*built.root, *built.chassis, WreckParts(*built.root));
  auto* chassisCollider = built.chassis->GetComponent<Collider>();
  for (const auto* wheels : {&built.frontWheels, &built.rearWheels}) {
    // A wheel's joint links it to its fork and not to the chassis, so this pair is exempted
    // explicitly. Otherwise an overlap could push them apart once a crash frees the bodies. The
    // exemption covers the chassis' own collider, not the rollcage's.
    for (GameObject* wheel : *wheels) Physics::IgnoreCollision(*wheel->GetComponent<SphereCollider>(), *chassisCollider);
  }
  for (const auto* forks : {&built.frontForks, &built.rearForks}) {
    for (GameObject* fork : *forks) fork->AddComponent<SetSuspension>()->vehicleSpecs = content.specs;
  }
  Transform* exhaust = built.chassis->transform().Find("exhaust");
  BuildSmoke()->transform().SetParent(exhaust, false);
  built.blobShadow->AddComponent<BlobShadowFollow>()->target = &built.chassis->gameObject();
  // The hips lie two levels below the chassis, inside "driver", hence the deep search. Following
  // them keeps the shadow with the rider after he leaves the seat.
  built.blobDriver->AddComponent<BlobShadowFollow>()->target = &built.chassis->transform().FindDeep("Driver_Bip001")->gameObject();
  return built.root;
}

}  // namespace

TemplateRef VehicleBuilder::PlayerTemplate(const VehicleContent& content, const StuntTuning& stunts) {
  // Content and tuning are captured by value, so the recipe does not depend on how long the
  // caller's objects live.
  return MakeTemplate(content.specs.vehicleName, [content, stunts] { return BuildPlayer(content, stunts); });
}

TemplateRef VehicleBuilder::OpponentTemplate(const VehicleContent& content) {
  // The suffix keeps the name apart from the player's template of the same vehicle.
  return MakeTemplate(content.specs.vehicleName + "_opponent", [content] { return BuildOpponent(content); });
}

// Both files are read before a registry is touched, so an error returns null and creates nothing.
// They are read even when a registry already exists, and a bad file is reported then too.
ContentLoad<VehicleReference*> VehicleBuilder::CreateRegistry(const std::filesystem::path& contentDir) {
  const ContentLoad<std::vector<VehicleContent>> vehicles = VehicleContent::LoadAll(contentDir);
  if (!vehicles.ok()) return {nullptr, vehicles.error};
  const ContentLoad<StuntTuning> stunts = StuntContent::Load(StuntContent::File(contentDir));
  if (!stunts.ok()) return {nullptr, stunts.error};
  return {CreateRegistry(vehicles.value, stunts.value), {}};
}

// A registry kept from an earlier scene stays the one; no second one is made.
VehicleReference* VehicleBuilder::CreateRegistry(const std::vector<VehicleContent>& vehicles, const StuntTuning& stunts) {
  // In this case the vehicles and stunts passed in are ignored.
  if (VehicleReference::exists()) return VehicleReference::Instance();
  ConstructionScope scope;
  auto* registry = GameObject::Create("VehicleReference")->AddComponent<VehicleReference>();
  for (const VehicleContent& content : vehicles) {
    // The three lists grow together: one index gives a vehicle's player template, its opponent and
    // its specs.
    registry->vehicles.push_back(PlayerTemplate(content, stunts));
    registry->enemyVehicles.push_back(OpponentTemplate(content));
    registry->vehicleSpecs.push_back(content.specs);
  }
  return registry;
}

// Loads first and adds the component after, so a failed load leaves the host unchanged.
ContentLoad<UpgradeManager*> VehicleBuilder::AddUpgradeManager(GameObject& host, const std::filesystem::path& contentDir) {
  const ContentLoad<WheelMaterials> materials = VehicleContent::LoadWheelMaterials(contentDir);
  if (!materials.ok()) return {nullptr, materials.error};
  auto* upgrades = host.AddComponent<UpgradeManager>();
  SetWheelMaterials(*upgrades, materials.value);
  return {upgrades, {}};
}

void VehicleBuilder::SetWheelMaterials(UpgradeManager& upgrades, const WheelMaterials& materials) {
  // Stops at the shorter of the two lists: with three rear materials, levels 0 to 2 are set and
  // later slots keep what they held.
  for (std::size_t level = 0; level < materials.rear.size() && level < upgrades.physicMaterials.size(); ++level) {
    upgrades.physicMaterials[level] = std::make_shared<PhysicMaterial>(materials.rear[level]);
  }
  // Written after the loop, so the front material wins should the rear levels reach its slot.
  upgrades.physicMaterials[UpgradeManager::kFrontWheelMaterial] = std::make_shared<PhysicMaterial>(materials.front);
}
