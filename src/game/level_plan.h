#pragma once
// What kind of level a level number is, how long its tower is, and which platform
// templates its tower draws from as it goes on.

namespace torre {

enum class LevelKind { Normal, Easy, Bonus };

struct LevelPlan {
  LevelKind kind = LevelKind::Normal;
  int totalPlataformas = 0;
};

// Every fifth level is a bonus level; the easy ones run 2, 4, 7, 11, 15, 19, ...
// (steps of 2, then 3, then 4); the rest grow by two platforms a level up to 150.
[[nodiscard]] LevelPlan ClassifyLevel(int level);

enum class TemplateSet { Facil, Medio, Dificil };

// The template array and the inclusive index range to draw from on a normal level,
// given how much of the level is built (percent, integer).
struct TemplateRange {
  TemplateSet set = TemplateSet::Facil;
  int min = 0;
  int max = 0;
};

[[nodiscard]] TemplateRange NormalLevelTemplates(int level, int percentBuilt);
// Bonus levels draw from the easy set: 0..2 for the first 29 percent, then 3..10.
[[nodiscard]] TemplateRange BonusLevelTemplates(int percentBuilt);

}  // namespace torre
