// Vertex data written anew every frame (the GUI's panels and text, the particles).
//
// A software rasteriser keeps a frame's draws queued until the picture is shown, and
// writing into a buffer a queued draw still reads makes it finish all of them first:
// one write per panel would run the frame one draw at a time. So every write within a
// frame lands past the last one, unsynchronised, and only a new frame starts the
// buffer over. A frame that needs more room than the buffer has moves to a larger one.
#pragma once

#include <epoxy/gl.h>

#include <vector>

namespace platform::gl {

class StreamBuffer {
 public:
  // attributes: the number of floats of each vertex attribute, in location order.
  explicit StreamBuffer(std::vector<int> attributes);
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  // Before the frame's first Draw.
  void BeginFrame();
  // Draws `vertices` (whole vertices, floats in attribute order) as triangles.
  void Draw(const std::vector<float>& vertices);

 private:
  void Reserve(GLsizeiptr bytes);

  std::vector<int> attributes_;
  GLsizei floatsPerVertex_ = 0;
  GLuint vao_ = 0, vbo_ = 0;
  GLsizeiptr capacity_ = 0, used_ = 0;  // bytes
};

}  // namespace platform::gl
