#pragma once
// The player's progress, lifetime counters and preferences, process-wide: every part
// of the game reads and writes these fields directly and calls Save after changing
// them. The component only runs the start-up steps when it is created (launch and day
// counting, first-run file, migration of the earlier file layout).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace torre {

class Data : public platform::Component {
 public:
  static inline platform::Ref<Data> instance;
  static inline std::int32_t levelsSeguidos = 0;
  static inline std::int32_t level = 1;
  static inline std::int32_t maxScore = 0;
  static inline std::int32_t previousScore = 0;
  static inline std::int32_t reinicios = 0;
  static inline std::int32_t vidas = 3;
  static inline std::int32_t estrellas = 0;
  static inline float sensibilidad = 1.0f;
  static inline float volumen = 1.0f;
  static inline bool musica = true;
  static inline bool sombras = false;
  static inline bool vibracion = true;
  static inline std::int32_t vecesAbierto = 0;
  static inline std::int32_t saltosHechos = 0;
  static inline std::int32_t plataformasPasadas = 0;
  static inline std::int32_t maxPlataformasPasadasSeguidas = 0;
  static inline std::int32_t vecesMuerto = 0;
  static inline std::int32_t segundasOportunidades = 0;
  static inline std::int32_t maxLevelsSeguidos = 0;
  static inline std::int32_t diasJugados = 0;
  static inline std::int32_t diasJugadosSeguidos = 0;
  static inline std::string ultimoLogin;

  static constexpr std::string_view kFileName = "game_data.dat";
  static constexpr std::string_view kVibracionKey = "vibracion";

  // Writes game_data.dat from the fields, then the vibration preference.
  static void Save();
  // Reads game_data.dat into the fields (all but reinicios); nothing when it is missing.
  static void Load();
  // Takes `score` as the best score when it beats it; true when it did.
  static bool setMaxScore(std::int32_t score);
  static void SaveToPrefs(std::string_view key);
  static void LoadFromPrefs(std::string_view key);
  // Writes the start values when game_data.dat is missing; true when it was.
  bool FirstTime();

  // The start-up steps.
  void Awake() override;

  // Back to the values of a fresh application run, no component registered (tests).
  static void ResetProcessState();

 private:
  static void MigrateEarlierLayout();
  static void CountDay();
  static void LogFields();
};

}  // namespace torre
