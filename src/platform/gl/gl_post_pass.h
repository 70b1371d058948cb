// Full-screen passes over a camera's picture (render.h's image effects), run right
// after that camera has drawn and before later cameras (the GUI) draw over it.
//
// A camera whose picture is to be filtered draws into the pass's own buffer (with as
// many samples as the target), which is then drawn into the target through the
// effect's shader, averaging the samples. Drawing straight into the pass's buffer saves
// a copy of the picture, which on a software rasteriser costs as much as the filter.
// Only the colour filter exists; a filter that keeps the colours (saturation 1) is
// skipped, so it costs nothing.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/gl/gl_program.h"
#include "platform/render.h"

namespace platform::gl {

class PostPass {
 public:
  PostPass() = default;
  ~PostPass();
  PostPass(const PostPass&) = delete;
  PostPass& operator=(const PostPass&) = delete;

  // Empty on success, else why a shader failed.
  std::string Build();
  // Before the camera draws: asks its image effects for this frame and, when one will
  // change the picture, binds the pass's buffer (holding the picture so far) for drawing.
  void Begin(const Camera& camera, int width, int height);
  // After the camera's world: draws the filtered picture into the target bound before.
  void End();

 private:
  void Prepare(int width, int height, int samples);
  void Release();

  Program single_, multi_;  // for targets without and with multisampling
  GLuint vao_ = 0;
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  GLint target_ = 0;                  // the framebuffer to draw the result into
  const Material* pending_ = nullptr;  // the filter of the camera being drawn
};

}  // namespace platform::gl
