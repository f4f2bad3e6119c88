#include "gl_fixture.h"
#include "platform/core/game_object.h"
#include "platform/render/gl/gl_ui_painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"

namespace {

using namespace platform;

// A root canvas over an empty scene (no camera: the neutral clear behind).
class GlUiTest : public testing_support::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    canvasObject = CreateUIObject("Canvas");
    canvasObject->AddComponent<Canvas>();
  }

  // A child of the canvas at `anchor` of it, `size` canvas units large.
  GameObject* Child(const std::string& name, glm::vec2 anchor, glm::vec2 sizeUnits, Transform* parent = nullptr) {
    GameObject* object = CreateUIObject(name, parent ? parent : &canvasObject->transform());
    object->GetComponent<RectTransform>()->SetValues({anchor, anchor, {0.5f, 0.5f}, {0, 0}, sizeUnits});
    return object;
  }

  Image* Panel(glm::vec2 anchor, glm::vec2 sizeUnits, Color color, Transform* parent = nullptr) {
    auto* image = Child("panel", anchor, sizeUnits, parent)->AddComponent<Image>();
    image->color = color;
    return image;
  }

  [[nodiscard]] static glm::vec2 Centre(const Graphic& graphic) {
    return graphic.gameObject()->GetComponent<RectTransform>()->screenRect().center();
  }

  // Pixels inside `rect` that are not the neutral clear.
  [[nodiscard]] int Inked(const Rect& rect) const {
    int count = 0;
    for (float y = rect.min().y + 1; y < rect.max().y - 1; y += 1) {
      for (float x = rect.min().x + 1; x < rect.max().x - 1; x += 1) {
        const glm::ivec4 p = Pixel({x, y});
        count += std::abs(p.r - static_cast<int>(FrameRenderer::neutral.r * 255)) > 40;
      }
    }
    return count;
  }

  GameObject* canvasObject = nullptr;
};

TEST_F(GlUiTest, ImagesAndTextsAreOneDrawOverTheScene) {
  Image* panel = Panel({0.5f, 0.7f}, {600, 300}, Color(0, 0.8f, 0));
  auto* label = Child("label", {0.5f, 0.3f}, {900, 200})->AddComponent<Text>();
  label->text = "Torre <b>3</b> <color=#ff0000>rojo</color>";
  label->fontSize = 120;
  label->alignment = TextAnchor::MiddleCenter;
  DrawOneFrame();
  EXPECT_EQ(renderer->lastStats().uiDrawCalls, 1);
  EXPECT_EQ(renderer->lastStats().drawCalls, 1);
  ExpectPixel(Pixel(Centre(*panel)), Color(0, 0.8f, 0));
  // Rounded corners: the very corner of the panel shows what is behind it.
  const Rect panelRect = panel->rectTransform()->screenRect();
  ExpectPixel(Pixel(panelRect.min() + 0.5f), FrameRenderer::neutral, 8);

  const Rect textRect = label->rectTransform()->screenRect();
  EXPECT_GT(Inked(textRect), 200) << "the label's glyphs show";
  int red = 0;
  for (float x = textRect.min().x; x < textRect.max().x; x += 1) {
    for (float y = textRect.min().y; y < textRect.max().y; y += 1) {
      const glm::ivec4 p = Pixel({x, y});
      red += p.r > 200 && p.g < 60 && p.b < 60;
    }
  }
  EXPECT_GT(red, 20) << "the colour tag colours its word";
}

TEST_F(GlUiTest, FilledImagesShowOnlyTheirFill) {
  Image* radial = Panel({0.3f, 0.5f}, {300, 300}, Color(1, 1, 1));
  radial->type = ImageType::Filled;
  radial->fillMethod = FillMethod::Radial360;
  radial->fillOrigin = FillOrigin::Top;
  radial->SetFillAmount(0.25f);  // clockwise from the top: the upper right quarter
  Image* bar = Panel({0.7f, 0.5f}, {300, 100}, Color(1, 1, 1));
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillOrigin = FillOrigin::Left;
  bar->SetFillAmount(0.5f);
  DrawOneFrame();
  const Rect r = radial->rectTransform()->screenRect();
  const glm::vec2 quarter = r.size * 0.25f;
  ExpectPixel(Pixel(r.center() + glm::vec2(quarter.x, quarter.y)), Color(1, 1, 1));
  ExpectPixel(Pixel(r.center() + glm::vec2(-quarter.x, -quarter.y)), FrameRenderer::neutral);
  ExpectPixel(Pixel(r.center() + glm::vec2(-quarter.x, quarter.y)), FrameRenderer::neutral);
  const Rect b = bar->rectTransform()->screenRect();
  ExpectPixel(Pixel(b.center() - glm::vec2(b.size.x * 0.25f, 0)), Color(1, 1, 1));
  ExpectPixel(Pixel(b.center() + glm::vec2(b.size.x * 0.25f, 0)), FrameRenderer::neutral);
}

// A sprite draws its own mask, the right way up, unrounded, in the same batch; a name
// nobody registered leaves the plain shape.
TEST_F(GlUiTest, ImagesShowTheirSpriteTintedByTheirColour) {
  std::vector<std::uint8_t> topHalf(32 * 32, 0);
  std::fill_n(topHalf.begin(), 32 * 16, 0xFF);  // the first rows are the top ones
  UISprites::Register("test-top-half", {32, 32}, topHalf);
  Image* icon = Panel({0.3f, 0.5f}, {300, 300}, Color(1, 0.5f, 0));
  icon->sprite = "test-top-half";
  Image* unknown = Panel({0.75f, 0.5f}, {200, 200}, Color(0, 0, 1));
  unknown->sprite = "nobody-drew-this";
  DrawOneFrame();
  const Rect r = icon->rectTransform()->screenRect();
  ExpectPixel(Pixel(r.center() + glm::vec2(0, r.size.y * 0.25f)), Color(1, 0.5f, 0));
  ExpectPixel(Pixel(r.center() - glm::vec2(0, r.size.y * 0.25f)), FrameRenderer::neutral);
  ExpectPixel(Pixel({r.min().x + 2, r.max().y - 2}), Color(1, 0.5f, 0));  // a square corner: no rounding
  ExpectPixel(Pixel(Centre(*unknown)), Color(0, 0, 1));
  EXPECT_EQ(renderer->lastStats().uiDrawCalls, 1);

  std::vector<std::uint8_t> bottomHalf(32 * 32, 0xFF);
  std::fill_n(bottomHalf.begin(), 32 * 16, 0);
  UISprites::Register("test-top-half", {32, 32}, bottomHalf);
  DrawOneFrame();
  SCOPED_TRACE("a sprite registered again shows its new mask");
  ExpectPixel(Pixel(r.center() + glm::vec2(0, r.size.y * 0.25f)), FrameRenderer::neutral);
  ExpectPixel(Pixel(r.center() - glm::vec2(0, r.size.y * 0.25f)), Color(1, 0.5f, 0));
}

// Colour sprites share one texture that grows a shelf at a time: the pictures placed
// before a growth, in the same frame, still show their own colours.
TEST_F(GlUiTest, ColourSpritesShowTheirColoursInATextureAsTallAsTheyNeed) {
  constexpr int kColumns = 6;
  constexpr int kRows = 5;
  constexpr int kPixels = 160;
  std::vector<std::pair<Image*, Color>> pictures;
  for (int i = 0; i < kColumns * kRows; ++i) {
    const Color color(static_cast<float>(i % kColumns) / (kColumns - 1), static_cast<float>(i / kColumns) / (kRows - 1),
                      i % 2 == 0 ? 1.0f : 0.0f);
    std::vector<std::uint8_t> rgba;
    for (int p = 0; p < kPixels * kPixels; ++p) {
      rgba.insert(rgba.end(),
                  {static_cast<std::uint8_t>(color.r * 255 + 0.5f), static_cast<std::uint8_t>(color.g * 255 + 0.5f),
                   static_cast<std::uint8_t>(color.b * 255 + 0.5f), 255});
    }
    const std::string name = "test-picture-" + std::to_string(i);
    UISprites::RegisterColor(name, {kPixels, kPixels}, std::move(rgba));
    const glm::vec2 anchor{(static_cast<float>(i % kColumns) + 0.5f) / kColumns,
                           (static_cast<float>(i / kColumns) + 0.5f) / kRows};
    Image* picture = Panel(anchor, {150, 150}, Color(1, 1, 1));
    picture->sprite = name;
    pictures.emplace_back(picture, color);
  }
  DrawOneFrame();
  for (const auto& [picture, color] : pictures) {
    SCOPED_TRACE(picture->sprite);
    ExpectPixel(Pixel(Centre(*picture)), color);
  }
  EXPECT_EQ(renderer->lastStats().uiDrawCalls, 1);
  // Twelve to a shelf of 162 pixels (the pictures and their borders): three shelves.
  const glm::ivec2 atlas = renderer->ui().sprites().size();
  EXPECT_GE(atlas.y, 3 * (kPixels + 2));
  EXPECT_LT(atlas.y, GlSpriteAtlas::kMaxSize.y);
}

TEST_F(GlUiTest, MasksClipTheirChildren) {
  GameObject* viewport = Child("viewport", {0.5f, 0.5f}, {400, 400});
  viewport->AddComponent<RectMask2D>();
  Image* wide = Panel({0.5f, 0.5f}, {1000, 200}, Color(1, 1, 0), &viewport->transform());
  DrawOneFrame();
  const Rect mask = viewport->GetComponent<RectTransform>()->screenRect();
  ExpectPixel(Pixel(Centre(*wide)), Color(1, 1, 0));
  ExpectPixel(Pixel({mask.max().x + 4, mask.center().y}), FrameRenderer::neutral);
  ExpectPixel(Pixel({mask.min().x - 4, mask.center().y}), FrameRenderer::neutral);
  EXPECT_EQ(renderer->lastStats().uiDrawCalls, 1);
}

// What a scroll view has moved out of its viewport costs nothing to draw, down to a
// label whose rect is just past the edge; anything that reaches into the mask draws.
TEST_F(GlUiTest, ItemsWhollyOutsideTheirMaskMakeNoTriangles) {
  GameObject* viewport = Child("viewport", {0.5f, 0.5f}, {600, 400});
  viewport->AddComponent<RectMask2D>();
  Panel({0.5f, 0.5f}, {300, 100}, Color(1, 1, 0), &viewport->transform());
  DrawOneFrame();
  const std::size_t inside = renderer->lastStats().triangles;
  Image* below = Panel({0.5f, -1.0f}, {300, 100}, Color(1, 0, 0), &viewport->transform());
  auto* label = Child("label", {0.5f, -2.0f}, {500, 80}, &viewport->transform())->AddComponent<Text>();
  label->text = "Salta 100 veces";
  label->fontSize = 60;
  DrawOneFrame();
  EXPECT_EQ(renderer->lastStats().triangles, inside);
  // Half in: drawn, and clipped to the mask.
  below->rectTransform()->SetAnchoredPosition({0, 400});
  DrawOneFrame();
  EXPECT_EQ(renderer->lastStats().triangles, inside + 2);
  label->rectTransform()->SetAnchoredPosition({0, 800 - 40});
  DrawOneFrame();
  EXPECT_GT(renderer->lastStats().triangles, inside + 2);
}

// A label fitted to its text draws within its rect: what layout measured is what the
// painter lays out, even at a quarter of the reference size.
TEST_F(GlUiTest, FittedLabelsDrawWithinTheirRect) {
  for (const char* words : {"Smash three rings in a row", "Bola <b>dorada</b> 1200/1200"}) {
    auto* label = Child("fitted", {0.5f, 0.6f}, {10, 10})->AddComponent<Text>();
    label->text = words;
    label->fontSize = 64;
    auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    DrawOneFrame();
    const Rect r = label->rectTransform()->screenRect();
    EXPECT_GT(Inked(r), 50) << words;
    const float scale = canvasObject->GetComponent<Canvas>()->scaleFactor();
    EXPECT_NEAR(r.size.y, 64 * 1.25f * scale, 0.01f) << words << ": one line, as wide as it needs";
    // A last word wrapped onto a second line would show under the rect.
    EXPECT_EQ(Inked({{r.min().x - 4, r.min().y - r.size.y - 2}, {r.size.x + 8, r.size.y}}), 0) << words;
    Destroy(label->gameObject());
  }
}

// A fading panel: its group's alpha (times a nested group's) blends it and its
// label with what is behind, and at zero nothing of it shows.
TEST_F(GlUiTest, CanvasGroupAlphaFadesEverythingBelowIt) {
  GameObject* panelObject = Child("fading", {0.5f, 0.5f}, {800, 600});  // not square: square images are round
  auto* group = panelObject->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  Image* backdrop = panelObject->AddComponent<Image>();
  backdrop->color = Color(1, 1, 1);
  Image* inner = Panel({0.5f, 0.75f}, {200, 100}, Color(1, 0, 0), &panelObject->transform());
  inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* label = Child("label", {0.5f, 0.3f}, {500, 150}, &panelObject->transform())->AddComponent<Text>();
  label->text = "HHHH";
  label->fontSize = 100;
  label->color = Color(0, 0, 0);
  label->alignment = TextAnchor::MiddleCenter;
  DrawOneFrame();

  const Color n = FrameRenderer::neutral;
  auto mix = [](Color under, Color over, float a) {
    return Color(under.r + (over.r - under.r) * a, under.g + (over.g - under.g) * a, under.b + (over.b - under.b) * a);
  };
  const Color halfWhite = mix(n, Color(1, 1, 1), 0.5f);
  const glm::vec2 besideInner =
      Centre(*backdrop) + glm::vec2(backdrop->rectTransform()->screenRect().width() * 0.3f, 0);
  ExpectPixel(Pixel(besideInner), halfWhite);
  ExpectPixel(Pixel(Centre(*inner)), mix(halfWhite, Color(1, 0, 0), 0.25f));
  // The darkest glyph pixel: black at half alpha over the half-white panel, never solid black.
  const Rect textRect = label->rectTransform()->screenRect();
  int darkest = 255;
  for (float y = textRect.min().y; y < textRect.max().y; y += 1) {
    for (float x = textRect.min().x; x < textRect.max().x; x += 1) darkest = std::min(darkest, Pixel({x, y}).r);
  }
  EXPECT_NEAR(darkest, halfWhite.r * 0.5f * 255, 4);

  group->alpha = 0;
  DrawOneFrame();
  ExpectPixel(Pixel(besideInner), n);
  ExpectPixel(Pixel(Centre(*inner)), n);
  EXPECT_EQ(Inked(textRect), 0);
}

}  // namespace
