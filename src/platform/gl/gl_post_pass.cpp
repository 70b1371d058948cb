#include "platform/gl/gl_post_pass.h"

namespace platform::gl {
namespace {

inline constexpr const char* kFullScreenVertex = R"(#version 330 core
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mixes each pixel with its own luminance (Rec. 601 weights): 0 grey, 1 unchanged.
inline constexpr const char* kColorFilterFragment = R"(#version 330 core
uniform sampler2D uPicture;
uniform float uSaturation;
out vec4 fragColor;
void main() {
  vec4 picture = texelFetch(uPicture, ivec2(gl_FragCoord.xy), 0);
  float grey = dot(picture.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(clamp(mix(vec3(grey), picture.rgb, uSaturation), 0.0, 1.0), picture.a);
}
)";

constexpr std::string_view kSaturation = "_Saturation";

bool KeepsColours(const Material& filter) { return !filter.HasFloat(kSaturation) || filter.GetFloat(kSaturation) == 1.0f; }

}  // namespace

PostPass::~PostPass() {
  glDeleteFramebuffers(1, &copyFbo_);
  glDeleteTextures(1, &copyTexture_);
  glDeleteVertexArrays(1, &vao_);
}

std::string PostPass::Build() {
  if (std::string error = colorFilter_.Build(kFullScreenVertex, kColorFilterFragment); !error.empty()) return error;
  glGenVertexArrays(1, &vao_);
  return {};
}

void PostPass::Apply(const Camera& camera, int width, int height) {
  for (const Material* material : camera.RenderImageEffects()) {
    if (material->shader == Shader::kColorFilter && !KeepsColours(*material)) Filter(*material, width, height);
  }
}

void PostPass::Filter(const Material& material, int width, int height) {
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
  CopyPicture(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  colorFilter_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, copyTexture_);
  glUniform1i(colorFilter_.Uniform("uPicture"), 0);
  glUniform1f(colorFilter_.Uniform("uSaturation"), material.GetFloat(kSaturation));
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

// Resolves the picture bound for reading into the copy texture.
void PostPass::CopyPicture(int width, int height) {
  if (!copyFbo_ || width != copyWidth_ || height != copyHeight_) {
    glDeleteFramebuffers(1, &copyFbo_);
    glDeleteTextures(1, &copyTexture_);
    glGenTextures(1, &copyTexture_);
    glBindTexture(GL_TEXTURE_2D, copyTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &copyFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copyTexture_, 0);
    copyWidth_ = width;
    copyHeight_ = height;
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace platform::gl
