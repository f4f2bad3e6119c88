// The screens' texts as every language and screen shape lays them out: each text inside
// its box and on the screen, the start screen's texts apart from one another, and the
// level-start banner in words.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/game_fixture.h"
#include "localisation/strings.h"
#include "platform/device/device.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"

namespace {

using platform::Text;

constexpr int kLanguages[] = {
    platform::SystemLanguage::English,           platform::SystemLanguage::Spanish,
    platform::SystemLanguage::Portuguese,        platform::SystemLanguage::Indonesian,
    platform::SystemLanguage::Russian,           platform::SystemLanguage::Korean,
    platform::SystemLanguage::ChineseSimplified, platform::SystemLanguage::ChineseTraditional};

class ScreensLayout : public testing_support::GameTest,
                      public testing::WithParamInterface<std::tuple<int, glm::ivec2>> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    platform::Device::SetLanguageOverride(std::get<0>(GetParam()));
    const glm::ivec2 screen = std::get<1>(GetParam());
    platform::Screen::SetSize(screen.x, screen.y);
  }
  void TearDown() override {
    platform::Device::SetLanguageOverride(std::nullopt);
    GameTest::TearDown();
  }

  // Every label of the canvases, shown or not, that has a text.
  [[nodiscard]] std::vector<Text*> Labels() const {
    std::vector<Text*> labels;
    for (platform::GameObject* root : engine->roots()) {
      for (Text* label : root->GetComponentsInChildren<Text>(true)) {
        if (!label->text.empty() && label->rectTransform() && label->rectTransform()->canvas()) {
          labels.push_back(label);
        }
      }
    }
    return labels;
  }

  // The laid-out block of a label, centred in its rect as the screens align them, in
  // canvas units.
  [[nodiscard]] static platform::Rect Block(const Text& label) {
    const platform::RectTransform& rect = *label.rectTransform();
    const float unitsPerPixel = 1.0f / rect.canvas()->scaleFactor();
    const platform::Rect box = rect.canvasRect();
    const glm::vec2 laid =
        platform::TextMetrics::Measure(label.Spans(platform::Color::white()), box.size.x, true, unitsPerPixel);
    return {box.center() - laid * 0.5f, laid};
  }

  // Each label's text inside its rect, and the rect on the screen.
  void ExpectEveryLabelFits(const std::string& when) const {
    for (const Text* label : Labels()) {
      const platform::Rect box = label->rectTransform()->canvasRect();
      const platform::Rect block = Block(*label);
      const std::string what = label->gameObject()->name + " \"" + label->text + "\" " + when;
      EXPECT_LE(block.size.x, box.size.x + 0.5f) << what;
      EXPECT_LE(block.size.y, box.size.y + 0.5f) << what;
      if (!label->gameObject()->activeInHierarchy()) continue;  // hidden screens may slide in from off the screen
      const glm::vec2 canvas = label->rectTransform()->canvas()->size();
      EXPECT_GE(block.min().x, -0.5f) << what << " leaves the screen";
      EXPECT_LE(block.max().x, canvas.x + 0.5f) << what << " leaves the screen";
      EXPECT_GE(block.min().y, -0.5f) << what << " leaves the screen";
      EXPECT_LE(block.max().y, canvas.y + 0.5f) << what << " leaves the screen";
    }
  }
};

// The texts the run writes later, at their longest, written now into their widgets.
void WriteEndTexts(torre::GameManager& run) {
  using torre::Strings;
  run.finalScoreUI->text = Strings::FINAL_SCORE_UI_FINAL_SCORE + "123456\n" + Strings::FINAL_SCORE_UI_NEW_RECORD;
  run.completeScoreUI->text = Strings::COMPLETE_SCORE_UI + "123456";
  run.bestScoreUI->text = Strings::BEST_SCORE_UI + "123456";
  run.currentLevelUI->text = "999";
  run.nextLevelUI->text = "1000";
}

TEST_P(ScreensLayout, EveryTextFitsItsBoxAndTheScreen) {
  Boot();
  if (HasFatalFailure()) return;
  torre::GameManager& run = gm();
  WriteEndTexts(run);
  PlayFrames(1);
  ExpectEveryLabelFits("");
  // The two texts that share the place of the offer.
  run.pleasewaitUI->text = torre::Strings::TRY_AGAIN_LATER_UI;
  PlayFrames(1);
  ExpectEveryLabelFits("(try again later)");
}

// The start screen's texts never overlap, whatever the window's shape.
TEST_P(ScreensLayout, TheStartScreensTextsKeepApart) {
  Boot();
  if (HasFatalFailure()) return;
  PlayFrames(1);
  std::vector<Text*> shown;
  for (Text* label : Labels()) {
    if (label->gameObject()->activeInHierarchy() && label->color.a > 0) shown.push_back(label);
  }
  ASSERT_GE(shown.size(), 4u) << "the start screen";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const platform::Rect a = Block(*shown[i]);
      const platform::Rect b = Block(*shown[j]);
      const bool apart =
          a.max().x <= b.min().x || b.max().x <= a.min().x || a.max().y <= b.min().y || b.max().y <= a.min().y;
      EXPECT_TRUE(apart) << shown[i]->text << " / " << shown[j]->text;
    }
  }
}

TEST_P(ScreensLayout, TheLevelBannerSaysTheLevelInWords) {
  SeedSave([] { torre::Data::level = 22; });
  Launch();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(gm().levelStartUI) << "the banner is up";
  const Text* banner = gm().levelStartUI->GetComponentInChildren<Text>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->text, torre::Strings::WIN_SCREEN_UI_LEVEL + " 22");
}

// Two phone sizes in every language; 4:3 landscape and 9:21 portrait in the two longest.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, ScreensLayout,
                         testing::Combine(testing::ValuesIn(kLanguages),
                                          testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920))));
INSTANTIATE_TEST_SUITE_P(WindowShapes, ScreensLayout,
                         testing::Combine(testing::Values(platform::SystemLanguage::English,
                                                          platform::SystemLanguage::Indonesian,
                                                          platform::SystemLanguage::Russian),
                                          testing::Values(glm::ivec2(1024, 768), glm::ivec2(540, 1260))));

}  // namespace

namespace {

class StoreLinkNotice : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    platform::Device::SetHeadless(true);  // links are logged, not handed to an opener
  }
  void TearDown() override {
    platform::Device::SetHeadless(false);
    GameTest::TearDown();
  }
};

// A store link that nothing opened says so on the info line for a moment; one that
// opened says nothing.
TEST_F(StoreLinkNotice, SaysBrieflyWhenNothingOpenedTheLink) {
  Boot();
  if (HasFatalFailure()) return;
  torre::GameManager& run = gm();
  const Text& info = *run.textoInfoUI->GetComponent<Text>();
  run.tarvoxenAbrir();  // headless: logged, and counted opened
  Play(0.5);
  EXPECT_EQ(info.text, "") << "opened: nothing to say";

  auto failed = std::make_shared<std::atomic<platform::LinkOpening>>(platform::LinkOpening::Pending);
  run.tarvoxenLink = failed;
  Play(0.5);
  EXPECT_EQ(info.text, "") << "still opening";
  failed->store(platform::LinkOpening::Failed);
  PlayFrames(1);
  EXPECT_EQ(info.text, torre::Strings::LINK_NOT_OPENED_UI);
  EXPECT_TRUE(run.textoInfoUI->activeInHierarchy());
  Play(2.6);
  EXPECT_EQ(info.text, "") << "gone after a moment, and not shown again";
  Play(0.5);
  EXPECT_EQ(info.text, "");
}

}  // namespace
