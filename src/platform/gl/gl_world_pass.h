// The world as a perspective (or orthographic) camera sees it: every mesh renderer on a
// layer the camera shows, the sky, then the particles.
//
// Opaque materials are drawn first, near to far; the sky fills what they left uncovered;
// materials with alpha below 1 follow from far to near without writing depth.
// Translucent quads (a shadow, a decal lying on a surface) are pulled slightly towards
// the camera so they never fight with the surface; volumes such as water are not, or
// their faces seen edge-on would show through the ground. Lighting comes from the
// scene's first directional light, else a default sun; fog and ambient take the sky's
// colours.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/gl_camera.h"
#include "platform/gl/gl_mesh.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_shaders.h"
#include "platform/gl/gl_stream_buffer.h"
#include "platform/gl/gl_texture_cache.h"

namespace platform::gl {

class WorldPass {
 public:
  WorldPass() = default;
  ~WorldPass();
  WorldPass(const WorldPass&) = delete;
  WorldPass& operator=(const WorldPass&) = delete;

  // Empty on success, else why the shaders failed.
  std::string Build();
  // withSky: fill every pixel no opaque surface covers with the camera's sky.
  void DrawRenderers(const CameraView& view, MeshCache& meshes, TextureCache& textures, bool withSky);
  void DrawParticles(const CameraView& view);

 private:
  struct Item {
    Mat4 model;
    std::array<float, 9> normalMatrix;
    const Material* material;
    const GpuMesh* mesh;
    float depth;
    bool decal;
  };
  struct Sky {
    Vec3 zenith, horizon;
  };
  static Sky SkyOf(const Camera& camera);
  void DrawSky(const Camera& camera);
  std::vector<Item> Collect(const CameraView& view, MeshCache& meshes) const;
  void SetLighting(const CameraView& view);
  void DrawItem(const Item& item);
  // Binds the material's picture to its texture unit; false when it has none to show.
  bool BindMainTexture(const Material& material);

  Program& LitFor(int pattern);

  std::array<Program, shaders::kPatterns> lit_;  // one per painted pattern
  const Program* litInUse_ = nullptr;
  Program sky_, particles_;
  GLuint emptyVao_ = 0;
  TextureCache* textures_ = nullptr;  // while drawing renderers
  std::unique_ptr<StreamBuffer> particleStream_;
  std::vector<float> particleVertices_;
};

}  // namespace platform::gl
