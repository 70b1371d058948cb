// The picture the renderer draws into: a multisampled colour and depth buffer of the
// screen's size, resolved into a plain image that is shown in the window or read
// back for a screenshot. Resized (remade) whenever the screen size changes. A window
// drawn without multisampling is drawn into directly: no buffers of its own, nothing
// to resolve or copy (a full-screen copy is a large share of a software renderer's
// frame).
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace platform::gl {

class RenderTarget {
 public:
  // `direct`: draw into the window's own frame buffer (no multisampling, no read-back).
  RenderTarget(int samples, bool direct) : samples_(samples), direct_(direct) {}
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Binds the drawing buffers at this size (remade if it changed) with the viewport.
  void Begin(int width, int height);
  // Resolves what was drawn into the plain image.
  void Resolve();
  // Copies the resolved image to the window's own frame buffer.
  void Show() const;
  // The resolved image as RGBA rows from the top down; empty before anything was drawn.
  std::vector<std::uint8_t> ReadPixels() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();
  void Create(int width, int height);

  int samples_;
  bool direct_;
  int width_ = 0, height_ = 0;
  bool resolved_ = false;
  GLuint drawFbo_ = 0, colour_ = 0, depth_ = 0;
  GLuint resolveFbo_ = 0, resolvedColour_ = 0;
};

}  // namespace platform::gl
