/*
 * Redirects a camera's drawing into a buffer of its own and then draws that buffer through the
 * colour filter into the framebuffer that was bound before. Begin chooses the material and leaves
 * it in pending_, which tells End whether there is anything to do. Begin and End must therefore
 * come in pairs around one camera's drawing, with Build run once beforehand. The buffer is kept
 * between frames and remade when the size or sample count changes.
 */
#include "platform/gl/gl_post_pass.h"

#include <string_view>

namespace platform::gl {
namespace {

// Vertex ids 0, 1 and 2 give corners (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and
// (-1,3). This one triangle covers the whole viewport without a vertex buffer.
constexpr const char* kFullScreenVertex = R"(
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mixes each pixel with its own luminance (Rec. 601 weights): 0 grey, 1 unchanged.
constexpr const char* kColorFilterFragment = R"(
uniform float uSaturation;
void main() {
  vec4 picture = Fetch(ivec2(gl_FragCoord.xy));
  float grey = dot(picture.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(clamp(mix(vec3(grey), picture.rgb, uSaturation), 0.0, 1.0), picture.a);
}
)";

constexpr const char* kSingleSample = R"(
uniform sampler2D uPicture;
vec4 Fetch(ivec2 p) { return texelFetch(uPicture, p, 0); }
)";

// Resolves the samples of a multisampled picture as the target's resolve would.
constexpr const char* kMultiSample = R"(
uniform sampler2DMS uPicture;
uniform int uSamples;
vec4 Fetch(ivec2 p) {
  vec4 sum = vec4(0.0);
  for (int i = 0; i < uSamples; ++i) sum += texelFetch(uPicture, p, i);
  return sum / float(uSamples);
}
)";

constexpr std::string_view kSaturation = "_Saturation";

bool ChangesThePicture(const Material& m) {
  return m.shader == Shader::kColorFilter && m.HasFloat(kSaturation) && m.GetFloat(kSaturation) != 1.0f;
}

}  // namespace

PostPass::~PostPass() {
  Release();
  glDeleteVertexArrays(1, &vao_);
}

std::string PostPass::Build() {
  for (auto [program, header] : {std::pair{&single_, kSingleSample}, std::pair{&multi_, kMultiSample}}) {
    const std::string fragment = std::string(header) + kColorFilterFragment;
    if (std::string error = program->Build(kFullScreenVertex, fragment.c_str()); !error.empty()) return error;
  }
  // The core profile refuses to draw without a vertex array bound, even when the shader reads no
  // attributes.
  glGenVertexArrays(1, &vao_);
  return {};
}

void PostPass::Release() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second Release harmless, as GL ignores deletes of 0, and make Prepare
  // build anew.
  fbo_ = colour_ = depth_ = 0;
}

void PostPass::Prepare(int width, int height, int samples) {
  if (fbo_ && width == width_ && height == height_ && samples == samples_) return;
  Release();
  const GLenum kind = samples > 0 ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
  glGenTextures(1, &colour_);
  glBindTexture(kind, colour_);
  if (samples > 0) {
    glTexImage2DMultisample(kind, samples, GL_RGBA8, width, height, GL_TRUE);
  } else {
    glTexImage2D(kind, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 present the texture would be
    // incomplete.
    glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Colour and depth need the same sample count for a complete framebuffer; 0 gives ordinary
  // storage.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, kind, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  width_ = width;
  height_ = height;
  samples_ = samples;
}

void PostPass::Begin(const Camera& camera, int width, int height) {
  pending_ = nullptr;
  for (const Material* material : camera.RenderImageEffects()) {
    // When several effects change the picture, the last one in the list is used.
    if (ChangesThePicture(*material)) pending_ = material;
  }
  if (!pending_) return;
  // Both queries read the framebuffer bound by the caller, so they must come before Prepare binds
  // its own.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target_);
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  Prepare(width, height, samples);
  // The camera may draw over what earlier cameras drew: its buffer starts with that picture.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target_));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  // A blit between multisampled buffers needs equal sample counts and equal rectangles, which
  // Prepare has just ensured.
  if (!camera.clearColor) glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void PostPass::End() {
  if (!pending_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
  Program& program = samples_ > 0 ? multi_ : single_;
  glDisable(GL_DEPTH_TEST);
  // With blending off, the filtered pixels replace the target's instead of mixing by their alpha.
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  program.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(samples_ > 0 ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D, colour_);
  glUniform1i(program.Uniform("uPicture"), 0);
  // The single-sample program has no uSamples; its location is -1, which GL silently ignores.
  glUniform1i(program.Uniform("uSamples"), samples_);
  glUniform1f(program.Uniform("uSaturation"), pending_->GetFloat(kSaturation));
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Depth writes go back on because glClear obeys the depth mask too; depth testing and blending
  // stay off.
  glDepthMask(GL_TRUE);
  pending_ = nullptr;
}

}  // namespace platform::gl
