#pragma once
// Small builders the scenes share: UI labels, panels and buttons in canvas units of
// the 1080 x 1920 reference screen, and simple animation clips.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/core/color.h"

namespace platform {
struct SoundLibrary;
class AnimationClip;
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace torre::kit {

// The screens' shared palette.
inline constexpr platform::Color kInk{1, 1, 1, 1};
inline constexpr platform::Color kShade{0, 0, 0, 0.45f};
inline constexpr platform::Color kAccent{0.98f, 0.55f, 0.2f, 1};
inline constexpr platform::Color kGold{1, 0.85f, 0.2f, 1};

// A rect anchored at `anchor` (0..1 of the parent), centred there, offset by `offset`.
platform::GameObject* Rect(const std::string& name, platform::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                           glm::vec2 size);
// A rect filling its parent.
platform::GameObject* Fill(const std::string& name, platform::Transform& parent);
platform::Text* Label(const std::string& name, platform::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                      glm::vec2 size, float fontSize, const platform::Color& color, const std::string& text = "",
                      bool bold = false);
platform::Image* Panel(const std::string& name, platform::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size, const platform::Color& color);
platform::Button* Button(const std::string& name, platform::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                         glm::vec2 size, const platform::Color& color, const std::string& caption);

// A clip that scales its object from `from` to `to` and then calls `endOperation` (if any).
std::shared_ptr<platform::AnimationClip> PopClip(const std::string& name, float seconds, float from, float to,
                                                 const std::string& endOperation = "");

// Every sound of the game, synthesised on the first call and shared by every scene
// load after it.
const platform::SoundLibrary& Sounds();

}  // namespace torre::kit
