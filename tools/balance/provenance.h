#pragma once
// What a report was played with, so that two reports can be told apart: the game's
// version and the ring data it read (the file and its digest).
#include <filesystem>
#include <string>

namespace torre::balance {

struct Provenance {
  std::string gameVersion;         // what `torre --version` printed
  std::filesystem::path ringFile;  // the ring data the game reads
  std::string ringFileFrom;        // "TORRE_ASSETS", "installed" or "source tree"
  std::string ringFileSha256;      // empty when the file cannot be read
};

// The ring file the game at `torre` reads, looked for as the game looks: TORRE_ASSETS
// (`assetsVariable`, when set and not empty), an installed game's share/torre/assets beside
// its bin/, else `sourceAssets`.
[[nodiscard]] Provenance FindRingFile(const std::filesystem::path& torre, const char* assetsVariable,
                                      const std::filesystem::path& sourceAssets);

// The game's version and its ring file (TORRE_ASSETS read from this process's environment).
[[nodiscard]] Provenance ReadProvenance(const std::filesystem::path& torre, const std::filesystem::path& sourceAssets);

// The game the installed tool plays by default: `torre` beside the tool itself, else `built`.
[[nodiscard]] std::filesystem::path DefaultGame(const std::filesystem::path& tool, const std::filesystem::path& built);

}  // namespace torre::balance
