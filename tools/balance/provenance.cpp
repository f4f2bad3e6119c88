/*
 * Records which game and which ring file a report rests on, and picks the game to play by default.
 * ReadProvenance has FindRingFile choose the file and hash it, then asks the game for its version.
 * The environment variable wins over installed assets, and those over the source tree.
 */
#include "provenance.h"

#include <unistd.h>

#include <cstdlib>

#include "process.h"
#include "sha256.h"

namespace torre::balance {

Provenance FindRingFile(const std::filesystem::path& torre, const char* assetsVariable,
                        const std::filesystem::path& sourceAssets) {
  Provenance found;
  std::error_code error;
  if (assetsVariable && *assetsVariable) {
    found.ringFile = std::filesystem::path(assetsVariable) / "rings.json";
    found.ringFileFrom = "TORRE_ASSETS";
  } else {
    const std::filesystem::path program = std::filesystem::canonical(torre, error);
    // Two levels up from the program: /usr/bin/torre gives /usr/share/torre/assets. Links are
    // resolved first, so a link elsewhere still leads to the real installation.
    const std::filesystem::path installed = program.parent_path().parent_path() / "share" / "torre" / "assets";
    if (!error && std::filesystem::is_directory(installed, error)) {
      found.ringFile = installed / "rings.json";
      found.ringFileFrom = "installed";
    } else {
      found.ringFile = sourceAssets / "rings.json";
      found.ringFileFrom = "source tree";
    }
  }
  // A file that gives no hash leaves the text empty instead of failing.
  found.ringFileSha256 = FileSha256(found.ringFile).value_or("");
  return found;
}

Provenance ReadProvenance(const std::filesystem::path& torre, const std::filesystem::path& sourceAssets) {
  Provenance provenance = FindRingFile(torre, std::getenv("TORRE_ASSETS"), sourceAssets);
  const ProcessResult version = RunProgram(torre.string(), {"--version"}, {{}, {}, 30});
  // Output counts only after a normal exit with status 0; otherwise the version becomes "unknown".
  std::string text = version.started && version.exitStatus == 0 ? version.output : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  provenance.gameVersion = text.empty() ? "unknown" : text;
  return provenance;
}

std::filesystem::path DefaultGame(const std::filesystem::path& tool, const std::filesystem::path& built) {
  const std::filesystem::path beside = tool.parent_path() / "torre";
  std::error_code error;
  if (!tool.empty() && std::filesystem::is_regular_file(beside, error) && access(beside.c_str(), X_OK) == 0)
    return beside;
  return built;
}

}  // namespace torre::balance
