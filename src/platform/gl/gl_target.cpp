/*
 * Manages two framebuffers, one drawn into with multisampled colour and depth and one that holds
 * the resolved colour. A frame goes through Begin, the drawing, Resolve, and then Show or
 * ReadPixels, both of which read the resolved image. In direct mode Begin binds framebuffer 0,
 * Resolve and Show do nothing, and ReadPixels returns an empty vector because resolved_ is never
 * set.
 */
#include "platform/gl/gl_target.h"

#include <algorithm>
#include <cstring>

namespace platform::gl {
namespace {

GLuint Renderbuffer(GLenum format, int samples, int width, int height) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  // With samples at 0 this makes ordinary single-sampled storage, which the resolved image relies
  // on.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  return buffer;
}

}  // namespace

RenderTarget::~RenderTarget() { Release(); }

// GL ignores the name 0 in these calls, so this also works before the first Create and when called
// twice.
void RenderTarget::Release() {
  glDeleteFramebuffers(1, &drawFbo_);
  glDeleteFramebuffers(1, &resolveFbo_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &resolvedColour_);
  drawFbo_ = resolveFbo_ = colour_ = depth_ = resolvedColour_ = 0;
}

void RenderTarget::Create(int width, int height) {
  Release();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asking for more samples than GL_MAX_SAMPLES would be a GL error and leave the buffer without
  // storage.
  const int samples = std::clamp(samples_, 0, static_cast<int>(maxSamples));
  colour_ = Renderbuffer(GL_RGBA8, samples, width, height);
  depth_ = Renderbuffer(GL_DEPTH_COMPONENT24, samples, width, height);
  glGenFramebuffers(1, &drawFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  resolvedColour_ = Renderbuffer(GL_RGBA8, 0, width, height);
  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColour_);
  width_ = width;
  height_ = height;
  // The new image has no content yet, so ReadPixels must return nothing until the next Resolve.
  resolved_ = false;
}

void RenderTarget::Begin(int width, int height) {
  if (direct_) {
    // The size is still recorded, for the viewport and the accessors.
    width_ = width;
    height_ = height;
  } else if (width != width_ || height != height_ || !drawFbo_) {
    Create(width, height);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, direct_ ? 0 : drawFbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() {
  if (direct_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // Source and target rectangles are the same size, as GL requires when it resolves multisampled
  // pixels.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  resolved_ = true;
}

void RenderTarget::Show() const {
  if (direct_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
  if (!resolved_) return {};
  const auto rowBytes = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  // Rows are packed without padding; at an alignment of 8, a 3 pixel row of 12 bytes would take 16
  // and overrun the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL's rows start at the bottom; image files start at the top.
  std::vector<std::uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < height_; ++y) {
    // With a height of 3, rows 0, 1 and 2 come from rows 2, 1 and 0.
    std::memcpy(&topDown[static_cast<std::size_t>(y) * rowBytes],
                &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * rowBytes], rowBytes);
  }
  return topDown;
}

}  // namespace platform::gl
