/*
 * Appends each batch of vertices to one GL buffer and draws it from there at once. used_ marks the
 * end of what has been written to the current storage, and Reserve is the one place that replaces
 * the storage and sets it back to zero. BeginFrame does so for a new frame, Draw when a batch does
 * not fit.
 */
#include "platform/gl/gl_stream_buffer.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

namespace platform::gl {
namespace {

constexpr GLsizeiptr kFirstCapacity = 64 * 1024;  // bytes; a race's GUI fits with room to spare

}  // namespace

// floatsPerVertex_ is summed from the member, as the parameter has been moved from; attributes_
// must therefore stay declared before it.
StreamBuffer::StreamBuffer(std::vector<int> attributes)
    : attributes_(std::move(attributes)), floatsPerVertex_(std::accumulate(attributes_.begin(), attributes_.end(), 0)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  Reserve(kFirstCapacity);
}

StreamBuffer::~StreamBuffer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void StreamBuffer::Reserve(GLsizeiptr bytes) {
  // Fresh storage: draws still queued keep reading the old one.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  capacity_ = bytes;
  used_ = 0;
  glBindVertexArray(vao_);
  // For attributes {3, 2, 4} the stride is 36 bytes and the offsets are 0, 12 and 20.
  const auto stride = static_cast<GLsizei>(floatsPerVertex_ * sizeof(float));
  int offset = 0;
  for (std::size_t i = 0; i < attributes_.size(); ++i) {
    glEnableVertexAttribArray(static_cast<GLuint>(i));
    glVertexAttribPointer(static_cast<GLuint>(i), attributes_[i], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * sizeof(float)));
    offset += attributes_[i];
  }
}

void StreamBuffer::BeginFrame() {
  if (used_ > 0) Reserve(capacity_);
}

void StreamBuffer::Draw(const std::vector<float>& vertices) {
  // Whole-number division drops the floats of an incomplete last vertex.
  const GLsizei count = static_cast<GLsizei>(vertices.size()) / floatsPerVertex_;
  if (count <= 0) return;
  const auto bytes = static_cast<GLsizeiptr>(count * floatsPerVertex_ * sizeof(float));
  // Must come before the mapping, since Reserve moves used_ back to 0.
  if (used_ + bytes > capacity_) Reserve(std::max(capacity_ * 2, bytes));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  void* target = glMapBufferRange(GL_ARRAY_BUFFER, used_, bytes,
                                  GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
  // used_ has not moved yet, so a failed mapping only loses this batch.
  if (!target) return;
  std::memcpy(target, vertices.data(), static_cast<std::size_t>(bytes));
  glUnmapBuffer(GL_ARRAY_BUFFER);
  // The attribute pointers start at byte 0, so the position is passed as a vertex number: 360
  // bytes used at 36 per vertex gives 10.
  const auto first = static_cast<GLint>(used_ / static_cast<GLsizeiptr>(floatsPerVertex_ * sizeof(float)));
  used_ += bytes;
  glDrawArrays(GL_TRIANGLES, first, count);
}

}  // namespace platform::gl
