// A linked GL shader program with its uniforms looked up by name.
//
// Programs are built once when the renderer starts; a compile or link failure is a
// fault of this backend, reported through `error` so that start-up fails loudly. Each
// stage is compiled after the GLSL version line and the prologue every program shares
// (gl_shaders.h), so a source starts with its own declarations.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace platform::gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Empty on success, else the compiler's or linker's message.
  std::string Build(const char* vertexSource, const char* fragmentSource);
  void Use() const { glUseProgram(id_); }
  // -1 for a uniform the program does not use.
  GLint Uniform(const char* name);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace platform::gl
