/*
 * Plays the queue of newly completed achievements as pop-ups and builds the collapsible
 * achievements screen. Both depend on the achievement check having run: the pop-ups drain
 * am->completados from the front, and the screen copies the catalogue's lists into rows.
 * StartAchievementPopUps raises the background, then each call of MostrarProximoLogroCompletado
 * shows and removes one entry, until a call on an empty queue fades the background out. The rows
 * are generated when the screen first opens, start hidden, and are toggled by their section's
 * button.
 */
#include "progress/achievements_display.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "localisation/strings.h"
#include "platform/animation/animator.h"
#include "platform/core/template.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_refs.h"
#include "progress/achievement_completed_controller.h"
#include "progress/achievement_controller.h"
#include "progress/achievement_texts.h"
#include "progress/achievements.h"
#include "progress/achievements_manager.h"

namespace torre {

// With two entries queued, the first two calls show one each, and the third hides the pop-up and
// fades the background out. The mostrandoLogros test keeps that closing branch from running when
// no sequence was started.
void AchievementsDisplay::MostrarProximoLogroCompletado() {
  if (am && !am->completados.empty()) {
    if (achievementCompletedUI) achievementCompletedUI->SetActive(true);
    // The entry stays alive in the catalogue while the queue lets go of it.
    const std::shared_ptr<Achievement> next = am->completados.front();
    MostrarLogroCompletadoEnUI(*next);
  } else if (mostrandoLogros) {
    if (achievementCompletedUI) achievementCompletedUI->SetActive(false);
    if (hudUI_BackgroundLogros_animator) hudUI_BackgroundLogros_animator->SetTrigger("fadeOut");
  }
}

void AchievementsDisplay::MostrarLogroCompletadoEnUI(const Achievement& a) {
  if (achievementCompletedUI) {
    if (auto* popUp = achievementCompletedUI->GetComponent<AchievementCompletedController>()) {
      // Set before the entry is written, because the pop-up picks the description by its own
      // idioma.
      popUp->idioma = idioma;
      popUp->PrepararProximoLogro(a);
    }
    if (auto* animator = achievementCompletedUI->GetComponent<platform::Animator>()) animator->SetTrigger("animate");
  }
  // The front entry goes even when the pop-up or its components are absent, so the queue still
  // shrinks by one per call and the sequence can end. The argument is therefore expected to be the
  // front entry.
  if (am && !am->completados.empty()) am->completados.erase(am->completados.begin());
}

void AchievementsDisplay::ResetAnimacionLogroCompletado() {
  if (!achievementCompletedUI) return;
  if (auto* animator = achievementCompletedUI->GetComponent<platform::Animator>()) animator->SetTrigger("reset");
}

// Every touch that began skips one pop-up, wherever it lands: the pop-ups cover the
// screen's buttons.
void AchievementsDisplay::SkipAchievementPopUps() {
  for (const platform::Touch& touch : platform::Input::touches()) {
    if (touch.phase != platform::TouchPhase::Began) continue;
    // Two touches beginning in the same frame advance the queue twice. The reset comes first,
    // because the next call may deactivate the pop-up or trigger its new animation.
    ResetAnimacionLogroCompletado();
    MostrarProximoLogroCompletado();
  }
}

// The counts are the check's, so 12 completed entries out of 98 read "12/98"; without a check
// component the amount keeps its old text.
void AchievementsDisplay::WriteAchievementTexts() {
  if (progresoAchievementsUI && am) {
    progresoAchievementsUI->text = std::to_string(am->logrosCompletados) + "/" + std::to_string(am->totalLogros);
  }
  if (achievementsTitleUI) achievementsTitleUI->text = Strings::ACHIEVEMENTS_TITLE_UI;
  // No-break spaces keep the arrows with the words when a long language wraps.
  if (achievementsTapToSkipUI) achievementsTapToSkipUI->text = ">\u00A0" + Strings::TAP_TO_SKIP_UI + "\u00A0<";
}

// Starts only the background and the flag; no entry is taken from the queue here.
void AchievementsDisplay::StartAchievementPopUps() {
  if (!am || am->completados.empty()) return;
  mostrandoLogros = true;
  if (hudUI_BackgroundLogros) hudUI_BackgroundLogros->SetActive(true);
  if (hudUI_BackgroundLogros_animator) hudUI_BackgroundLogros_animator->SetTrigger("fadeIn");
}

namespace {

// The section headings in screen order, with the list each shows.
struct Section {
  const char* ing;
  const char* esp;
  // Points at the live list, so a section generated after a load shows the loaded entries.
  const AchievementList* list;
};

const std::array<Section, 9>& Sections() {
  static const std::array<Section, 9> sections{{
      {"\"Complete Levels\"\nChallenges", "\"Completa Niveles\"\nDesafíos", &Achievements::levelAchievements},
      {"\"Jump\"\nChallenges", "\"Saltos\"\nDesafíos", &Achievements::jumpAchievements},
      {"\"Dodge Obstacles\"\nChallenges", "\"Esquiva Obstáculos\"\nDesafíos", &Achievements::platformAchievements},
      {"\"Dodge Consecutive Obstacles\"\nChallenges", "\"Esquiva Obstáculos Seguidos\"\nDesafíos",
       &Achievements::consecutivePlatformsAchievements},
      {"\"Die\"\nChallenges", "\"Muertes\"\nDesafíos", &Achievements::dieAchievements},
      {"\"Try Again a Level\"\nChallenges", "\"Intenta de Nuevo un Nivel\"\nDesafíos",
       &Achievements::secChancesAchievements},
      {"\"Complete Consecutive Levels\"\nChallenges", "\"Completa Niveles Seguidos\"\nDesafíos",
       &Achievements::maxLevelsAchievements},
      {"\"Play Different Days\"\nChallenges", "\"Juega Días Distintos\"\nDesafíos", &Achievements::daysAchievements},
      {"\"Play Consecutive Days\"\nChallenges", "\"Juega Días Seguidos\"\nDesafíos",
       &Achievements::consDaysAchievements},
  }};
  return sections;
}

// The separator's arrow: the first child of its button, its second child.
platform::Transform* SeparatorArrow(platform::GameObject& separator) {
  platform::Transform& header = separator.transform();
  if (header.childCount() < 2) return nullptr;
  platform::Transform& button = *header.GetChild(1);
  return button.childCount() > 0 ? button.GetChild(0) : nullptr;
}

}  // namespace

// Filled the first time the screen opens: most scene starts never show it. The rows
// copy the entries as the scene start's check left them, which nothing changes later.
void AchievementsDisplay::FillAchievementsScreen() {
  // Existing children mean the sections were already generated, so reopening adds no duplicates
  // and keeps each section open or closed as it was left.
  if (!achievementsUI_Content || achievementsUI_Content->transform().childCount() > 0) return;
  for (const Section& section : Sections()) GenerarLogros(section.ing, section.esp, *section.list);
}

void AchievementsDisplay::GenerarLogros(const std::string& separatorNameIng, const std::string& SeparatorNameEsp,
                                        const std::vector<std::shared_ptr<Achievement>>& achievements) {
  if (!achievementsUI_Content || !achievementSection.valid() || !achievement.valid()) return;
  platform::Transform* content = &achievementsUI_Content->transform();
  platform::GameObject* separator = platform::Instantiate(achievementSection, content);
  // Shared with the button's listener, which is registered while the vector is still empty and
  // later sees the rows pushed below. The listener's copy keeps the vector alive after this
  // function returns.
  auto rows = std::make_shared<std::vector<platform::Ref<platform::GameObject>>>();
  platform::Transform& header = separator->transform();
  const bool espanol = idioma == kIdiomaEspanol;
  if (header.childCount() > 0) {
    if (auto* title = header.GetChild(0)->gameObject()->GetComponent<platform::Text>()) {
      title->text = espanol ? SeparatorNameEsp : separatorNameIng;
    }
  }
  if (header.childCount() > 1) {
    if (auto* button = header.GetChild(1)->gameObject()->GetComponent<platform::Button>()) {
      // Held as a Ref so that the listener can test whether the separator still exists when the
      // button is clicked.
      const platform::Ref<platform::GameObject> self = separator;
      button->onClick.AddListener([this, self, rows] {
        if (self) AchvSeparador(self.get(), *rows);
      });
      button->onClick.AddListener([this] { PlayButtonClick(); });
    }
  }
  for (const std::shared_ptr<Achievement>& entry : achievements) {
    if (!entry) continue;  // a null slot of a stored list has nothing to show
    platform::GameObject* row = platform::Instantiate(achievement, content);
    if (auto* shown = row->GetComponent<AchievementController>()) {
      shown->descripcion = std::string(Descripcion(*entry, idioma));
      shown->progreso = entry->progreso;
      shown->objetivo = entry->objetivo;
      shown->estrellas = entry->estrellas;
      shown->completado = entry->completado;
    }
    // Sections start collapsed. A row writes its fields into its widgets when it is shown, so they
    // have to be filled before AchvSeparador activates it.
    row->SetActive(false);
    rows->push_back(row);
  }
}

// The arrow's rotation is the only record of whether a section is open, so a separator without an
// arrow toggles nothing.
void AchievementsDisplay::AchvSeparador(platform::GameObject* separator,
                                        const std::vector<platform::Ref<platform::GameObject>>& achv) {
  if (!separator) return;
  platform::Transform* arrow = SeparatorArrow(*separator);
  if (!arrow) return;
  // Euler angles come back in -180..180; the arrow reads them in 0..360.
  const float z = std::fmod(arrow->localEulerAngles().z + 360.0f, 360.0f);
  // Exactly 0 means closed, so the click opens the section and turns the arrow to 180. Any other
  // angle closes it: an angle read back as -180 becomes 180 above and counts as open.
  const bool opening = z == 0.0f;
  arrow->SetLocalEulerAngles(opening ? glm::vec3(0, 0, 180) : glm::vec3(0));
  for (const auto& row : achv) {
    if (row) row->SetActive(opening);
  }
}

// Toggles on the screen's own active state, so the same call opens and closes it.
void AchievementsDisplay::mostrarAchievements() {
  using platform::ui_refs::Show;
  if (platform::ui_refs::IsActive(achievementsUI)) {
    ShowStartScreen(true);
    Show(achievementsUI, false);
  } else {
    // The settings panel closes as its own button closes it, so the start screen's
    // prompt comes back with the menu.
    CloseSettingsPanel();
    // Has to follow the closing of the settings panel, to hide what that may have brought back.
    ShowStartScreen(false);
    FillAchievementsScreen();
    Show(achievementsUI, true);
  }
}

}  // namespace torre
