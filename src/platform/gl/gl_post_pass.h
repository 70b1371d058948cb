// Full-screen passes over a camera's picture (render.h's image effects), run right
// after that camera has drawn and before later cameras (the GUI) draw over it.
//
// The picture drawn so far is copied into a texture of the screen's size and drawn back
// over the whole target through the effect's shader. Only the colour filter exists; a
// filter that keeps the colours (saturation 1) is skipped, so it costs nothing.
#pragma once

#include <epoxy/gl.h>

#include <string>

#include "platform/gl/gl_program.h"
#include "platform/render.h"

namespace platform::gl {

class PostPass {
 public:
  PostPass() = default;
  ~PostPass();
  PostPass(const PostPass&) = delete;
  PostPass& operator=(const PostPass&) = delete;

  // Empty on success, else why the shader failed.
  std::string Build();
  // Runs the camera's image effects over the picture bound for drawing, `width` by `height` pixels.
  void Apply(const Camera& camera, int width, int height);

 private:
  void Filter(const Material& material, int width, int height);
  void CopyPicture(int width, int height);

  Program colorFilter_;
  GLuint vao_ = 0;
  GLuint copyFbo_ = 0, copyTexture_ = 0;
  int copyWidth_ = 0, copyHeight_ = 0;
};

}  // namespace platform::gl
