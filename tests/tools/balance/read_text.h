#pragma once
// A report file's whole text, for the balance tool's tests.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace torre::balance {

inline std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace torre::balance
