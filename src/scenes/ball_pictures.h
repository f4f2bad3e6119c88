#pragma once
// The store's pictures of the balls, drawn from the models themselves at start: each
// model is shot alone, in its ball's colour, and registered as the colour UI sprite
// BallPictureName(name). Once a run, and only where a GL backend draws (headless runs
// make none; nothing needs them there).
#include <string>
#include <string_view>

namespace platform {
class GameObject;
class Material;
}  // namespace platform

namespace torre {

inline constexpr int kBallPicturePixels = 160;

// "ball_" followed by the ball's name: "ball_Apple".
[[nodiscard]] std::string BallPictureName(std::string_view ball);

// Shoots every model under `holder` (BuildBallModels) whose picture is missing, with the
// body material `ballMaterial` coloured as the ball takes it; its colour is put back.
void RenderBallPictures(const platform::GameObject& holder, platform::Material& ballMaterial);

}  // namespace torre
