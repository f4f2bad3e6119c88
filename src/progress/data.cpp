#include "progress/data.h"

#include <cmath>
#include <exception>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/storage/player_prefs.h"
#include "progress/achievement_texts.h"  // FloatText: a float reads the same in the log as on screen
#include "progress/counters.h"
#include "progress/data_fields.h"
#include "progress/date_text.h"
#include "progress/process_store.h"
#include "progress/save_file.h"
#include "progress/save_schema.h"

namespace torre {
namespace {

using data_fields::Kept;
using platform::Debug;

std::string Text(std::int32_t v) {
  return std::to_string(v);
}
std::string Text(bool v) {
  return v ? "True" : "False";
}
// Shortest text that reads back as the same float, with a dot whatever the locale.
std::string Text(float v) {
  return FloatText(v);
}
const std::string& Text(const std::string& v) {
  return v;
}

// Whether the table keeps `member` of the file, under the member's own name.
template <class Member>
constexpr bool KeepsMember(std::string_view name, Member GameData::*member) {
  bool kept = false;
  data_fields::ForEach([&](const auto& entry) {
    if constexpr (std::is_same_v<decltype(entry.member), Member GameData::*>) {
      kept = kept || (entry.kept == Kept::InFile && entry.name == name && entry.member == member);
    }
  });
  return kept;
}

// Every member of game_data.dat has its field, and the table keeps nothing else there.
constexpr bool TableCoversTheFile() {
  std::size_t inFile = 0;
  data_fields::ForEach([&](const auto& entry) { inFile += entry.kept == Kept::InFile; });
  if (inFile != schema::kGameData.size()) return false;
  for (const auto& m : schema::kGameData) {
    if (!std::visit([&](auto member) { return KeepsMember(m.name, member); }, m.field)) return false;
  }
  return true;
}
static_assert(TableCoversTheFile(), "every GameData member needs its row in data_fields.h, named as in the file");

// The fields' start values, taken before anything can change them. Numbers and flags
// have constant initialisers, which take effect before any dynamic initialisation such
// as this one; a text starts empty (std::string is not constant-initialised by every
// compiler, so its field may not be set up yet here).
template <class Field>
Field StartValue(const Field* field) {
  if constexpr (std::is_arithmetic_v<Field>) {
    return *field;
  } else {
    return Field{};
  }
}
const auto kStartValues =
    std::apply([](const auto&... entry) { return std::make_tuple(StartValue(entry.field)...); }, data_fields::kTable);

void LogError(const std::exception& e) {
  Debug::Log(std::string("Error: ") + e.what());
}

// A float no slider or rule can use (NaN or infinite, only a hand-edited file has one)
// gets its start value back: a NaN volume would show the slider at 0 and play at full.
void RepairNonFiniteFloats() {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    const auto repair = [](const auto& entry, const auto& start) {
      if constexpr (std::is_floating_point_v<std::remove_cvref_t<decltype(start)>>) {
        if (std::isfinite(*entry.field)) return;
        Debug::LogWarning("Data: " + std::string(entry.name) + " in " + std::string(Data::kFileName) + " is " +
                          Text(*entry.field) + ", which the game cannot use; it is back to " + Text(start));
        *entry.field = start;
      }
    };
    (repair(std::get<I>(data_fields::kTable), std::get<I>(kStartValues)), ...);
  }
  (std::make_index_sequence<std::tuple_size_v<decltype(data_fields::kTable)>>{});
}

}  // namespace

void Data::Save() {
  GameData data;
  data_fields::ForEach([&](const auto& entry) {
    if (entry.kept == Kept::InFile) data.*entry.member = *entry.field;
  });
  try {
    WriteSaveFile(kFileName, data);
  } catch (const std::exception& e) {
    LogError(e);
  }
  data_fields::ForEach([](const auto& entry) {
    if (entry.kept == Kept::InPrefs) SaveToPrefs(entry.name);
  });
}

void Data::Load() {
  std::optional<GameData> read;
  try {
    read = ReadSaveFile<GameData>(kFileName);
  } catch (const std::exception& e) {
    // The fields keep what they hold; the next Save writes a good file.
    LogError(e);
    return;
  }
  if (!read) return;
  data_fields::ForEach([&](const auto& entry) {
    if (!entry.loaded) return;
    if (entry.kept == Kept::InPrefs) {
      LoadFromPrefs(entry.name);
    } else if (entry.kept == Kept::InFile) {
      const auto& stored = (*read).*entry.member;
      if constexpr (std::is_same_v<std::decay_t<decltype(stored)>, std::optional<SmallString>>) {
        *entry.field = stored ? stored->str() : std::string();
      } else {
        *entry.field = stored;
      }
    }
  });
  // Levels start at 1: a file with less (edited by hand) would break every rule built on it.
  if (level < 1) level = 1;
  RepairNonFiniteFloats();
}

bool Data::setMaxScore(std::int32_t score) {
  if (maxScore >= score) return false;
  maxScore = score;
  return true;
}

void Data::SaveToPrefs(std::string_view key) {
  if (key != kVibracionKey) return;
  platform::PlayerPrefs::SetInt(key, vibracion ? 1 : 0);
}

void Data::LoadFromPrefs(std::string_view key) {
  if (key != kVibracionKey) return;
  if (platform::PlayerPrefs::HasKey(key)) {
    vibracion = platform::PlayerPrefs::GetInt(key) == 1;
    return;
  }
  vibracion = true;
  platform::PlayerPrefs::SetInt(key, 1);
}

bool Data::FirstTime() {
  return SaveWhenMissing("Data", kFileName, "Archivo existente.", [] { Save(); });
}

void Data::Awake() {
  RegisterOrRemove(instance, *this);
  if (!FirstTime() && SaveFileExists(kFileName)) MigrateEarlierLayout();
  Load();
  CountUp(vecesAbierto);
  CountDay();
  Save();
  LogFields();
}

void Data::MigrateEarlierLayout() {
  try {
    Debug::Log("Data: Checkeando el archivo existente.");
    std::optional<GameData> read = ReadSaveFile<GameData>(kFileName);
    if (!read) throw std::runtime_error(std::string(kFileName) + " disappeared while it was being read");
    const GameData& data = *read;
    Debug::Log("Data: data.vecesAbierto = " + Text(data.vecesAbierto));
    if (!IsEarlierLayout(data)) {
      Debug::Log("Data: Ultima version del archivo.");
      Debug::Log("Data: No hay cambios.");
      return;
    }
    Debug::Log("Data: Version antigua del archivo.");
    Debug::Log("Data: Nuevas variables inexistentes, guardando.");
    level = data.level;
    maxScore = data.maxScore;
    previousScore = data.previousScore;
    reinicios = data.reinicios;
    vidas = data.vidas;
    sensibilidad = data.sensibilidad;
    volumen = data.volumen;
    Debug::Log("Data: level = " + Text(level) + "(data.level)");
    Debug::Log("Data: maxScore = " + Text(maxScore) + "(data.maxScore)");
    Debug::Log("Data: previousScore = " + Text(previousScore) + "(data.previousScore)");
    Debug::Log("Data: reinicios = " + Text(reinicios) + "(data.reinicios)");
    Debug::Log("Data: vidas = " + Text(vidas) + "(data.vidas)");
    Debug::Log("Data: sensibilidad = " + Text(sensibilidad) + "(data.sensibilidad)");
    Debug::Log("Data: volumen = " + Text(volumen) + "(data.volumen)");
    Save();
    Debug::Log("Data: Variables guardadas.");
  } catch (const std::exception& e) {
    LogError(e);
  }
}

void Data::CountDay() {
  platform::LocalDateTime now = platform::Clock::Current().Now();
  // A last login that no longer reads (hand-edited, another writer's culture) counts
  // as none: a day is counted and no counter is lost.
  std::optional<platform::LocalDateTime> last = ultimoLogin.empty() ? std::nullopt : ParseDateText(ultimoLogin);
  if (!last) {
    CountUp(diasJugados);
  } else {
    // Whole days, truncated toward zero, between the two instants.
    std::int64_t days = (now.ToSecondsSinceEpoch() - last->ToSecondsSinceEpoch()) / 86400;
    if (days >= 1) {
      CountUp(diasJugados);
      diasJugadosSeguidos = days == 1 ? SaturatingAdd(diasJugadosSeguidos, 1) : 0;
    }
  }
  ultimoLogin = FormatDateText(now);
}

void Data::LogFields() {
  if (!Debug::logEnabled()) return;  // the messages are built for a log that keeps them only
  data_fields::ForEach([](const auto& entry) {
    if (entry.logged) Debug::Log("Data/" + std::string(entry.name) + ": " + Text(*entry.field));
  });
}

void Data::ResetProcessState() {
  instance.reset();
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((*std::get<I>(data_fields::kTable).field = std::get<I>(kStartValues)), ...);
  }
  (std::make_index_sequence<std::tuple_size_v<decltype(data_fields::kTable)>>{});
}

}  // namespace torre
