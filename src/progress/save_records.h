#pragma once
// The records of the three save files, member for member in the order they are
// written. Plain data: a fresh record holds 0, false and no text everywhere.
//
// Reference semantics where the file has them: class records inside lists and the
// current colour pattern are shared_ptrs, so "the same object twice" survives a save
// and a load (GameSettings::currentPattern is normally the last used pattern). A null
// shared_ptr is a null entry. A list that is absent from the file is std::nullopt, not
// an empty list. A string is std::nullopt when there is no text (null), which the
// file keeps apart from an empty text; texts are SmallStrings, most of them short.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/small_string.h"

namespace torre {

struct GameData {
  std::int32_t level = 0;
  std::int32_t maxScore = 0;
  std::int32_t previousScore = 0;
  std::int32_t reinicios = 0;
  std::int32_t vidas = 0;
  std::int32_t estrellas = 0;
  std::int32_t vecesAbierto = 0;
  std::int32_t saltosHechos = 0;
  std::int32_t plataformasPasadas = 0;
  std::int32_t maxPlataformasPasadasSeguidas = 0;
  std::int32_t vecesMuerto = 0;
  std::int32_t segundasOportunidades = 0;
  std::int32_t maxLevelsSeguidos = 0;
  std::int32_t diasJugados = 0;
  std::int32_t diasJugadosSeguidos = 0;
  float sensibilidad = 0;
  float volumen = 0;
  std::optional<SmallString> ultimoLogin;
  bool musica = false;
  bool sombras = false;
  friend bool operator==(const GameData&, const GameData&) = default;
};

// A game_data.dat that has counted no launch is of the layout before the count existed:
// the game's next start migrates it, keeping only the members that layout had and
// writing the others afresh.
[[nodiscard]] constexpr bool IsEarlierLayout(const GameData& data) {
  return data.vecesAbierto <= 0;
}

struct Achievement {
  std::optional<SmallString> descripcionEsp;
  std::optional<SmallString> descripcionIng;
  float progreso = 0;
  float objetivo = 0;
  std::int32_t estrellas = 0;
  bool completado = false;
  friend bool operator==(const Achievement&, const Achievement&) = default;
};

// A list as the file stores it (the platform's generic list).
using AchievementList = std::vector<std::shared_ptr<Achievement>>;

struct GameAchievements {
  std::optional<AchievementList> levelAchievements;
  std::optional<AchievementList> jumpAchievements;
  std::optional<AchievementList> platformAchievements;
  std::optional<AchievementList> consecutivePlatformsAchievements;
  std::optional<AchievementList> dieAchievements;
  std::optional<AchievementList> secChancesAchievements;
  std::optional<AchievementList> maxLevelsAchievements;
  std::optional<AchievementList> daysAchievements;
  std::optional<AchievementList> consDaysAchievements;
};

// Six colours, red, green and blue each. A null array in a file reads as empty.
struct ColorPattern {
  std::vector<float> player;
  std::vector<float> plataforma;
  std::vector<float> eje;
  std::vector<float> muerte;
  std::vector<float> gradienteMin;
  std::vector<float> gradienteMax;
  friend bool operator==(const ColorPattern&, const ColorPattern&) = default;
};

using ColorPatternList = std::vector<std::shared_ptr<ColorPattern>>;

struct GameSettings {
  std::optional<ColorPatternList> usedPatterns;
  std::shared_ptr<ColorPattern> currentPattern;
};

}  // namespace torre
