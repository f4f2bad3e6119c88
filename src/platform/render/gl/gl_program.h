#pragma once
// One linked GLSL program. Sources are written in the common subset of GLSL 3.30
// and GLSL ES 3.00; the context's version line goes first.
#include <string>

namespace platform {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false with a one-line `error` (the driver's log) on failure.
  [[nodiscard]] bool Build(const char* versionLine, const char* vertex, const char* fragment, std::string& error);
  void Use() const;
  [[nodiscard]] int Uniform(const char* name) const;
  [[nodiscard]] unsigned id() const { return program_; }

 private:
  unsigned program_ = 0;
};

}  // namespace platform
