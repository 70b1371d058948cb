/*
 * Uploads geometry to GPU buffers and picks the mesh and scale that draw each MeshRenderer.
 * MeshCache uploads the box, sphere, cylinder and quad in its constructor, while capsules and
 * custom meshes go up when ShapeOf first asks for them. ShapeOf returns plain pointers into the
 * cache, so a custom shape must be drawn before DropUnused can free it. GL calls run in
 * constructors and destructors alike, so a context must be current for both.
 */
#include "platform/gl/gl_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform::gl {

GpuMesh::GpuMesh(const Geometry& geometry) : indexCount_(static_cast<GLsizei>(geometry.indices.size())) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(Vertex)),
               geometry.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
               geometry.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // Unbinding the vertex array first keeps later buffer binds out of it, since it records the
  // element buffer binding.
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &ebo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Draw() const {
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

MeshCache::MeshCache()
    : box_(std::make_unique<GpuMesh>(BoxGeometry())),
      sphere_(std::make_unique<GpuMesh>(SphereGeometry())),
      cylinder_(std::make_unique<GpuMesh>(CylinderGeometry())),
      quad_(std::make_unique<GpuMesh>(QuadGeometry())) {}

ShapeToDraw MeshCache::ShapeOf(const MeshRenderer& renderer) {
  const Vec3 size = renderer.meshSize;
  using Kind = MeshRenderer::MeshKind;
  switch (renderer.meshKind) {
    case Kind::Box: return {box_.get(), size};
    case Kind::Sphere: return {sphere_.get(), size};
    case Kind::Cylinder: return {cylinder_.get(), size};
    case Kind::Quad: return {quad_.get(), size};
    case Kind::Capsule: {
      // The caps stay round: the shape is made for this height, the y scale follows x.
      const float diameter = std::max(size.x, 1e-4f);
      // Size (2, 6, 2) gives diameter 2, so the capsule made for ratio 3 is scaled by 2 on each
      // axis.
      return {&Capsule(size.y / diameter), {size.x, diameter, size.z}};
    }
    case Kind::Custom: return {renderer.mesh ? Custom(renderer.mesh) : nullptr, Vec3::one()};
  }
  return {};
}

const GpuMesh& MeshCache::Capsule(float heightPerDiameter) {
  // Rounding to hundredths lets nearly equal capsules share one upload: 2.346 becomes key 235 and
  // is built for 2.35. Ratios below 1 are built as 1, those above 50 as 50.
  const int key = static_cast<int>(std::lround(std::clamp(heightPerDiameter, 1.0f, 50.0f) * 100));
  auto& slot = capsules_[key];
  if (!slot) slot = std::make_unique<GpuMesh>(CapsuleGeometry(static_cast<float>(key) / 100));
  return *slot;
}

const GpuMesh* MeshCache::Custom(const std::shared_ptr<const Mesh>& mesh) {
  Upload& upload = custom_[mesh.get()];
  // A new mesh at the address of a dropped one must not reuse the old upload.
  if (!upload.mesh || upload.source.lock() != mesh) upload = {mesh, std::make_unique<GpuMesh>(MeshGeometry(*mesh))};
  return upload.mesh.get();
}

void MeshCache::DropUnused() {
  // An expired source means no owner is left, so no renderer can ask for this upload again.
  std::erase_if(custom_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace platform::gl
