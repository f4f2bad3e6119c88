/*
 * Chooses the next clip by drawing random names until one is not in usedAnimations. The list
 * empties once it holds as many names as there are clips, which starts a new round.
 */
#include "ball/player_animation.h"

#include <algorithm>
#include <cctype>

#include "platform/animation/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace torre {

void PlayerAnimation::Start() {
  usedAnimations.clear();
}

void PlayerAnimation::SetIsBolaEmoji(const platform::GameObject& bola) {
  std::string name = bola.name;
  // Folding case lets "Emoji" match too. The unsigned char parameter matters: tolower is undefined
  // for negative char values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  isBolaEmoji = name.find("emoji") != std::string::npos;
}

void PlayerAnimation::CambiarAnimacion() {
  platform::Animation* animation = anim.get();
  // With no clips there is nothing to pick; drawing would never end.
  if (!animation || animation->GetClipCount() == 0) return;
  const int count = animation->GetClipCount();
  if (static_cast<int>(usedAnimations.size()) >= count) usedAnimations.clear();
  std::string name;
  // Fewer names than clips are in the list here, so a free one remains and the loop can end.
  do {
    name = "player" + std::to_string(platform::Random::Range(0, count));
  } while (std::find(usedAnimations.begin(), usedAnimations.end(), name) != usedAnimations.end());
  usedAnimations.push_back(name);
  if (auto clip = animation->GetClip(name)) animation->clip = clip;
}

}  // namespace torre
