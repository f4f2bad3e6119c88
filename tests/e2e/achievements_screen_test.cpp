// The achievements screen in the whole game: the start screen's trophy and the back
// button and key open and close it, its nine sections open and close independently,
// its rows show the last check's values in the screen's language, and the list
// scrolls under a finger and the mouse wheel.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ball/orbit.h"
#include "game_fixture.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/achievement_controller.h"
#include "store/skills_hud_controller.h"

namespace {

using platform::GameObject;
using testing_support::GameTest;

// In the order the sections appear; the counts add up to the 98 achievements expected on the
// screen.
constexpr std::array<int, 9> kRowsPerSection{18, 15, 13, 8, 7, 11, 10, 8, 8};

// The object must have a RectTransform. The result is in screen coordinates, ready for TapAt.
glm::vec2 CentreOf(const GameObject& object) {
  return object.GetComponent<platform::RectTransform>()->screenRect().center();
}

class AchievementsScreen : public GameTest {
 protected:
  void TearDown() override {
    // The override is static and would otherwise carry the Spanish of one test into the next.
    platform::Device::SetLanguageOverride(std::nullopt);
    GameTest::TearDown();
  }

  // A returning player with one level completed (its achievement already paid, so no
  // pop-up shows), 1 jump, 2 levels in a row and no platform passed.
  void BootReturningPlayer() {
    // Level 2 means one level is done. These three values are the source of the amounts the row
    // tests expect.
    SeedSave([] {
      torre::Data::level = 2;
      torre::Data::saltosHechos = 1;
      torre::Data::maxLevelsSeguidos = 2;
    });
    torre::AchievementList& levels = torre::Achievements::levelAchievements;
    levels[0]->progreso = 1;
    levels[0]->completado = true;
    torre::Achievements::Save();
    // Reset after saving, so that the booted game takes the paid achievement from the save and not
    // from what this test left in memory.
    torre::Achievements::ResetProcessState();
    Boot();
    // A pop-up at boot would mean the achievement was not taken as already paid.
    ASSERT_FALSE(gm().mostrandoLogros);
  }

  // Works from the start screen, where the trophy can be tapped. It returns void because gtest's
  // ASSERT macros require that.
  void Open() {
    TapAt(CentreOf(*gm().botonAchievementsUI->gameObject()));
    ASSERT_TRUE(gm().achievementsUI->activeSelf());
  }

  // Holds the key for `frames` frames, then gives the release a frame of its own so that the next
  // press counts as new.
  void PressBackKey(int frames = 1) {
    platform::InputFeed::KeyDown(platform::KeyCode::Escape);
    PlayFrames(frames);
    platform::InputFeed::KeyUp(platform::KeyCode::Escape);
    PlayFrames(1);
  }

  // The separators, top to bottom, and each one's rows.
  struct Section {
    GameObject* separator = nullptr;
    std::vector<GameObject*> rows;
  };
  // The content is one flat list of headers and rows. A child without an AchievementController
  // starts a new section, and the rows after it belong to that section until the next header. Call
  // it after Open, since the list is empty until it is first shown.
  [[nodiscard]] std::vector<Section> Sections() const {
    std::vector<Section> sections;
    for (platform::Transform* child : gm().achievementsUI_Content->transform().children()) {
      GameObject* item = child->gameObject();
      if (item->GetComponent<torre::AchievementController>()) {
        if (!sections.empty()) sections.back().rows.push_back(item);
      } else {
        sections.push_back({item, {}});
      }
    }
    return sections;
  }
  // A header's first child holds the title and its second the button, whose own first child is the
  // arrow that turns.
  static std::string Title(const Section& s) {
    return s.separator->transform().GetChild(0)->gameObject()->GetComponent<platform::Text>()->text;
  }
  static float Arrow(const Section& s) {
    return s.separator->transform().GetChild(1)->GetChild(0)->localEulerAngles().z;
  }
  // Counts each row's own switch, so rows scrolled out of view are included.
  static int Shown(const Section& s) {
    int shown = 0;
    for (GameObject* row : s.rows) shown += row->activeSelf();
    return shown;
  }
  // A finger on the header, where it shows.
  void Toggle(const Section& s) { TapAt(CentreOf(*s.separator)); }
  // The header's button pressed directly, wherever the list has put it.
  void Press(const Section& s) {
    // Rows opened higher up can push a header off the screen, where a tap could not reach it.
    s.separator->transform().GetChild(1)->gameObject()->GetComponent<platform::Button>()->Press();
    PlayFrames(1);
  }
};

TEST_F(AchievementsScreen, TheTrophyOpensItOverTheStartScreenAndTheBackButtonAndKeyCloseIt) {
  BootReturningPlayer();
  EXPECT_FALSE(gm().achievementsUI->activeSelf()) << "built hidden";
  EXPECT_EQ(gm().achievementsUI_Content->transform().childCount(), 0) << "the list is filled when first shown";
  Open();
  const int filled = gm().achievementsUI_Content->transform().childCount();
  // Nine headers and 98 rows, all direct children of the content.
  EXPECT_EQ(filled, 9 + 98);
  EXPECT_FALSE(gm().menuUI->activeSelf());
  EXPECT_FALSE(gm().hudUI->activeSelf());
  EXPECT_FALSE(gm().skillsHUDUI->gameObject()->activeSelf()) << "the skills bar is not over the list";
  EXPECT_TRUE(torre::GameManager::isMenuAbierto);
  EXPECT_EQ(gm().progresoAchievementsUI->text, "1/98");

  // A tap on the screen's backdrop starts no run.
  TapAt({540, 400});
  // The orbit is switched on when a run starts, so these tests use it to tell whether a tap got
  // through to the game.
  EXPECT_FALSE(gm().playerOrbit->enabled());

  TapAt(CentreOf(*gm().botonAchievementsVolverUI->gameObject()));
  EXPECT_FALSE(gm().achievementsUI->activeSelf());
  EXPECT_TRUE(gm().menuUI->activeSelf());
  EXPECT_TRUE(gm().hudUI->activeSelf());
  EXPECT_TRUE(gm().skillsHUDUI->gameObject()->activeSelf()) << "and back with the start screen";
  EXPECT_FALSE(torre::GameManager::isMenuAbierto);

  // The back key closes it, and held on it does not open it again.
  Open();
  // The same count as before: a second opening must reuse the rows, not add another 107 children.
  EXPECT_EQ(gm().achievementsUI_Content->transform().childCount(), filled) << "filled once";
  PressBackKey(5);
  EXPECT_FALSE(gm().achievementsUI->activeSelf());
  EXPECT_TRUE(gm().menuUI->activeSelf());
  EXPECT_FALSE(torre::GameManager::isMenuAbierto);
  // Closed, the next tap outside the buttons starts the run.
  TapAt(Centre());
  EXPECT_TRUE(gm().playerOrbit->enabled());
}

TEST_F(AchievementsScreen, OpenedOverTheSettingsPanelItClosesThePanelAndTheStartPromptComesBack) {
  BootReturningPlayer();
  // Opening the settings hides the start prompt, so the end of the test can tell whether closing
  // the achievements brings it back.
  TapAt(CentreOf(*gm().botonConfigUI->gameObject()));
  ASSERT_TRUE(gm().configUI->activeSelf());
  ASSERT_FALSE(gm().tapToStartUI->activeSelf());
  Open();
  EXPECT_FALSE(gm().configUI->activeSelf());
  PressBackKey();
  EXPECT_FALSE(gm().achievementsUI->activeSelf());
  EXPECT_FALSE(gm().configUI->activeSelf()) << "the back key closed one panel, not reopened the other";
  EXPECT_TRUE(gm().tapToStartUI->activeSelf());
}

TEST_F(AchievementsScreen, SectionsStartClosedAndEachOpensAndClosesOnlyItsOwnRows) {
  BootReturningPlayer();
  Open();
  const std::vector<Section> sections = Sections();
  ASSERT_EQ(sections.size(), 9u);
  const std::array<std::string, 9> titles{"\"Complete Levels\"\nChallenges",
                                          "\"Jump\"\nChallenges",
                                          "\"Dodge Obstacles\"\nChallenges",
                                          "\"Dodge Consecutive Obstacles\"\nChallenges",
                                          "\"Die\"\nChallenges",
                                          "\"Try Again a Level\"\nChallenges",
                                          "\"Complete Consecutive Levels\"\nChallenges",
                                          "\"Play Different Days\"\nChallenges",
                                          "\"Play Consecutive Days\"\nChallenges"};
  // The titles also pin the order of the sections, which the index-based checks below rely on.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    EXPECT_EQ(Title(sections[i]), titles[i]);
    EXPECT_EQ(sections[i].rows.size(), static_cast<std::size_t>(kRowsPerSection[i])) << titles[i];
    EXPECT_EQ(Shown(sections[i]), 0) << "starts closed: " << titles[i];
    EXPECT_EQ(Arrow(sections[i]), 0.0f);
  }

  // The second section goes first: its rows open below both headers tapped here, and the first
  // header stays put at the top, so each later tap still lands.
  Toggle(sections[1]);
  EXPECT_EQ(Shown(sections[1]), 15);
  // Half a turn may be reported as 180 or -180, hence the absolute value and the tolerance.
  EXPECT_NEAR(std::abs(Arrow(sections[1])), 180.0f, 1e-3f);
  EXPECT_EQ(Shown(sections[0]), 0);
  EXPECT_EQ(Shown(sections[2]), 0);
  // Another section opens beside it; the first one stays open.
  Toggle(sections[0]);
  EXPECT_EQ(Shown(sections[0]), 18);
  EXPECT_EQ(Shown(sections[1]), 15);
  // The same header again closes its own section only.
  Toggle(sections[0]);
  EXPECT_EQ(Shown(sections[0]), 0);
  EXPECT_EQ(Arrow(sections[0]), 0.0f);
  EXPECT_EQ(Shown(sections[1]), 15);
}

// One expected row: `section` and `row` are zero-based indexes into Sections(), `amount` is
// progress over target, `percent` is the rounded text and `bar` the unrounded fraction from 0 to
// 1.
struct RowCase {
  int section, row;
  const char* english;
  const char* spanish;
  const char* amount;
  const char* percent;
  float bar;
  bool completed;
};

// The parameter is the language code; the test turns it into the override and picks the matching
// texts.
class AchievementsScreenRows : public AchievementsScreen, public ::testing::WithParamInterface<const char*> {};

TEST_P(AchievementsScreenRows, ShowTheLastCheckInTheScreensLanguage) {
  const std::string language = GetParam();
  // Set before booting, so that the screen's texts are made in this language from the start.
  platform::Device::SetLanguageOverride(language == "es" ? 34 : 10);
  BootReturningPlayer();
  Open();
  // Changes to the catalogue after the screen was built do not reach its rows.
  torre::Achievements::jumpAchievements[0]->progreso = 50;
  const std::vector<Section> sections = Sections();
  ASSERT_EQ(sections.size(), 9u);
  EXPECT_EQ(Title(sections[0]),
            language == "es" ? "\"Completa Niveles\"\nDesafíos" : "\"Complete Levels\"\nChallenges");
  // Opens just the sections that the cases below look into; rows in a closed section would fail
  // the activeSelf check.
  for (const Section& s : {sections[0], sections[1], sections[2], sections[6]}) Press(s);

  // The amounts follow from the seeded save: one level of 5 is 20%, and 2 of 3 levels in a row is
  // 66.7%, shown as 67% while the bar keeps 2/3. The jump row must stay at 1/100 although the
  // catalogue now says 50.
  const RowCase cases[] = {
      {0, 0, "Complete 1 level", "Completa 1 nivel", "1/1", "100%", 1.0f, true},
      {0, 1, "Complete 5 levels", "Completa 5 niveles", "1/5", "20%", 0.2f, false},
      {1, 0, "Jump 100 times", "Salta 100 veces", "1/100", "1%", 0.01f, false},
      {2, 0, "Dodge 50 obstacles", "Esquiva 50 obstáculos", "0/50", "0%", 0.0f, false},
      {6, 0, "Complete 3 consecutive levels", "Completa 3 niveles seguidos", "2/3", "67%", 2.0f / 3, false},
      {6, 1, "Complete 5 consecutive levels", "Completa 5 niveles seguidos", "2/5", "40%", 0.4f, false},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.english);
    GameObject* row = sections[static_cast<std::size_t>(c.section)].rows[static_cast<std::size_t>(c.row)];
    ASSERT_TRUE(row->activeSelf());
    const auto& shown = *row->GetComponent<torre::AchievementController>();
    EXPECT_EQ(shown.descripcionObj->text, language == "es" ? c.spanish : c.english);
    EXPECT_EQ(shown.progresoCantidadObj->text, c.amount);
    EXPECT_EQ(shown.progresoPorcentajeObj->text, c.percent);
    EXPECT_FLOAT_EQ(shown.progresoSliderObj->value(), c.bar);
    EXPECT_EQ(shown.completadoObj->activeSelf(), c.completed);
    // Compares the text with the row's own value, so it proves they agree but not that the number
    // is right.
    EXPECT_EQ(shown.estrellasObj->text, std::to_string(shown.estrellas));
  }
  // Pins one reward to a fixed number: the last of the ten rows for consecutive levels.
  EXPECT_EQ(sections[6].rows[9]->GetComponent<torre::AchievementController>()->estrellasObj->text, "500");
}

// Runs the row test once in English and once in Spanish.
INSTANTIATE_TEST_SUITE_P(Languages, AchievementsScreenRows, ::testing::Values("en", "es"));

TEST_F(AchievementsScreen, TheListScrollsUnderAFingerAndTheWheelAndSpringsBackAtItsTop) {
  BootReturningPlayer();
  Open();
  // The lower headers are below the fold.
  const std::vector<Section> sections = Sections();
  // With all 98 rows open the list is far taller than the screen, which gives the drag and the
  // wheel below enough to scroll.
  for (const Section& s : sections) Press(s);
  for (const Section& s : sections) ASSERT_EQ(Shown(s), static_cast<int>(s.rows.size())) << Title(s);
  platform::RectTransform& content = *gm().achievementsUI_Content;
  // The resting position, read after the sections opened; the later checks measure from it.
  const float top = content.anchoredPosition().y;

  // Pulled down past its top, the list follows the finger, then springs back.
  loop->Drag({540, 1300}, {540, 700}, 12);
  // Screen y grows upwards, so dragging from 1300 to 700 pulls the list down and lowers its
  // anchored y.
  EXPECT_LT(content.anchoredPosition().y, top - 100);
  // Time for the spring to bring the list back before its position is compared with the start.
  Play(1.5);
  EXPECT_NEAR(content.anchoredPosition().y, top, 1.0f);

  // The opposite way, 800 pixels up. The second of play afterwards lets the motion die down, so
  // that `dragged` is a steady base for the wheel check.
  loop->Drag({540, 500}, {540, 1300}, 20);
  Play(1.0);
  const float dragged = content.anchoredPosition().y;
  EXPECT_GT(dragged, top + 600) << "the finger pushed the list up";

  // The pointer has to be over the list for the wheel to act on it.
  platform::InputFeed::MouseMove({540, 900});
  // A negative y is a turn towards the user; three notches must move the list more than 300, over
  // 100 each on average.
  platform::InputFeed::MouseScroll({0, -3});
  Play(0.5);
  EXPECT_GT(content.anchoredPosition().y, dragged + 300) << "three notches towards the user show more rows";
  EXPECT_FALSE(gm().playerOrbit->enabled()) << "no drag on the list starts a run";
}

}  // namespace
