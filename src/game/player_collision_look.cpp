// The ball's look: fire colours in long falls and boosts, the normal colours back at
// the next contact, and the bounce animation.
#include "ball/player_animation.h"
#include "game/player_collision.h"
#include "platform/animation/animation.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "themes/color_pattern.h"
#include "themes/settings.h"

namespace torre {

using platform::Color;
using platform::Gradient;

namespace {

platform::ParticleSystem* Emitter(const platform::Ref<platform::GameObject>& holder) {
  return holder ? holder->GetComponent<platform::ParticleSystem>() : nullptr;
}

}  // namespace

// Call this only while the normal colours are showing: during the fire look it would save the fire
// gradients, and the ball could not return to its own.
void PlayerCollision::SetColores(const std::string& nombreBola) {
  if (auto* ps = Emitter(particulas)) particulasColor = ps->colorOverLifetime.color;
  if (auto* ps = Emitter(particulas2)) particulas2Color = ps->colorOverLifetime.color;
  if (playerTrail) playerTrailColor = playerTrail->colorGradient;
  colorBola = Settings::GetColorBolaCustomColor(nombreBola);
}

void PlayerCollision::CambiarColoresTrailYParticulas() {
  if (playerMat) playerMat->color = Color::red();
  // Red throughout, with alpha going from 1 to 0 so that particles fade out over their lifetime.
  Gradient fire({{Color::red(), 0}, {Color::red(), 1}}, {{1, 0}, {0, 1}});
  if (auto* ps = Emitter(particulas)) ps->colorOverLifetime.color = fire;
  if (auto* ps = Emitter(particulas2)) ps->colorOverLifetime.color = fire;
  // The trail gets the same red but starts at alpha 0.63, fainter than the particles.
  fire.SetKeys(fire.colorKeys(), {{0.63f, 0}, {0, 1}});
  if (playerTrail) playerTrail->colorGradient = fire;
}

// Undoes CambiarColoresTrailYParticulas from two sources: materials are recomputed from the
// pattern, while gradients come from what SetColores saved. SetColores must therefore have run
// first, or empty default gradients would be put back.
void PlayerCollision::ReiniciarColoresTrailYParticulas() {
  // The pattern's colours, as the pattern is now (the ball's own colour stays in its
  // trail and particles).
  const ColorPattern& pattern = *Settings::currentPattern;
  if (playerMat) playerMat->color = colorPlayer(pattern);
  // The debris material is not touched by the fire look; setting it here keeps the colour that
  // InstanciarDestruccion reads in step with the pattern.
  if (destruccionPlataformaMat) destruccionPlataformaMat->color = colorPlataforma(pattern);
  if (auto* ps = Emitter(particulas)) ps->colorOverLifetime.color = particulasColor;
  if (auto* ps = Emitter(particulas2)) ps->colorOverLifetime.color = particulas2Color;
  if (playerTrail) playerTrail->colorGradient = playerTrailColor;
}

void PlayerCollision::PlayAnimacion() {
  if (platform::Animation* anim = pa ? pa->anim.get() : nullptr) {
    // A bounce can come while the last animation is still running, so it is stopped before being
    // played again.
    anim->Stop();
    anim->Play();
  }
}

void PlayerCollision::StopAnimacion() {
  if (platform::Animation* anim = pa ? pa->anim.get() : nullptr) anim->Stop();
}

}  // namespace torre
