// The garage's picture of each race world, made from the world itself: a short stretch
// of its opening track modules (terrain, coins, cans and all) before its backdrop ridges
// under its sky and fog, seen side-on as the race camera sees it, drawn once into a
// texture by a camera of its own (RenderToTexture). No image files are shipped.
//
// Each world is staged far from the showroom, out of reach of every other camera's far
// plane, so nothing of it shows in the garage. The scene's first frame is drawn first
// (the pictures stay out of the time to the first frame); the next frame draws them all
// and takes their stages down. Until then a picture is its world's
// sky colour. Without a renderer (headless) the request waits, and the stage with it,
// for a renderer to draw it before its first frame. Only the opening modules are built,
// not the whole world: the list needs a picture, not a race.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/texture.h"
#include "platform/content_folder.h"

class ContentObject;

// How the pictures are framed: the "picture" section of content/garage/levels.json.
struct LevelPictureFraming {
  int width = 0, height = 0;  // texture pixels
  int modules = 1;            // opening modules of the world's sequence that are built
  float lookZ = 0;            // metres along the track the camera faces
  float side = 0;             // metres from the track across x
  float above = 0;            // metres above the surface at lookZ
  float pitch = 0;            // degrees the camera looks down
  float fieldOfView = 0;      // vertical, degrees
  float farPlane = 0;         // metres; the backdrop's farthest ridge must lie inside

  static LevelPictureFraming Read(ContentObject picture);
};

// One picture per level, in level order, drawn over the next frames (see above). A world whose content cannot be read is
// logged and gets a plain picture in a neutral colour, so its list entry still shows.
std::vector<platform::TextureRef> RenderLevelPictures(
    const LevelPictureFraming& framing,
    const std::filesystem::path& contentDir = platform::ContentFolder());
