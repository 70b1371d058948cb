// Overlays: the panels the engine itself draws over whatever a scene shows (alert
// dialogs, the desktop's achievements and leaderboards views).
//
// An overlay hangs from the input GUI camera (`UIManager::inputCamera`) at a distance
// nearer than anything a scene puts there, so it covers the scene's GUI and goes with
// the camera when the scene unloads. Its root carries the modal layer that keeps
// pointers and keys to it; a full-screen shade behind its box takes the taps that miss
// the box. These are the pieces overlays are built from. An overlay answers the back
// key (Escape) itself, in LateUpdate; a scene that also answers it asks `Showing()`
// first and leaves that press to the overlay. Main thread only.
#pragma once

#include <string>

#include "platform/gameobject.h"
#include "platform/gui_button.h"
#include "platform/gui_text.h"
#include "platform/math.h"
#include "platform/render.h"

namespace platform::overlay {

constexpr float kFrontStep = -0.2f;  // GUI units nearer the camera: a part over the one it sits on

// An overlay is up and has not been answered: it, not the scene, has the back key.
bool Showing();
// Called once as an overlay opens and once as it is answered or goes.
void NoteOpened();
void NoteAnswered();

// The camera overlays hang from now; null without one.
Camera* TargetCamera();
// An object on the GUI layer, child of `parent` at `at` (local GUI units).
GameObject* Part(const char* name, Transform* parent, Vec3 at);
// The overlay's root `distance` GUI units in front of the camera.
GameObject* Root(const char* name, Camera& camera, float distance);
// A full-screen sheet of `colour` behind the overlay's box, hit by pointers but deaf
// to them, so a tap beside the box lands on it and goes no further.
void Shade(const char* name, Transform* root, Color colour);

struct LabelStyle {
  float characterSize = 30;  // GUI units
  Color colour = Color::white();
  SpriteText::ALIGNMENT alignment = SpriteText::ALIGNMENT::CENTER;
};
// A boxed label `size` GUI units big centred at `at` (for CENTER; its left or right
// edge at `at` for LEFT or RIGHT); a long text shrinks to half size rather than spill.
SpriteText* Label(const char* name, Transform* parent, Vec3 at, Vec2 size, const LabelStyle& style, std::string text);
// A push button of `colour` with `caption` across it.
UIButton* CaptionedButton(const char* name, Transform* parent, Vec3 at, Vec2 size, Color colour,
                          const LabelStyle& caption, std::string text);

}  // namespace platform::overlay
