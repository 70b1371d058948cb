// The world as a perspective (or orthographic) camera sees it: the sky, every mesh
// renderer on a layer the camera shows, then the particles.
//
// Opaque materials are drawn first; materials with alpha below 1 follow from far to
// near without writing depth, pulled slightly towards the camera so that a shadow or
// a decal lying on a surface never fights with it. Lighting comes from the scene's
// first directional light, else a default sun; fog and ambient take the sky's colours.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "platform/gl/gl_camera.h"
#include "platform/gl/gl_mesh.h"
#include "platform/gl/gl_program.h"

namespace platform::gl {

class WorldPass {
 public:
  WorldPass() = default;
  ~WorldPass();
  WorldPass(const WorldPass&) = delete;
  WorldPass& operator=(const WorldPass&) = delete;

  // Empty on success, else why the shaders failed.
  std::string Build();
  void DrawSky(const Camera& camera);
  void DrawRenderers(const CameraView& view, MeshCache& meshes);
  void DrawParticles(const CameraView& view);

 private:
  struct Item {
    Mat4 model;
    std::array<float, 9> normalMatrix;
    const Material* material;
    const GpuMesh* mesh;
    float depth;
  };
  struct Sky {
    Vec3 zenith, horizon;
  };
  static Sky SkyOf(const Camera& camera);
  std::vector<Item> Collect(const CameraView& view, MeshCache& meshes) const;
  void SetLighting(const CameraView& view);
  void DrawItem(const Item& item);

  Program lit_, sky_, particles_;
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0;
  std::vector<float> particleVertices_;
};

}  // namespace platform::gl
