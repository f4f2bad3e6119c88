// Choosing the next pattern of the cycle and painting the scene with the current one.
#include "themes/settings_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "themes/color_pattern.h"
#include "themes_fixture.h"

namespace themes_test {
namespace {

using platform::Color;
using platform::GameObject;
using torre::Settings;
using torre::SettingsManager;

// SameColor decides the match; the message spells out both colours channel by channel and names
// the element, as one test checks many of them in a loop.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
  EXPECT_TRUE(torre::SameColor(actual, expected))
      << what << ": (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ") is not ("
      << expected.r << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

// Choosing a pattern changes both the static Settings and the saved file, so these tests read the
// file back on its own instead of trusting memory to match it.
class ElegirColorTest : public ThemesTest {
 protected:
  // Member initialisers run after the base constructor, so whatever ThemesTest sets up is in place
  // before this object is created.
  SettingsManager* sm = GameObject::Create("SettingsManager")->AddComponent<SettingsManager>();

  // The cycle as saved, oldest first, turned into catalogue indices so that a failure prints
  // numbers. The list is dereferenced unchecked, so call it only once a record with a cycle has
  // been saved.
  std::vector<int> UsedInFile() {
    const torre::GameSettings file = FileRecord();
    std::vector<int> used;
    for (const auto& p : *file.usedPatterns) used.push_back(IndexOf(*p));
    return used;
  }
};

TEST_F(ElegirColorTest, ACycleShowsEveryPatternOnceFromEntryZeroThenStartsAgain) {
  // Several seeds, so that a cycle without repeats is not the luck of one random order.
  for (std::uint64_t seed : {1u, 2u, 77u}) {
    SCOPED_TRACE(seed);
    platform::Random::InitState(seed);
    // Both the static state and the file have to go: a cycle left in the file would be carried on
    // under the next seed.
    Settings::ResetProcessState();
    std::filesystem::remove(File());
    // The catalogue has 14 patterns and entry 0 counts as shown from the start, so 13 choices
    // complete the cycle.
    for (int level = 1; level <= 13; ++level) {
      sm->ElegirColor();
      // The file holds the cycle, its current pattern the newest of them.
      const torre::GameSettings file = FileRecord();
      // Entry 0 plus one for each choice: 2 after the first, 14 after the thirteenth.
      ASSERT_EQ(file.usedPatterns->size(), static_cast<std::size_t>(level + 1));
      EXPECT_EQ(file.currentPattern, file.usedPatterns->back());
      EXPECT_EQ(Settings::currentPattern, Settings::usedPatterns.back());
    }
    const std::vector<int> used = UsedInFile();
    EXPECT_EQ(used.front(), 0);
    // The list holds 14 entries by now, so 14 distinct values mean that none repeats.
    EXPECT_EQ(std::set<int>(used.begin(), used.end()).size(), 14u) << "no pattern twice in a cycle";

    // The fourteenth choice finds the cycle full. It draws nothing at random: it drops the list
    // and starts again with entry 0 alone.
    sm->ElegirColor();
    EXPECT_EQ(UsedInFile(), std::vector<int>{0});
    EXPECT_EQ(IndexOf(*FileRecord().currentPattern), 0);
    EXPECT_EQ(Settings::currentPattern, Settings::patterns[0]);
  }
}

TEST_F(ElegirColorTest, TheChoiceStartsFromTheFileNotFromMemory) {
  // Thirteen of the fourteen, all but 11, so the draw has a single possible result whatever the
  // random state.
  WriteRecord(Record({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}));
  sm->ElegirColor();
  EXPECT_EQ(IndexOf(*Settings::currentPattern), 11) << "the only pattern the file's cycle has not shown";
  EXPECT_EQ(UsedInFile().back(), 11);
}

// Without the repair of what is read, a file of more used patterns than the catalogue
// holds would keep the draw looking for an unused one for ever.
TEST_F(ElegirColorTest, AFileBeyondTheLimitsStillGivesAChoice) {
  // Fifteen entries with 5 listed twice. Dropping the repeat leaves all fourteen patterns, so the
  // choice begins a new cycle.
  WriteRecord(Record({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 5}));
  sm->ElegirColor();
  EXPECT_EQ(UsedInFile(), std::vector<int>{0}) << "fourteen distinct patterns: a full cycle";

  // The repeats of 3 shrink to one, leaving {0, 3}; the choice then adds a pattern that is
  // neither, which makes three.
  WriteRecord(Record({0, 3, 3, 3}));
  sm->ElegirColor();
  const std::vector<int> used = UsedInFile();
  ASSERT_EQ(used.size(), 3u);
  EXPECT_NE(used.back(), 0);
  EXPECT_NE(used.back(), 3);
}

// As the other saves: the player's file is kept aside, the player told, and the choice
// goes on from memory and saves a good file.
TEST_F(ElegirColorTest, AnUnreadableFileIsKeptAsideAndTheChoiceGoesOn) {
  WriteBytes({0, 1, 2});
  sm->ElegirColor();
  // The bytes set aside are the very ones the player had, not a rewritten record.
  EXPECT_EQ(KeptAside(), (std::vector<std::vector<std::uint8_t>>{{0, 1, 2}}));
  // Entry 0 from memory and the pattern just chosen; the file written afterwards holds the same
  // two.
  ASSERT_EQ(Settings::usedPatterns.size(), 2u);
  EXPECT_EQ(UsedInFile(), (std::vector<int>{0, IndexOf(*Settings::currentPattern)}));
  EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const auto& l) { return l.starts_with("Error: "); }));
  // The new save went through, so the unreadable file leaves no lasting failure behind.
  EXPECT_FALSE(torre::save_health::Failing());
}

// A FIFO in the file's place is no file to keep: the choice's save is tried, fails and
// is told, and nothing waits on the FIFO.
TEST_F(ElegirColorTest, AFifoInTheFilesPlaceMakesTheSaveFailAndSaySo) {
  // Opening a FIFO in the usual blocking way waits for the other end, and nobody opens it here, so
  // a plain read or write of the file would hang the test.
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
  sm->ElegirColor();
  EXPECT_EQ(Settings::usedPatterns.size(), 2u);
  // The choice stands in memory although it could not be saved, and the failure is remembered
  // under the file's name.
  EXPECT_TRUE(torre::save_health::MemoryIsNewer(Settings::kFileName));
  EXPECT_TRUE(KeptAside().empty());
}

// ---- Painting -------------------------------------------------------------------

class AplicarColorTest : public ThemesTest {
 protected:
  // Gives the manager a target for each colour the tests check. The materials and the UI graphics
  // start in kUnpainted, so one that the painting skips shows up as a mismatch.
  AplicarColorTest() {
    GameObject* eye = GameObject::Create("Main Camera");
    // The camera is not assigned to the manager, though its background is expected to change; the
    // tag marks it as the main one.
    eye->tag = "MainCamera";
    camera = eye->AddComponent<platform::Camera>();
    sm = GameObject::Create("SettingsManager")->AddComponent<SettingsManager>();
    // Goes through the addresses of the fields, so that each gets a material of its own and
    // painting one cannot pass for painting another.
    for (auto* m : {&sm->matPlayer, &sm->matPlataforma, &sm->matPlataformaFin, &sm->matDestruccionPlataforma,
                    &sm->matEje, &sm->matMuerte, &sm->matPowerUp}) {
      *m = platform::Material::Create("m", kUnpainted);
    }
    sm->playerTrailRenderer = GameObject::Create("trail")->AddComponent<platform::TrailRenderer>();
    sm->playerParticulas = Emitter();
    sm->playerParticulas2 = Emitter();
    sm->objSalpicadura = Emitter();
    sm->objFinal = Emitter();
    sm->objFinalCamara = Emitter();
    sm->sprSalpicadura = GameObject::Create("spr")->AddComponent<platform::SpriteRenderer>();
    sm->plusScore = Ui<platform::Text>();
    sm->textoNivelIzq = Ui<platform::Text>();
    sm->textoNivelDer = Ui<platform::Text>();
    sm->fondoBarUI = Ui<platform::Image>();
    sm->progressBarUI = Ui<platform::Image>();
    sm->circuloIzqUI = Ui<platform::Image>();
    sm->circuloDerUI = Ui<platform::Image>();
    sm->estrellasActualesUI = Ui<platform::Image>();
  }

  static platform::ParticleSystem* Emitter() {
    return GameObject::Create("ps")->AddComponent<platform::ParticleSystem>();
  }
  // Creates a UI graphic of type T in the unpainted colour, which also lets a test prove that an
  // element was left alone.
  template <class T>
  T* Ui() {
    auto* graphic = platform::CreateUIObject("ui")->AddComponent<T>();
    graphic->SetColor(kUnpainted);
    return graphic;
  }

  // Makes entry `index` the file's current pattern.
  void Current(std::size_t index) { WriteRecord(Record({0, index})); }

  // The gradient of one colour, fading from `alpha` to 0.
  static platform::Gradient Fade(const Color& c, float alpha) {
    // Both colour keys hold the same colour, so only the alpha changes over time, from `alpha` at
    // 0 to nothing at 1.
    return platform::Gradient({{c, 0}, {c, 1}}, {{alpha, 0}, {0, 1}});
  }

  // Has to differ from the colours the painting gives, white included, or an element that was
  // skipped would pass.
  static constexpr Color kUnpainted{0.3f, 0.3f, 0.3f, 1};
  platform::Camera* camera = nullptr;
  SettingsManager* sm = nullptr;
};

// An empty name and "Sphere" take the ball colour from the pattern. "Heart" brings its own red,
// the same under patterns 5 and 13, which shows that it does not depend on the pattern.
TEST_F(AplicarColorTest, EveryElementTakesItsColourOfThePatternAndTheBall) {
  struct Case {
    std::size_t pattern;
    const char* ball;
    Color b;  // the ball colour
  };
  const Color heart{0.735849f, 0, 0, 1};
  const Case cases[] = {
      {5, "", torre::colorPlayer(*Settings::patterns[5])},
      {5, "Sphere", torre::colorPlayer(*Settings::patterns[5])},
      {5, "Heart", heart},
      {13, "Heart", heart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pattern) + " " + c.ball);
    Current(c.pattern);
    sm->AplicarColor(c.ball);
    const torre::ColorPattern& pattern = *Settings::patterns[c.pattern];
    // The pattern's player colour, kept apart from the ball colour c.b. They are equal in the
    // first two cases; with Heart they differ, so an element painted from the wrong one fails
    // there.
    const Color p = torre::colorPlayer(pattern);
    // The ball and what it leaves behind: its own colour.
    ExpectColor(sm->matPlayer->color, c.b, "matPlayer");
    ExpectColor(sm->matPowerUp->color, c.b, "matPowerUp");
    EXPECT_EQ(sm->playerParticulas->colorOverLifetime.color, Fade(c.b, 1));
    EXPECT_EQ(sm->playerParticulas2->colorOverLifetime.color, Fade(c.b, 1));
    // The trail starts at alpha 0.63, where the particles start fully opaque.
    EXPECT_EQ(sm->playerTrailRenderer->colorGradient, Fade(c.b, 0.63f));
    ExpectColor(sm->sprSalpicadura->color, c.b, "sprSalpicadura");
    ExpectColor(sm->objSalpicadura->main.startColor.color(), c.b, "objSalpicadura");
    ExpectColor(sm->objFinal->main.startColor.color(), c.b, "objFinal");
    // The tower and the screens: the pattern.
    ExpectColor(sm->matPlataforma->color, torre::colorPlataforma(pattern), "matPlataforma");
    ExpectColor(sm->matDestruccionPlataforma->color, torre::colorPlataforma(pattern), "matDestruccionPlataforma");
    ExpectColor(sm->matEje->color, torre::colorEje(pattern), "matEje");
    ExpectColor(sm->matMuerte->color, torre::colorMuerte(pattern), "matMuerte");
    ExpectColor(sm->objFinalCamara->main.startColor.color(), torre::colorMuerte(pattern), "objFinalCamara");
    ExpectColor(sm->matPlataformaFin->color, p, "matPlataformaFin");
    ExpectColor(sm->plusScore->color, p, "plusScore");
    ExpectColor(camera->backgroundColor, torre::colorGradienteMax(pattern), "background");
    // The bar's background is the player colour with red, green and blue halved; alpha stays at 1
    // instead of being halved too.
    ExpectColor(sm->fondoBarUI->color, {p.r * 0.5f, p.g * 0.5f, p.b * 0.5f, 1}, "fondoBarUI");
    for (const auto& image : {sm->progressBarUI, sm->circuloIzqUI, sm->circuloDerUI, sm->estrellasActualesUI}) {
      ExpectColor(image->color, p, "bar, circles and stars");
    }
    // A light ball colour leaves the level numbers as the scene has them.
    ExpectColor(sm->textoNivelIzq->color, kUnpainted, "textoNivelIzq");
    ExpectColor(sm->textoNivelDer->color, kUnpainted, "textoNivelDer");
  }
}

TEST_F(AplicarColorTest, ADarkBallColourTurnsTheLevelNumbersWhiteAndLightensTheBar) {
  Current(9);  // ball (0.05098039, 0.2313726, 0.4): value 0.4
  // Called without a ball name, so the pattern's dark blue is the ball colour as well.
  sm->AplicarColor();
  ExpectColor(sm->textoNivelIzq->color, Color::white(), "textoNivelIzq");
  ExpectColor(sm->textoNivelDer->color, Color::white(), "textoNivelDer");
  const Color p = torre::colorPlayer(*Settings::patterns[9]);
  float h = 0, s = 0, v = 0, h2 = 0, s2 = 0, v2 = 0;
  Color::RGBToHSV(p, h, s, v);
  Color::RGBToHSV(sm->progressBarUI->color, h2, s2, v2);
  // Only the brightness is raised, from 0.4 to 0.7, while hue and saturation stay. That scales
  // each channel by 1.75, giving about (0.089, 0.405, 0.7).
  EXPECT_NEAR(v2, 0.7f, 1e-5f);
  EXPECT_NEAR(h2, h, 1e-5f);
  EXPECT_NEAR(s2, s, 1e-5f);
  ExpectColor(sm->circuloIzqUI->color, p, "the circles keep the ball colour");
}

TEST_F(AplicarColorTest, AnUnreadableFileIsKeptAsideAndThePatternInMemoryPaints) {
  // A single byte is no readable record; it is set aside, and the painting falls back on entry 0,
  // still current in memory.
  WriteBytes({0});
  sm->AplicarColor();
  EXPECT_EQ(KeptAside(), (std::vector<std::vector<std::uint8_t>>{{0}}));
  ExpectColor(sm->matPlayer->color, {1, 0.65f, 0, 1}, "entry 0's ball");
}

// Painting needs neither a saved file nor an earlier choice: entry 0 is already current in memory.
TEST_F(AplicarColorTest, WithoutAFileThePatternInMemoryPaints) {
  sm->AplicarColor();
  ExpectColor(camera->backgroundColor, {0.87f, 0.87f, 0.87f, 1}, "entry 0's background");
  ExpectColor(sm->matPlayer->color, {1, 0.65f, 0, 1}, "entry 0's ball");
  ExpectColor(sm->matPlataformaFin->color, sm->matPlayer->color, "no name: ball and finish share a colour");
}

}  // namespace
}  // namespace themes_test
