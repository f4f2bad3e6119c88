#pragma once
// The one pair of ears of the game. Sound is not positional, so all it has is the
// master volume that scales every source (the settings slider sets it).
namespace platform {

class AudioListener {
 public:
  // 0 (silent) to 1 (full); values outside are clamped when applied. Applied to
  // every sound, playing ones included, by the audio system each frame.
  static inline float volume = 1;
};

}  // namespace platform
