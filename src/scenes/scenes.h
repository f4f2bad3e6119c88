#pragma once
// The level designer's content: every scene of the build, made from code.
namespace platform {
class SceneManager;
}

namespace torre {

inline constexpr const char* kIntroScene = "Intro";
inline constexpr const char* kGameScene = "Game";

// Registers the intro scene (build index 0) and the game scene (index 1).
void RegisterScenes(platform::SceneManager& scenes);

void BuildIntroScene();
void BuildGameScene();

}  // namespace torre
