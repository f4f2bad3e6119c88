#pragma once
// Every sound of the game, synthesised at start (no audio files): short, soft-edged
// tones with envelopes that start and end at silence, so nothing clicks. Each clip's
// peak is its level in the mix, set so that the busiest moment keeps its headroom.
//
//   const platform::SoundLibrary sounds = platform::SoundLibrary::Generate();
//   rebote->clip = sounds.bounce;
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

struct SoundLibrary {
  static constexpr int kSampleRate = 44100;

  std::shared_ptr<const AudioClip> bounce;            // soft low thump
  std::shared_ptr<const AudioClip> click;             // short bright tick, played at rising pitch
  std::shared_ptr<const AudioClip> wind;              // two seconds of swelling filtered noise
  std::shared_ptr<const AudioClip> coinPickup;        // two quick rising notes
  std::shared_ptr<const AudioClip> coinsLost;         // a descending pair
  std::shared_ptr<const AudioClip> coinsWon;          // an ascending arpeggio
  std::shared_ptr<const AudioClip> levelComplete;     // a short major fanfare
  std::shared_ptr<const AudioClip> buttonClick;       // a tiny pop
  std::shared_ptr<const AudioClip> achievementChime;  // a bell-like two-note chime

  [[nodiscard]] static SoundLibrary Generate();
  [[nodiscard]] std::vector<std::shared_ptr<const AudioClip>> all() const;

  [[nodiscard]] static std::shared_ptr<AudioClip> Bounce();
  [[nodiscard]] static std::shared_ptr<AudioClip> Click();
  [[nodiscard]] static std::shared_ptr<AudioClip> Wind();
  [[nodiscard]] static std::shared_ptr<AudioClip> CoinPickup();
  [[nodiscard]] static std::shared_ptr<AudioClip> CoinsLost();
  [[nodiscard]] static std::shared_ptr<AudioClip> CoinsWon();
  [[nodiscard]] static std::shared_ptr<AudioClip> LevelComplete();
  [[nodiscard]] static std::shared_ptr<AudioClip> ButtonClick();
  [[nodiscard]] static std::shared_ptr<AudioClip> AchievementChime();
};

}  // namespace platform
