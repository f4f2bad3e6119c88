#pragma once
// The store's pictures of the balls, drawn from the models themselves: each model is
// shot alone, in its ball's colour, and registered as the colour UI sprite
// BallPictureName(name). Once a run, and only where a GL backend draws (headless runs
// make none; nothing needs them there). They are drawn after the game scene's first
// frame, one a frame, so the first frame never waits for them.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/object.h"

namespace platform {
class GameObject;
class Material;
}  // namespace platform

namespace torre {

class StoreController;

inline constexpr int kBallPicturePixels = 160;

// "ball_" followed by the ball's name: "ball_Apple".
[[nodiscard]] std::string BallPictureName(std::string_view ball);

// Queues a shot of every model under `holder` (BuildBallModels) whose picture is
// missing, with the body material `ballMaterial` coloured as the ball takes it (its
// colour is put back after each), and shows the picture ("imagen") of the store item
// named after the ball once its shot is drawn, if the store has built its items by then
// (items built later show the pictures drawn so far themselves).
void ShootBallPicturesLater(platform::GameObject& holder, std::shared_ptr<platform::Material> ballMaterial,
                            platform::Ref<StoreController> store);

}  // namespace torre
