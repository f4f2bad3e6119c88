/*
 * Compiles a vertex and a fragment shader, links them into one program and owns the result. Build
 * must succeed before Use, and Use must come before any glUniform call, which acts on the program
 * in use. Each failure deletes what was made so far and reports one line that names the stage.
 */
#include "platform/render/gl/gl_program.h"

#include <vector>

#include "platform/render/gl/gl_api.h"

namespace platform {
namespace {

std::string FirstLine(std::string log) {
  if (const auto end = log.find('\n'); end != std::string::npos) log.resize(end);
  return log;
}

// Returns zero on failure. The version line is passed as a separate string ahead of the source
// because GLSL wants #version first.
GLuint Compile(GLenum kind, const char* versionLine, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  const char* parts[2] = {versionLine, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte, so an empty log still reads as an empty string.
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + FirstLine(log.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* versionLine, const char* vertex, const char* fragment, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, versionLine, vertex, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, versionLine, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // The linked program no longer needs the shader objects; GL keeps attached ones until the
  // program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  char log[512] = {};
  glGetProgramInfoLog(program_, sizeof(log), nullptr, log);
  error = "shader link: " + FirstLine(log);
  glDeleteProgram(program_);
  // Zero keeps the destructor from deleting the name again and lets id() show that there is no
  // program.
  program_ = 0;
  return false;
}

void GlProgram::Use() const {
  glUseProgram(program_);
}

int GlProgram::Uniform(const char* name) const {
  return glGetUniformLocation(program_, name);
}

}  // namespace platform
