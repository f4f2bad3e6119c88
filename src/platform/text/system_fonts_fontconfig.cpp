/*
 * Asks fontconfig for the best match to a family and weight, and accepts the answer only when its
 * family name begins as the asked one does. The file path and face index are copied out before the
 * match is released.
 */
#include <fontconfig/fontconfig.h>

#include "platform/text/system_fonts.h"

namespace platform {

// The file fontconfig picks for `family`, if the match really is that family
// (fontconfig always answers with something).
std::optional<FontFile> FindSystemFont(const std::string& family, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FontFile> found;
  FcChar8* file = nullptr;
  FcChar8* matchedFamily = nullptr;
  int index = 0;
  // Comparing 13 characters keeps "Noto Sans CJK" of "Noto Sans CJK SC", so a sibling such as
  // "Noto Sans CJK JP" passes; "DejaVu Sans" is shorter and compared whole. The strings belong to
  // the match, hence the copy before FcPatternDestroy.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
      std::string(reinterpret_cast<const char*>(matchedFamily)).starts_with(family.substr(0, 13))) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    found = FontFile{reinterpret_cast<const char*>(file), index};
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace platform
