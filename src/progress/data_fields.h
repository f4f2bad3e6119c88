#pragma once
// Every field of Data, in declaration order, with the game_data.dat member it is kept
// in. Save, Load, the start-up log of fields and the reset to start values all walk
// this one table; a field added to Data is added here and nowhere else.
//
// The exceptions, each marked on its row:
// - `reinicios` is saved but Load leaves it: the restart count starts at 0 in every run
//   of the application (only the migration of an earlier file reads it back).
// - `vibracion` lives in the key-value store under its own name, not in the file.
// - `levelsSeguidos` is not saved: it counts the levels of this run of the application.
// - `vidas` is saved and read back but not logged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "progress/data.h"
#include "progress/save_records.h"

namespace torre::data_fields {

enum class Kept {
  InFile,    // a member of game_data.dat
  InPrefs,   // the key-value store, under the field's name
  NotSaved,  // memory only
};

template <class Field, class Member>
struct Entry {
  std::string_view name;     // the field's and the member's name
  Field* field;              // the process-wide field of Data
  Member GameData::*member;  // its member in the file, or nullptr
  Kept kept;
  bool loaded;  // whether Load brings it back
  bool logged;  // whether the start-up log shows it
};

template <class Field, class Member>
constexpr Entry<Field, Member> InFile(std::string_view name, Field* field, Member GameData::*member, bool loaded = true,
                                      bool logged = true) {
  return {name, field, member, Kept::InFile, loaded, logged};
}

template <class Field>
constexpr Entry<Field, Field> Elsewhere(std::string_view name, Field* field, Kept kept, bool loaded, bool logged) {
  return {name, field, nullptr, kept, loaded, logged};
}

inline constexpr auto kTable = std::make_tuple(
    Elsewhere("levelsSeguidos", &Data::levelsSeguidos, Kept::NotSaved, /*loaded=*/false, /*logged=*/false),
    InFile("level", &Data::level, &GameData::level), InFile("maxScore", &Data::maxScore, &GameData::maxScore),
    InFile("previousScore", &Data::previousScore, &GameData::previousScore),
    InFile("reinicios", &Data::reinicios, &GameData::reinicios, /*loaded=*/false),
    InFile("vidas", &Data::vidas, &GameData::vidas, /*loaded=*/true, /*logged=*/false),
    InFile("estrellas", &Data::estrellas, &GameData::estrellas),
    InFile("sensibilidad", &Data::sensibilidad, &GameData::sensibilidad),
    InFile("volumen", &Data::volumen, &GameData::volumen), InFile("musica", &Data::musica, &GameData::musica),
    InFile("sombras", &Data::sombras, &GameData::sombras),
    Elsewhere("vibracion", &Data::vibracion, Kept::InPrefs, /*loaded=*/true, /*logged=*/true),
    InFile("vecesAbierto", &Data::vecesAbierto, &GameData::vecesAbierto),
    InFile("saltosHechos", &Data::saltosHechos, &GameData::saltosHechos),
    InFile("plataformasPasadas", &Data::plataformasPasadas, &GameData::plataformasPasadas),
    InFile("maxPlataformasPasadasSeguidas", &Data::maxPlataformasPasadasSeguidas,
           &GameData::maxPlataformasPasadasSeguidas),
    InFile("vecesMuerto", &Data::vecesMuerto, &GameData::vecesMuerto),
    InFile("segundasOportunidades", &Data::segundasOportunidades, &GameData::segundasOportunidades),
    InFile("maxLevelsSeguidos", &Data::maxLevelsSeguidos, &GameData::maxLevelsSeguidos),
    InFile("diasJugados", &Data::diasJugados, &GameData::diasJugados),
    InFile("diasJugadosSeguidos", &Data::diasJugadosSeguidos, &GameData::diasJugadosSeguidos),
    InFile("ultimoLogin", &Data::ultimoLogin, &GameData::ultimoLogin));

// Calls fn(entry) for each row, in order.
template <class Fn>
constexpr void ForEach(Fn&& fn) {
  std::apply([&](const auto&... entry) { (fn(entry), ...); }, kTable);
}

}  // namespace torre::data_fields
