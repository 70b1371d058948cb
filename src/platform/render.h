// What can be seen: cameras, renderers with their materials, lights.
//
// These components keep their full state without a drawing backend; the GL backend
// only reads them. A camera looks along its own +z with +y up and +x to the right of
// the picture. Orthographic cameras see `orthographicSize` units from the centre to
// the top edge; perspective cameras a vertical `fieldOfView` in degrees.
//
// A `Material` (shader name, colour, main texture, texture offsets and scales and float
// parameters by property name) is shared by pointer. A main texture is drawn tinted by
// the colour at texture coordinates uv * scale + offset (repeating past the edges);
// its clear pixels are cut out. A `Renderer` lists its materials;
// asking it for `material()` or `materials()` gives it copies of its own first, so a
// colour blink or a fade on one vehicle never tints another that shares the material.
// `sharedMaterials()` is what is drawn. A `MeshRenderer` adds the shape to draw: one of
// the built-in shapes, sized in local units, or a mesh made in code. A `Light` is a
// directional or point light with a colour and an intensity.
//
// An `ImageEffect` is a full-screen pass over the picture a camera has drawn, run after
// that camera's world and before any later camera (the GUI) draws over it. Behaviours on
// a camera's object that derive from it are asked once per drawn frame for the material
// to draw the picture through; its shader names the pass and its floats are the pass's
// parameters. `Shader::Find` tells which shaders the renderer offers, so an effect can
// fall back to leaving the picture alone where its shader is missing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/texture.h"

namespace platform {

// Anything whose colour (and alpha) a fade tween can drive.
class ColorTinted {
 public:
  virtual ~ColorTinted() = default;
  virtual Color tint() const = 0;
  virtual void SetTint(Color color) = 0;
};

class Material;

class Camera : public Behaviour {
 public:
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool clearColor = true;  // false: draw over what earlier cameras drew
  float depth = 0;         // cameras draw in ascending depth
  std::uint32_t cullingMask = 0xffffffffu;  // layers this camera shows
  // The sky a clearing perspective camera paints runs from `backgroundColor` at the top
  // to `horizonColor` at the bottom; distant things fade into the horizon colour between
  // `fogStart` and `fogEnd` metres. A clear horizon colour is a haze made from the
  // background; a fogEnd of 0 puts the fog at fixed shares of the far plane.
  Color horizonColor = Color::clear();
  float fogStart = 0, fogEnd = 0;

  // Width over height; the screen's unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_ = 0; }

  // Screen pixels (origin bottom left, z = distance in front of the camera) to world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // Asks every enabled image effect on this camera's object, in component order, for
  // its material this frame; effects that leave the picture as it is give none.
  std::vector<const Material*> RenderImageEffects() const;

  // The enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();
  // Enabled cameras on active objects, in the order they were made. Read from the live
  // cameras, not the scene: many things ask for the main camera every frame.
  static std::vector<Camera*> allCameras();

  Camera();
  ~Camera() override;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

 private:
  float aspectOverride_ = 0;
};

class Material {
 public:
  static constexpr std::string_view kMainTexture = "_MainTex";

  explicit Material(std::string shaderName = "Diffuse") : shader(std::move(shaderName)) {}

  std::string name;
  std::string shader;       // "Diffuse" (lit), "Unlit/Texture", "Hidden/ColorFilter", ...
  Color color;              // "_Color": tint and alpha (1 opaque); white
  TextureRef mainTexture;   // none: the colour alone
  // The second colour of a patterned material: "Terrain" paints its top layer (grass,
  // sand) in it over the earth in `color`, "Chequer" its other squares. "Planks" and
  // "Chequer" take the width of a board or square from the float "_Cell", in metres.
  Color topColor = Color::clear();

  // Offsets of a texture property in texture widths; (0, 0) until set.
  Vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vec2 offset);
  Vec2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
  void SetMainTextureOffset(Vec2 offset) { SetTextureOffset(kMainTexture, offset); }
  // How many times a texture property repeats across the surface; (1, 1) until set.
  Vec2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vec2 scale);
  Vec2 mainTextureScale() const { return GetTextureScale(kMainTexture); }
  void SetMainTextureScale(Vec2 scale) { SetTextureScale(kMainTexture, scale); }

  // Float shader parameters ("_Saturation"); 0 until set.
  bool HasFloat(std::string_view property) const { return floats_.contains(property); }
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);

 private:
  std::map<std::string, Vec2, std::less<>> textureOffsets_;
  std::map<std::string, Vec2, std::less<>> textureScales_;
  std::map<std::string, float, std::less<>> floats_;
};

using MaterialRef = std::shared_ptr<Material>;

// Shaders by name: the ones every renderer offers, for as long as the engine runs. A
// renderer that cannot build one takes it away at start-up.
class Shader {
 public:
  static constexpr std::string_view kColorFilter = "Hidden/ColorFilter";  // reads "_Saturation"

  // The shader's name, or empty when no shader of that name is offered.
  static std::string Find(std::string_view name);
  static void Remove(std::string_view name);
};

// A full-screen pass over a camera's picture (see above).
class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  // The material to draw this frame's picture through; null leaves it unchanged.
  virtual const Material* OnRenderImage() = 0;
};

class Renderer : public Behaviour, public ColorTinted {
 public:
  bool castShadows = true;
  bool receiveShadows = true;

  Renderer();

  // The first material, made this renderer's own copy on first use.
  Material& material();
  // Every material, each made this renderer's own copy.
  std::vector<Material*> materials();
  // The materials as drawn, without copying; setting them replaces the own copies.
  const MaterialRef& sharedMaterial() const { return materials_.front(); }
  const std::vector<MaterialRef>& sharedMaterials() const { return materials_; }
  void SetSharedMaterial(MaterialRef material);
  // An empty list is logged and ignored: a renderer always has a material.
  void SetSharedMaterials(std::vector<MaterialRef> materials);

  // The first material's colour.
  Color tint() const override { return sharedMaterial()->color; }
  void SetTint(Color color) override { material().color = color; }

 private:
  Material& OwnMaterial(std::size_t index);

  std::vector<MaterialRef> materials_;
  std::vector<bool> owned_;  // per slot: already this renderer's own copy
};

// Triangles made in code (the terrain strip, water): local-space vertices.
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;  // one per vertex, or empty for flat shading
  std::vector<Vec2> uv;       // one per vertex, or empty
  std::vector<std::uint32_t> triangles;  // three vertex indices each, counter-clockwise seen from outside
};

class MeshRenderer : public Renderer {
 public:
  enum class MeshKind { Box, Cylinder, Sphere, Capsule, Quad, Custom };

  MeshKind meshKind = MeshKind::Box;
  // Extent in local units, centred on the object: box sides; sphere diameters; cylinder
  // and capsule diameter in x and z, height along y (the capsule's with its caps); a
  // quad spans x and y and faces -z.
  Vec3 meshSize = Vec3::one();
  std::shared_ptr<const Mesh> mesh;  // drawn when meshKind is Custom
};

// A flat picture the GUI cameras draw on a sprite's object (over the sprite) or on an
// object of its own: convex polygons, discs and ring arcs laid out in a unit square
// (-0.5 to 0.5 on both axes, y up) that spans `size` GUI units around the object's
// centre. It shows while its object and the nearest sprite at or above it show; on a
// pressed button it sinks a little with the button.
class SpriteIcon : public Behaviour {
 public:
  struct Shape {
    enum class Kind { Polygon, Disc, Arc };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // a polygon's corners, convex, in order
    Vec2 centre;               // a disc's or an arc's
    float radius = 0.5f;       // a disc's; an arc's outer edge
    float thickness = 0.1f;    // an arc's band
    float fromDegrees = 0, toDegrees = 360;  // an arc's sweep, anticlockwise from +x
    Color colour;

    // How far an arc turns from `fromDegrees` to `toDegrees` anticlockwise, 0..360.
    float sweepDegrees() const {
      const float sweep = toDegrees - fromDegrees;
      return sweep < 0 ? sweep + 360 : sweep;
    }
  };

  std::vector<Shape> shapes;  // drawn in order
  float size = 100;           // GUI units
};

class Light : public Behaviour {
 public:
  enum class Type { Directional, Point };

  Type type = Type::Directional;  // directional lights shine along the object's +z
  Color color;                    // white
  float intensity = 1;            // brightness multiplier; 0 is dark
  float range = 10;               // metres a point light reaches
};

}  // namespace platform
