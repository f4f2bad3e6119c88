#pragma once
// Member tables of the save-file records, shared by the encoder and the decoder so the
// names, types and order live in one place.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "progress/nrbf/format.h"
#include "progress/save_records.h"

namespace torre::schema {

// A member of a record that holds a primitive or a string.
template <class R>
struct Scalar {
  std::string_view name;
  std::variant<std::int32_t R::*, float R::*, bool R::*, std::optional<SmallString> R::*> field;
};

inline constexpr std::array<Scalar<GameData>, 20> kGameData{{
    {"level", &GameData::level},
    {"maxScore", &GameData::maxScore},
    {"previousScore", &GameData::previousScore},
    {"reinicios", &GameData::reinicios},
    {"vidas", &GameData::vidas},
    {"estrellas", &GameData::estrellas},
    {"vecesAbierto", &GameData::vecesAbierto},
    {"saltosHechos", &GameData::saltosHechos},
    {"plataformasPasadas", &GameData::plataformasPasadas},
    {"maxPlataformasPasadasSeguidas", &GameData::maxPlataformasPasadasSeguidas},
    {"vecesMuerto", &GameData::vecesMuerto},
    {"segundasOportunidades", &GameData::segundasOportunidades},
    {"maxLevelsSeguidos", &GameData::maxLevelsSeguidos},
    {"diasJugados", &GameData::diasJugados},
    {"diasJugadosSeguidos", &GameData::diasJugadosSeguidos},
    {"sensibilidad", &GameData::sensibilidad},
    {"volumen", &GameData::volumen},
    {"ultimoLogin", &GameData::ultimoLogin},
    {"musica", &GameData::musica},
    {"sombras", &GameData::sombras},
}};

inline constexpr std::array<Scalar<Achievement>, 6> kAchievement{{
    {"descripcionEsp", &Achievement::descripcionEsp},
    {"descripcionIng", &Achievement::descripcionIng},
    {"progreso", &Achievement::progreso},
    {"objetivo", &Achievement::objetivo},
    {"estrellas", &Achievement::estrellas},
    {"completado", &Achievement::completado},
}};

inline constexpr std::array<std::pair<std::string_view, std::optional<AchievementList> GameAchievements::*>, 9>
    kGameAchievements{{
        {"levelAchievements", &GameAchievements::levelAchievements},
        {"jumpAchievements", &GameAchievements::jumpAchievements},
        {"platformAchievements", &GameAchievements::platformAchievements},
        {"consecutivePlatformsAchievements", &GameAchievements::consecutivePlatformsAchievements},
        {"dieAchievements", &GameAchievements::dieAchievements},
        {"secChancesAchievements", &GameAchievements::secChancesAchievements},
        {"maxLevelsAchievements", &GameAchievements::maxLevelsAchievements},
        {"daysAchievements", &GameAchievements::daysAchievements},
        {"consDaysAchievements", &GameAchievements::consDaysAchievements},
    }};

inline constexpr std::array<std::pair<std::string_view, std::vector<float> ColorPattern::*>, 6> kColorPattern{{
    {"player", &ColorPattern::player},
    {"plataforma", &ColorPattern::plataforma},
    {"eje", &ColorPattern::eje},
    {"muerte", &ColorPattern::muerte},
    {"gradienteMin", &ColorPattern::gradienteMin},
    {"gradienteMax", &ColorPattern::gradienteMax},
}};

// The primitive type code a scalar field is written as, or 0 for a text (a string record).
template <class Field>
constexpr std::uint8_t PrimitiveCodeOf() {
  auto code = [](nrbf::PrimitiveType t) { return static_cast<std::uint8_t>(t); };
  if constexpr (std::is_same_v<Field, std::int32_t>) {
    return code(nrbf::PrimitiveType::Int32);
  } else if constexpr (std::is_same_v<Field, float>) {
    return code(nrbf::PrimitiveType::Single);
  } else if constexpr (std::is_same_v<Field, bool>) {
    return code(nrbf::PrimitiveType::Boolean);
  } else {
    static_assert(std::is_same_v<Field, std::optional<SmallString>>);
    return 0;
  }
}

// Calls fn(i, memberPointer) for each field of the table `Fields`, with the member's type
// fixed at compile time (no dispatch on the variant when the records are copied).
template <auto& Fields, std::size_t I, class Fn>
void VisitField(Fn& fn) {
  constexpr auto field = Fields[I].field;
  fn(I, std::get<field.index()>(field));
}

template <auto& Fields, class Fn>
void ForEachField(Fn&& fn) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (VisitField<Fields, I>(fn), ...);
  }
  (std::make_index_sequence<Fields.size()>{});
}

inline constexpr std::string_view kUsedPatterns = "usedPatterns";
inline constexpr std::string_view kCurrentPattern = "currentPattern";
// The generic list's serialised members.
inline constexpr std::string_view kItems = "_items";
inline constexpr std::string_view kSize = "_size";
inline constexpr std::string_view kVersion = "_version";

}  // namespace torre::schema
