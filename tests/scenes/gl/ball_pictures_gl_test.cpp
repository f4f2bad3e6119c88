// The store's ball pictures, drawn from the models by the GL renderer after the first
// frame, one a frame: every ball gets one, each shows its model (a good part of it
// opaque, its middle covered, the corners clear) in the ball's own colours, a UI image
// shows it in those colours, and the store item's picture shows once it is drawn.
//
// TORRE_BALL_SHEET=FILE.png also writes the 45 pictures as one contact sheet, in store
// order, nine to a row, for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/game_object.h"
#include "platform/desktop/screenshot.h"
#include "platform/render/gl/gl_fixture.h"
#include "platform/render/material.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_sprites.h"
#include "scenes/ball_models.h"
#include "scenes/ball_pictures.h"
#include "store/ball_catalogue.h"
#include "store/store_controller.h"
#include "themes/settings.h"

namespace {

using namespace platform;
using torre::BallCatalogue;
using torre::kBallPicturePixels;

class BallPicturesTest : public testing_support::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ballMaterial = Material::Create("Bola");
    GameObject* ball = GameObject::Create("Player");
    ball->transform().SetPosition({0, 2.4f, -1.6f});
    holder = torre::BuildBallModels(ball->transform(), ballMaterial);
    auto* store = GameObject::Create("starStoreUI")->AddComponent<torre::StoreController>();
    GameObject* item = CreateUIObject("Heart");
    storePicture = CreateUIObject("imagen", &item->transform())->AddComponent<Image>();
    storePicture->SetEnabled(false);
    torre::ShootBallPicturesLater(*holder, ballMaterial, store);
    // The store builds its items once shown: after the shots were queued.
    store->items.emplace_back(item);
    Step();
    shotOnTheFirstFrame = UISprites::Find(torre::BallPictureName(BallCatalogue().front().name)) != nullptr;
    Steps(static_cast<int>(BallCatalogue().size()));
  }

  static glm::ivec4 At(const UISprite& sprite, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * sprite.size.x + x) * 4;
    return {sprite.rgba[at], sprite.rgba[at + 1], sprite.rgba[at + 2], sprite.rgba[at + 3]};
  }

  std::shared_ptr<Material> ballMaterial;
  GameObject* holder = nullptr;
  Image* storePicture = nullptr;
  bool shotOnTheFirstFrame = false;
};

TEST_F(BallPicturesTest, NothingIsShotOnTheFirstFrameAndTheStoreItemShowsItsPictureOnceShot) {
  EXPECT_FALSE(shotOnTheFirstFrame);
  EXPECT_TRUE(storePicture->enabled());
}

TEST_F(BallPicturesTest, EveryBallHasAPictureOfItsModel) {
  for (const auto& entry : BallCatalogue()) {
    SCOPED_TRACE(std::string(entry.name));
    const auto sprite = UISprites::Find(torre::BallPictureName(entry.name));
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->colored());
    EXPECT_EQ(sprite->size, glm::ivec2(kBallPicturePixels));
    int opaque = 0;
    for (int y = 0; y < kBallPicturePixels; ++y) {
      for (int x = 0; x < kBallPicturePixels; ++x) opaque += At(*sprite, x, y).a > 200 ? 1 : 0;
    }
    const int all = kBallPicturePixels * kBallPicturePixels;
    EXPECT_GT(opaque, all / 6) << "too little of the model shows";
    EXPECT_LT(opaque, all * 9 / 10) << "the model fills the whole picture";
    EXPECT_EQ(At(*sprite, 0, 0).a, 0) << "the background is not clear";
    EXPECT_EQ(At(*sprite, kBallPicturePixels - 1, kBallPicturePixels - 1).a, 0);
  }
}

TEST_F(BallPicturesTest, PicturesShowTheBallsOwnColoursAndLeaveTheMaterialAlone) {
  ballMaterial->color = Color(0.1f, 0.2f, 0.3f);
  const auto heart = UISprites::Find(torre::BallPictureName("Heart"));
  ASSERT_NE(heart, nullptr);
  // Pictures are made once a run; a second call over the same models shoots nothing again.
  torre::ShootBallPicturesLater(*holder, ballMaterial, nullptr);
  Steps(3);
  EXPECT_EQ(UISprites::Find(torre::BallPictureName("Heart")), heart);
  testing_support::ExpectColor(ballMaterial->color, Color(0.1f, 0.2f, 0.3f));
  // The heart is the ball's red all over: the middle of its picture is red.
  const glm::ivec4 middle = At(*heart, kBallPicturePixels / 2, kBallPicturePixels / 2);
  EXPECT_EQ(middle.a, 255);
  EXPECT_GT(middle.r, 3 * std::max(middle.g, middle.b)) << middle.r << " " << middle.g << " " << middle.b;
}

TEST_F(BallPicturesTest, AUiImageShowsAPictureInItsColours) {
  GameObject* canvasObject = CreateUIObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* item = CreateUIObject("Heart", &canvasObject->transform());
  auto* rect = item->GetComponent<RectTransform>();
  rect->SetValues({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600}});
  auto* image = item->AddComponent<Image>();
  image->sprite = torre::BallPictureName("Heart");
  AddMainCamera({0, 0, -50}, Color(0, 0, 0));
  DrawOneFrame();
  const glm::ivec4 centre = Pixel(glm::vec2(size) * 0.5f);
  EXPECT_GT(centre.r, 100);
  EXPECT_GT(centre.r, 3 * std::max(centre.g, centre.b)) << centre.r << " " << centre.g << " " << centre.b;
  // Outside the model the picture is clear: the black background shows.
  const glm::ivec4 corner = Pixel(rect->screenRect().position + glm::vec2(2, 2));
  EXPECT_LT(corner.r + corner.g + corner.b, 10);
}

TEST_F(BallPicturesTest, ContactSheetForAPerson) {
  const char* path = std::getenv("TORRE_BALL_SHEET");
  if (!path) GTEST_SKIP() << "set TORRE_BALL_SHEET=FILE.png to write the contact sheet";
  constexpr int kColumns = 9;
  const int rows = static_cast<int>((BallCatalogue().size() + kColumns - 1) / kColumns);
  FramePixels sheet;
  sheet.width = kColumns * kBallPicturePixels;
  sheet.height = rows * kBallPicturePixels;
  sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
  for (std::size_t i = 0; i < BallCatalogue().size(); ++i) {
    const auto sprite = UISprites::Find(torre::BallPictureName(BallCatalogue()[i].name));
    ASSERT_NE(sprite, nullptr);
    const int left = static_cast<int>(i % kColumns) * kBallPicturePixels;
    const int top = static_cast<int>(i / kColumns) * kBallPicturePixels;
    for (int y = 0; y < kBallPicturePixels; ++y) {
      for (int x = 0; x < kBallPicturePixels; ++x) {
        const glm::ivec4 p = At(*sprite, x, y);
        // Over a light grey, as the store's frames show them.
        const float a = static_cast<float>(p.a) / 255.0f;
        const std::size_t out = (static_cast<std::size_t>(top + y) * sheet.width + left + x) * 4;
        for (int c = 0; c < 3; ++c) {
          sheet.rgba[out + c] = static_cast<std::uint8_t>(static_cast<float>(p[c]) * a + 200 * (1 - a));
        }
        sheet.rgba[out + 3] = 255;
      }
    }
  }
  EXPECT_EQ(WritePng(sheet, path), "");
}

}  // namespace
