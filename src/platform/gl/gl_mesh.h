// Meshes on the GPU: the built-in shapes made once, custom meshes uploaded the first
// time they are drawn and dropped once their last owner lets them go.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <unordered_map>

#include "platform/gl/gl_shapes.h"
#include "platform/render.h"

namespace platform::gl {

class GpuMesh {
 public:
  explicit GpuMesh(const Geometry& geometry);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Draw() const;

 private:
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLsizei indexCount_ = 0;
};

// What to draw for a mesh renderer and the extra scale the shape needs.
struct ShapeToDraw {
  const GpuMesh* mesh = nullptr;
  Vec3 scale = Vec3::one();  // the renderer's size in the shape's own units
};

class MeshCache {
 public:
  MeshCache();
  ShapeToDraw ShapeOf(const MeshRenderer& renderer);
  // Frees the uploads of custom meshes nobody holds any more.
  void DropUnused();

 private:
  const GpuMesh& Capsule(float heightPerDiameter);
  const GpuMesh* Custom(const std::shared_ptr<const Mesh>& mesh);

  std::unique_ptr<GpuMesh> box_, sphere_, cylinder_, quad_;
  std::map<int, std::unique_ptr<GpuMesh>> capsules_;  // by height per diameter in hundredths
  struct Upload {
    std::weak_ptr<const Mesh> source;
    std::unique_ptr<GpuMesh> mesh;
  };
  std::unordered_map<const Mesh*, Upload> custom_;
};

}  // namespace platform::gl
