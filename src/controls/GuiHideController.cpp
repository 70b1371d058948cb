/*
 * Moves a GUI element between a shown and a hidden position, at once or by a tween, and keeps a
 * registry by name for the static calls. Awake registers the element and Start learns both
 * positions; until then SetHide and HideImmediately log an error and do nothing. A slide's end is
 * judged by time alone: Update counts up to hidingTimeout, then FinishSlide ends the move and
 * invokes the follow-up method.
 */
#include "controls/GuiHideController.h"

#include <map>

#include "controls/GuiCameraRescale.h"
#include "platform/engine.h"
#include "platform/gameobject.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/tween.h"

using platform::Vec3;

namespace {

using Registry = std::map<std::string, platform::Ref<GuiHideController>, std::less<>>;

// Built on first use and shared by all elements. The std::less<> comparison lets a string_view be
// looked up without making a string of it.
Registry& hideGuiDict() {
  static Registry registry;
  return registry;
}

const char* EaseName(GuiHideController::eHideType type) {
  using Type = GuiHideController::eHideType;
  switch (type) {
    case Type::EASEINEXPO: return "easeInExpo";
    case Type::EASEOUTEXPO: return "easeOutExpo";
    case Type::EASEINOUTEXPO: return "easeInOutExpo";
    // With no name, HideGui sets no easing and the tween uses its own default.
    default: return nullptr;
  }
}

}  // namespace

void GuiHideController::Awake() {
  guiReposition = GetComponent<GuiScreenReposition>();
  // After the element's own GuiScreenReposition, which subscribed in its creation step.
  if (GuiCameraRescale* rescale = GuiCameraRescale::Instance()) {
    rescale->screenResized.Subscribe(this, [this] { FitScreen(); });
  }
  // Indexing adds an empty entry for a new name, which is filled below. When another element holds
  // the name, that one keeps it and this element stays out of the registry.
  auto& entry = hideGuiDict()[name()];
  if (entry && entry.get() != this) {
    platform::Debug::LogError("GuiHideController: \"" + name() + "\" is registered by another element already");
    return;
  }
  entry = this;
}

void GuiHideController::Start() {
  const bool anchored = guiReposition && guiReposition->isRelativeToScreen;
  showPosition = anchored ? guiReposition->GetPosition() : transform().position();
  LearnPositions();
  isInitialized = true;
}

void GuiHideController::LearnPositions() {
  if (guiReposition) {
    hidePosition = guiReposition->GetHidePosition(hideDirection);
  } else {
    const platform::Engine& engine = platform::Engine::Current();
    // One screen width and height away from the shown position: on a 1920 by 1080 screen, (100,
    // 50) hides at (2020, 1130).
    hidePosition = showPosition +
                   Vec3{static_cast<float>(engine.screenWidth()), static_cast<float>(engine.screenHeight()), 0};
  }
}

void GuiHideController::FitScreen() {
  if (!isInitialized) return;
  // The element's reposition has just put it on its new anchor, if it has one.
  if (guiReposition && guiReposition->isRelativeToScreen) {
    // Only x and y follow the new anchor; the depth learnt in Start is kept.
    const float depth = showPosition.z;
    showPosition = guiReposition->GetPosition();
    showPosition.z = depth;
  }
  LearnPositions();
  // A running tween would go on pulling the element to its old goal, so it is stopped before the
  // element is put at the end of its move. isMovingToHide stays set, so Update still runs out the
  // time and FinishSlide still follows.
  if (isMovingToHide) platform::Tween::Stop(&gameObject());
  transform().SetPosition(isHidden ? hidePosition : showPosition);
}

void GuiHideController::SetHide(bool hide) {
  if (!isInitialized) {
    platform::Debug::LogError(std::string(kNotInitialized));
    return;
  }
  // A request for the present state, or one made during a slide, is dropped and not queued.
  if (hide == isHidden || isMovingToHide) return;
  // Has to come before isMovingToHide is set, because HideGui returns at once while that flag is
  // true.
  HideGui(hide);
  // Changes as the slide begins, so during the move it names the goal; FinishSlide relies on this
  // to pick the hide or the show follow-up.
  isHidden = hide;
  isMovingToHide = hideType != eHideType::INSTANT;
  isWaitingToInvokeMethod = true;
  hidingTime = 0;
}

void GuiHideController::HideGui(bool state) {
  if (isMovingToHide) return;
  if (hideType == eHideType::INSTANT) {
    HideImmediately(state);
    return;
  }
  platform::TweenArgs args{{"position", state ? hidePosition : showPosition}, {"looptype", "none"}};
  if (const char* ease = EaseName(hideType)) args.Set("easetype", std::string(ease));
  platform::Tween::MoveTo(&gameObject(), args);
}

void GuiHideController::HideImmediately(bool state) {
  if (!isInitialized) {
    platform::Debug::LogError(std::string(kNotInitialized));
    return;
  }
  transform().SetPosition(state ? hidePosition : showPosition);
  isHidden = state;
  isMovingToHide = false;
}

void GuiHideController::Update() {
  if (hideAtStart && !hideAtStartDone) {
    // Waits for Update because HideImmediately needs the positions that Start learns. The done
    // flag keeps it to one time, so the element can be shown later.
    HideImmediately(true);
    hideAtStartDone = true;
  }
  if (!isMovingToHide) return;
  hidingTime += platform::Time::deltaTime();
  if (hidingTime > hidingTimeout) FinishSlide();
}

void GuiHideController::FinishSlide() {
  isMovingToHide = false;
  if (!isWaitingToInvokeMethod) return;
  const auto& receiver = isHidden ? invokeAfterHideScript : invokeAfterShowScript;
  const std::string& method = isHidden ? methodToInvokeAfterHide : methodToInvokeAfterShow;
  // Without a receiver or a method name the slide simply ends with no call.
  if (receiver && !method.empty()) receiver->Invoke(method, isHidden ? delayToInvokeAfterHide : delayToInvokeAfterShow);
  isWaitingToInvokeMethod = false;
}

void GuiHideController::OnDestroy() {
  // Only this element's own entry goes: the others stay reachable by name.
  auto& registry = hideGuiDict();
  if (auto it = registry.find(name()); it != registry.end() && (!it->second || it->second.get() == this)) {
    registry.erase(it);
  }
}

GuiHideController* GuiHideController::Registered(std::string_view objectName) {
  const auto& registry = hideGuiDict();
  const auto it = registry.find(objectName);
  // An unknown name gives null here without a log entry; RegisteredOrLog adds the message for the
  // static calls below.
  return it == registry.end() ? nullptr : it->second.get();
}

GuiHideController* GuiHideController::RegisteredOrLog(std::string_view objectName) {
  GuiHideController* controller = Registered(objectName);
  if (!controller) platform::Debug::Log("GuiHideController: no element \"" + std::string(objectName) + "\" to hide");
  return controller;
}

void GuiHideController::HideGui(std::string_view objectName, bool state) {
  if (GuiHideController* controller = RegisteredOrLog(objectName)) controller->HideGui(state);
}

void GuiHideController::HideImmediately(std::string_view objectName, bool state) {
  if (GuiHideController* controller = RegisteredOrLog(objectName)) controller->HideImmediately(state);
}
