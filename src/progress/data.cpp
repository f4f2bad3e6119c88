#include "progress/data.h"

#include <charconv>
#include <exception>

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/storage/player_prefs.h"
#include "progress/date_text.h"
#include "progress/save_file.h"

namespace torre {
namespace {

using platform::Debug;

std::string Text(std::int32_t v) {
  return std::to_string(v);
}
std::string Text(bool v) {
  return v ? "True" : "False";
}
// Shortest text that reads back as the same float, with a dot whatever the locale.
std::string Text(float v) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

void LogError(const std::exception& e) {
  Debug::Log(std::string("Error: ") + e.what());
}

}  // namespace

void Data::Save() {
  GameData data;
  data.level = level;
  data.maxScore = maxScore;
  data.previousScore = previousScore;
  data.reinicios = reinicios;
  data.vidas = vidas;
  data.estrellas = estrellas;
  data.vecesAbierto = vecesAbierto;
  data.saltosHechos = saltosHechos;
  data.plataformasPasadas = plataformasPasadas;
  data.maxPlataformasPasadasSeguidas = maxPlataformasPasadasSeguidas;
  data.vecesMuerto = vecesMuerto;
  data.segundasOportunidades = segundasOportunidades;
  data.maxLevelsSeguidos = maxLevelsSeguidos;
  data.diasJugados = diasJugados;
  data.diasJugadosSeguidos = diasJugadosSeguidos;
  data.sensibilidad = sensibilidad;
  data.volumen = volumen;
  data.ultimoLogin = ultimoLogin;
  data.musica = musica;
  data.sombras = sombras;
  try {
    WriteSaveFile(kFileName, data);
  } catch (const std::exception& e) {
    LogError(e);
  }
  SaveToPrefs(kVibracionKey);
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
  const GameData& data = *read;
  level = data.level;
  maxScore = data.maxScore;
  previousScore = data.previousScore;
  vidas = data.vidas;
  estrellas = data.estrellas;
  sensibilidad = data.sensibilidad;
  volumen = data.volumen;
  musica = data.musica;
  sombras = data.sombras;
  LoadFromPrefs(kVibracionKey);
  vecesAbierto = data.vecesAbierto;
  saltosHechos = data.saltosHechos;
  plataformasPasadas = data.plataformasPasadas;
  maxPlataformasPasadasSeguidas = data.maxPlataformasPasadasSeguidas;
  vecesMuerto = data.vecesMuerto;
  segundasOportunidades = data.segundasOportunidades;
  maxLevelsSeguidos = data.maxLevelsSeguidos;
  diasJugados = data.diasJugados;
  diasJugadosSeguidos = data.diasJugadosSeguidos;
  ultimoLogin = data.ultimoLogin ? data.ultimoLogin->str() : std::string();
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
  Debug::Log("Data: Checkeando si existe el archivo.");
  if (SaveFileExists(kFileName)) {
    Debug::Log("Data: Archivo existente.");
    return false;
  }
  Debug::Log("Data: El archivo no existe, creandolo.");
  Save();
  Debug::Log("Data: Archivo creado.");
  return true;
}

void Data::Awake() {
  if (!instance) {
    instance = this;
    platform::DontDestroyOnLoad(gameObject());
  } else if (instance.get() != this) {
    platform::Destroy(gameObject());
  }
  if (!FirstTime() && SaveFileExists(kFileName)) MigrateEarlierLayout();
  Load();
  ++vecesAbierto;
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
    if (data.vecesAbierto > 0) {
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
    ++diasJugados;
  } else {
    // Whole days, truncated toward zero, between the two instants.
    std::int64_t days = (now.ToSecondsSinceEpoch() - last->ToSecondsSinceEpoch()) / 86400;
    if (days >= 1) {
      ++diasJugados;
      diasJugadosSeguidos = days == 1 ? diasJugadosSeguidos + 1 : 0;
    }
  }
  ultimoLogin = FormatDateText(now);
}

void Data::LogFields() {
  Debug::Log("Data/level: " + Text(level));
  Debug::Log("Data/maxScore: " + Text(maxScore));
  Debug::Log("Data/previousScore: " + Text(previousScore));
  Debug::Log("Data/reinicios: " + Text(reinicios));
  Debug::Log("Data/estrellas: " + Text(estrellas));
  Debug::Log("Data/sensibilidad: " + Text(sensibilidad));
  Debug::Log("Data/volumen: " + Text(volumen));
  Debug::Log("Data/musica: " + Text(musica));
  Debug::Log("Data/sombras: " + Text(sombras));
  Debug::Log("Data/vibracion: " + Text(vibracion));
  Debug::Log("Data/vecesAbierto: " + Text(vecesAbierto));
  Debug::Log("Data/saltosHechos: " + Text(saltosHechos));
  Debug::Log("Data/plataformasPasadas: " + Text(plataformasPasadas));
  Debug::Log("Data/maxPlataformasPasadasSeguidas: " + Text(maxPlataformasPasadasSeguidas));
  Debug::Log("Data/vecesMuerto: " + Text(vecesMuerto));
  Debug::Log("Data/segundasOportunidades: " + Text(segundasOportunidades));
  Debug::Log("Data/maxLevelsSeguidos: " + Text(maxLevelsSeguidos));
  Debug::Log("Data/diasJugados: " + Text(diasJugados));
  Debug::Log("Data/diasJugadosSeguidos: " + Text(diasJugadosSeguidos));
  Debug::Log("Data/ultimoLogin: " + ultimoLogin);
}

void Data::ResetProcessState() {
  instance.reset();
  levelsSeguidos = 0;
  level = 1;
  maxScore = 0;
  previousScore = 0;
  reinicios = 0;
  vidas = 3;
  estrellas = 0;
  sensibilidad = 1.0f;
  volumen = 1.0f;
  musica = true;
  sombras = false;
  vibracion = true;
  vecesAbierto = 0;
  saltosHechos = 0;
  plataformasPasadas = 0;
  maxPlataformasPasadasSeguidas = 0;
  vecesMuerto = 0;
  segundasOportunidades = 0;
  maxLevelsSeguidos = 0;
  diasJugados = 0;
  diasJugadosSeguidos = 0;
  ultimoLogin.clear();
}

}  // namespace torre
