// The catalogue of colour patterns and the balls with colours of their own, and the
// pattern state's start values (defined here, after the catalogue they start from).
#include <array>
#include <string_view>
#include <vector>

#include "themes/color_pattern.h"
#include "themes/settings.h"

namespace torre {
namespace {

using Rgb = std::array<float, 3>;

// Builds one catalogue entry as a new shared object. All six parameters have the same type, so two
// colours given in the wrong order still compile; the order here has to follow the members of
// ColorPattern, which are filled by position below. Rgb fixes the length at three: a fourth value
// does not compile, and one left out becomes 0.
std::shared_ptr<ColorPattern> Pattern(Rgb player, Rgb plataforma, Rgb eje, Rgb muerte, Rgb gradienteMin,
                                      Rgb gradienteMax) {
  const auto v = [](const Rgb& c) { return std::vector<float>(c.begin(), c.end()); };
  // The type is spelled out because make_shared cannot deduce a bare braced list.
  return std::make_shared<ColorPattern>(
      ColorPattern{v(player), v(plataforma), v(eje), v(muerte), v(gradienteMin), v(gradienteMax)});
}

// No two entries may match under SamePattern, which ignores the last two colours of each row. If
// two did, Repair would keep only one of them among the used patterns, so at most 13 of the 14
// could be used; ElegirColor would then never see a full cycle and would draw forever. The first
// row also has a role of its own: it is the start state, it opens each new cycle, and Repair falls
// back to it when nothing else is left.
ColorPatternList Catalogue() {
  return {
      Pattern({1, 0.65f, 0}, {0.15f, 0.15f, 0.15f}, {1, 1, 1}, {0.89f, 0.096f, 0.096f}, {0.37f, 0.37f, 0.37f},
              {0.87f, 0.87f, 0.87f}),
      Pattern({1, 0.6f, 0.17f}, {0.7f, 0.4f, 0.1f}, {0.17f, 0.17f, 0.17f}, {1, 1, 1}, {0.86f, 0.75f, 0.39f},
              {0.94f, 1, 0.83f}),
      Pattern({1, 0.5f, 0}, {0.17f, 0.2f, 0.3f}, {1, 1, 0.5f}, {0, 1, 1}, {0.63f, 0.517f, 0.905f},
              {0.97f, 0.97f, 0.75f}),
      Pattern({0.86f, 1, 0}, {0.94f, 0.66f, 0.19f}, {1, 1, 0.5f}, {0.57f, 1, 0.96f}, {0.94f, 0.96f, 0.54f},
              {0.8f, 0.94f, 1}),
      Pattern({1, 0.46f, 0.54f}, {0.31f, 0.08f, 1}, {0.93f, 0.71f, 1}, {0.69f, 0.21f, 0.98f}, {0.79f, 0.56f, 1},
              {0.7f, 0.7f, 1}),
      Pattern({0.6f, 0.5f, 1}, {0.6f, 0.98f, 1}, {1, 1, 0.5f}, {1, 0.58f, 1}, {1, 0.79f, 0.97f}, {1, 1, 0.71f}),
      Pattern({0.95f, 0.95f, 0.06f}, {0.486f, 1, 0.486f}, {0.77f, 1, 0.9f}, {0.42f, 0.7f, 0.97f}, {0.82f, 1, 0.83f},
              {0.98f, 1, 0.75f}),
      Pattern({0.89f, 0.096f, 0.096f}, {0.16f, 0.14f, 0.85f}, {1, 1, 1}, {0.82f, 0.85f, 0.2f}, {0.58f, 1, 0.9f},
              {0.91f, 1, 0.73f}),
      Pattern({0, 0.9f, 0}, {1, 1, 1}, {1, 1, 1}, {0.2f, 0.2f, 0.2f}, {0.98f, 1, 0.78f}, {0.82f, 1, 0.67f}),
      Pattern({0.05098039f, 0.2313726f, 0.4f}, {0.9333333f, 0.5882353f, 0.2941177f},
              {0.9568627f, 0.827451f, 0.3686275f}, {0.9764706f, 0.3411765f, 0.2196078f},
              {0.9803922f, 0.9411765f, 0.7921569f}, {1, 0.9007469f, 0.5235849f}),
      Pattern({0.8392157f, 0.2862745f, 0.2f}, {0.9333333f, 0.8980392f, 0.9137255f}, {0.1686275f, 0.1882353f, 0.227451f},
              {0.4862745f, 0.4862745f, 0.4862745f}, {0.8937789f, 0.963249f, 0.9716981f},
              {0.572549f, 0.8627451f, 0.8980392f}),
      Pattern({0.8470588f, 0.06666667f, 0.3490196f}, {0.01568628f, 0.5882353f, 1}, {1, 0.6f, 0.35f},
              {0, 0.4196078f, 0.6509804f}, {1, 0.8612109f, 0.6084906f}, {1, 0.7809474f, 0.3820755f}),
      Pattern({0.9176471f, 0.8784314f, 0.8352941f}, {0.7764706f, 0.6745098f, 0.5607843f}, {0.2f, 0.2f, 0.2f},
              {0.3686275f, 0.3137255f, 0.2470588f}, {0.9622642f, 0.7861587f, 0.7126202f},
              {0.9098039f, 0.5529412f, 0.4039216f}),
      Pattern({0.9058824f, 0.9372549f, 0.772549f}, {0.6392157f, 0.7686275f, 0.7372549f},
              {0.9490196f, 0.8666667f, 0.6431373f}, {0.254902f, 0.2352941f, 0.345098f}, {0.8160377f, 1, 0.9554031f},
              {1, 0.9052188f, 0.6839622f}),
  };
}

// The name is a view, not a copy, so it has to point at text that lives for the whole run, as the
// literals below do.
struct BallColor {
  std::string_view nombre;
  platform::Color color;
};

// Shared by the emoji balls, except Emoji_Enojado, which has its own colour.
constexpr platform::Color kEmoji{0.9150943f, 0.6280059f, 0};

// The array's length is deduced from the rows, so a new ball needs only a new row. Being
// constexpr, the table is ready before any start-up code runs.
constexpr std::array kBallColors{
    BallColor{"Apple", {0.8039216f, 0.1843137f, 0.1764706f}},
    BallColor{"Peach", {0.9137256f, 0.627451f, 0.3176471f}},
    BallColor{"Orange", {1, 0.5176471f, 0}},
    BallColor{"Lemon", {0.937255f, 0.9137256f, 0.254902f}},
    BallColor{"Pear", {0.7529413f, 0.7921569f, 0.145098f}},
    BallColor{"KiwiHalf", {0.3137255f, 0.227451f, 0.1137255f}},
    BallColor{"Banana", {1, 1, 0.1058824f}},
    BallColor{"AvocadoHalf", {0.09803922f, 0.2039216f, 0.08235294f}},
    BallColor{"Strawberry", {1, 0.1137255f, 0.08235294f}},
    BallColor{"Heart", {0.735849f, 0, 0}},
    BallColor{"Chest", {0.5727127f, 0.6226415f, 0.6149601f}},
    BallColor{"Diamond", {0, 0.6883507f, 1}},
    BallColor{"Star", {1, 1, 0}},
    BallColor{"Dice", {1, 1, 1}},
    BallColor{"TennisBall", {0.9176471f, 1, 0}},
    BallColor{"Football", {1, 1, 1}},
    BallColor{"Basketball", {0.882353f, 0.4705883f, 0.01176471f}},
    BallColor{"Emoji_Sonriendo", kEmoji},
    BallColor{"Emoji_Triste", kEmoji},
    BallColor{"Emoji_Anteojos", kEmoji},
    BallColor{"Emoji_Enamorado", kEmoji},
    BallColor{"Emoji_Durmiendo", kEmoji},
    BallColor{"Emoji_Enojado", {0.7254902f, 0.1921569f, 0.1333333f}},
    BallColor{"Emoji_Estrellas", kEmoji},
    BallColor{"Emoji_Pensando", kEmoji},
    BallColor{"Emoji_Riendo", kEmoji},
    BallColor{"Planeta_Tierra", {0.1072001f, 0.2264778f, 0.6886792f}},
    BallColor{"Planeta_Marte", {0.6320754f, 0.1922274f, 0.1043521f}},
    BallColor{"Planeta_Luna", {0.4804646f, 0.4992365f, 0.5754717f}},
    BallColor{"Planeta_Sol", {1, 0.5717769f, 0.003921568f}},
    BallColor{"Planeta_Venus", {0.9056604f, 0.6219612f, 0.08971164f}},
    BallColor{"Planeta_Jupiter", {0.9528302f, 0.8135012f, 0.6516999f}},
    BallColor{"Planeta_Neptuno", {0.140575f, 0.2822968f, 0.764151f}},
    BallColor{"Planeta_Saturno", {0.7075472f, 0.5005463f, 0.2970363f}},
    BallColor{"Planeta_Urano", {0.118948f, 0.764151f, 0.6950202f}},
};

// Scans from the top, so with a repeated name the first row would win. The pointer leads into the
// constant table and stays valid; nullptr means the ball has no row.
const BallColor* FindBall(std::string_view nombre) {
  for (const BallColor& ball : kBallColors) {
    if (ball.nombre == nombre) return &ball;
  }
  return nullptr;
}

}  // namespace

// These three definitions must stay in this file and in this order. Statics of one file are
// initialised from top to bottom, and the next two call patterns.front(), which needs a filled
// list; across files the order would not be fixed.
const ColorPatternList Settings::patterns = Catalogue();
// Entry 0 counts as shown from the start, so the first choice draws from the other 13.
ColorPatternList Settings::usedPatterns{Settings::patterns.front()};
// The same object as the used entry above. It must not become null, since the colour lookup below
// dereferences it unchecked; Repair keeps that true for loaded records.
std::shared_ptr<ColorPattern> Settings::currentPattern = Settings::patterns.front();

bool Settings::HasCustomColor(std::string_view nombre) {
  return FindBall(nombre) != nullptr;
}

// A ball with a row keeps its colour under every pattern, while others follow the current one: in
// the start state "Apple" gives its red, but "apple" gives entry 0's ball colour {1, 0.65, 0}. The
// pattern comes from memory, not from the file, so a caller that needs the saved one calls Load
// first, as AplicarColor does.
platform::Color Settings::GetColorBolaCustomColor(std::string_view nombre) {
  if (const BallColor* ball = FindBall(nombre)) return ball->color;
  return colorPlayer(*currentPattern);
}

}  // namespace torre
