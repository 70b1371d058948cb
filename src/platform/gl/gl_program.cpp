/*
 * Compiles the two stages of a shader program, links them and remembers uniform locations. The
 * first use of a name asks GL and later ones read the map, so Build must come before Uniform.
 */
#include "platform/gl/gl_program.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/gl/gl_shaders.h"

namespace platform::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte is kept, so an empty log still reads as a valid string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

// Returns the shader even when compiling fails, so the caller always has a name to delete; `error`
// is written only on failure.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* opening = stage == GL_VERTEX_SHADER ? shaders::kVertexOpening : shaders::kFragmentOpening;
  const std::array<const char*, 3> pieces{opening, shaders::kPrologue, source};
  glShaderSource(shader, static_cast<GLsizei>(pieces.size()), pieces.data(), nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) error = InfoLog(shader, false);
  return shader;
}

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

std::string Program::Build(const char* vertexSource, const char* fragmentSource) {
  std::string error;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here and goes away with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  // A failed stage also fails the link, so its own message, which names the cause, is kept.
  if (error.empty() && !ok) error = InfoLog(id_, true);
  return error;
}

GLint Program::Uniform(const char* name) {
  if (const auto it = uniforms_.find(name); it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace platform::gl
