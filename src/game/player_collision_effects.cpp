// What the ball's contacts look and sound like: splashes and marks, debris, the final
// splash, floating scores, the rising click, wind and coin sounds, fall particles.
#include <algorithm>
#include <cmath>

#include "ball/destruccion_controller.h"
#include "game/object_pooler.h"
#include "game/player_collision.h"
#include "game/plus_score_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "themes/color_pattern.h"
#include "themes/settings.h"

namespace torre {

using platform::Collision;
using platform::GameObject;
using platform::Transform;

namespace {

// An unset object gives 0, which leaves the splash unturned instead of failing.
float LocalYaw(const platform::Ref<GameObject>& object) {
  return object ? object->transform().localEulerAngles().y : 0.0f;
}

// An unset source stays silent, so a scene may leave out any sound played through here.
void PlayOnce(const platform::Ref<platform::AudioSource>& source) {
  if (platform::AudioSource* s = source.get()) s->PlayOneShot(s->clip);
}

}  // namespace

// Combo 4 gives 1.2 and combo 10 reaches 1.5. From there the loop takes over: combo 12 runs it
// twice, for 1.5 * 1.02 * 1.02, about 1.56. The clamp covers the first part alone, so the pitch
// has no upper bound.
float ClickPitch(int combo) {
  float pitch = std::clamp(1.0f + 0.05f * static_cast<float>(combo), 1.0f, 1.5f);
  for (int i = 10; i < combo; ++i) pitch *= 1.02f;
  return pitch;
}

// Leaves two things at the first contact point: a flat mark and a burst of drops. Without a
// pooler, a segment or a contact point it does nothing.
void PlayerCollision::Splash(const Collision& c, const platform::Template& splash) {
  ObjectPooler* pooler = op.get();
  GameObject* segment = c.gameObject.get();
  if (!pooler || !segment || c.contacts.empty()) return;
  const glm::vec3 point = c.contacts.front().point;
  // The 90 lays the sprite flat on the platform; the random turn keeps repeated marks from looking
  // alike.
  const glm::quat flat = Transform::FromEuler({90, platform::Random::Range(0.0f, 360.0f), 0});
  // Parented to the segment, the mark turns with the ring and vanishes when the ring is hidden.
  // The 0.005 lift keeps it from lying in the same plane as the surface.
  if (GameObject* mark =
          pooler->SpawnFromPool(sprSalpicadura.name, point + glm::vec3(0, 0.005f, 0), flat, &segment->transform())) {
    mark->transform().SetLocalScale({0.08f, 0.08f, 1});
    if (auto* sprite = mark->GetComponentInChildren<platform::SpriteRenderer>()) sprite->color = colorBola;
  }
  const glm::quat facing = Transform::FromEuler({-90, LocalYaw(orbit), 0});
  Transform* tower = orbit_World ? &orbit_World->transform() : nullptr;
  // The drops hang under the tower instead of the segment, so hiding a smashed ring does not hide
  // them.
  if (GameObject* drops = pooler->SpawnFromPool(splash.name, point, facing, tower)) {
    if (auto* particles = drops->GetComponentInChildren<platform::ParticleSystem>()) {
      // Set on every use, since a pooled copy can still carry the colour of an earlier ball.
      particles->main.startColor = colorBola;
    }
  }
}

void PlayerCollision::InstanciarSalpicadura(const Collision& c) {
  Splash(c, salpicadura);
}

void PlayerCollision::InstanciarSalpicaduraGrande(const Collision& c) {
  Splash(c, salpicaduraGrande);
}

void PlayerCollision::InstanciarSalpicaduraFinal(const Collision& c) {
  if (!c.contacts.empty() && salpicaduraFinal.valid()) {
    const glm::quat facing = Transform::FromEuler({0, LocalYaw(orbit), 0});
    // Made afresh instead of pooled, and so destroyed after 1 second.
    if (GameObject* splash = platform::Instantiate(salpicaduraFinal, c.contacts.front().point, facing)) {
      platform::Destroy(splash, 1.0f);
    }
  }
  // Needs no contact point. A death reaches this line too, but with the flag unset, so the camera
  // splash belongs to the finish.
  if (tocoPlataformaFin && salpicaduraFinalCamara) salpicaduraFinalCamara->SetActive(true);
}

void PlayerCollision::InstanciarDestruccion(const GameObject& at) {
  ObjectPooler* pooler = op.get();
  if (!pooler) return;
  const float height = at.transform().position().y;
  Transform* tower = orbit_World ? &orbit_World->transform() : nullptr;
  // Takes just the height from the passed object: with x and z at 0 the burst is centred on the
  // vertical axis, whichever segment was hit.
  GameObject* burst = pooler->SpawnFromPool(destruccion.name, {0, height, 0}, glm::quat(1, 0, 0, 0), tower);
  auto* debris = burst ? burst->GetComponent<DestruccionController>() : nullptr;
  if (!debris) return;
  debris->Mostrar();  // the copy may still be showing an earlier pass
  // The colour is read here, at the moment of the burst, so callers set the material beforehand:
  // EntroBoost to red, a smash to the ball's colour.
  if (destruccionPlataformaMat) debris->SetMaterialColor(destruccionPlataformaMat->color);
}

void PlayerCollision::InstanciarPlusScore(int score) {
  if (!plusScoreUI.valid() || !canvas_HUD) return;
  // A label whose rise has ended shows the new score; a new one is made only while all rise.
  const auto idle =
      std::find_if(plusScores_.begin(), plusScores_.end(),
                   [](const platform::Ref<PlusScoreController>& p) { return p && !p->gameObject()->activeSelf(); });
  PlusScoreController* plus = idle != plusScores_.end() ? idle->get() : nullptr;
  if (!plus) {
    GameObject* label = platform::Instantiate(plusScoreUI, &canvas_HUD->transform());
    plus = label ? label->GetComponent<PlusScoreController>() : nullptr;
    if (!plus) return;
    plusScores_.emplace_back(plus);
  }
  plus->Show(score, colorPlataforma(*Settings::currentPattern));
}

void PlayerCollision::PlayRebote() {
  PlayOnce(aRebote);
}
void PlayerCollision::PlayViento() {
  PlayOnce(aViento);
}
void PlayerCollision::PlayCoinPickup() {
  PlayOnce(aCoinPickup);
}
void PlayerCollision::PlayCoinDropping() {
  PlayOnce(aCoinDropping);
}
void PlayerCollision::PlayCoinDropOnTable() {
  PlayOnce(aCoinDropOnTable);
}

void PlayerCollision::PlayClick() {
  if (!aClick) return;
  auto* source = aClick->gameObject()->GetComponent<platform::AudioSource>();
  if (!source) return;
  // Read before ScorePass raises the combo, so the first pass after a bounce clicks at pitch 1.0
  // and the second at 1.05.
  source->pitch = ClickPitch(combo);
  source->PlayOneShot(source->clip);
}

void PlayerCollision::StopViento() {
  if (aViento) aViento->Stop();
}

void PlayerCollision::PlayLevelComplete() {
  if (aLevelComplete) aLevelComplete->Play();
}

void PlayerCollision::activarParticulas() {
  if (particulas) particulas->SetActive(true);
  if (particulas2) particulas2->SetActive(true);
}

void PlayerCollision::desactivarParticulas() {
  if (particulas) particulas->SetActive(false);
  if (particulas2) particulas2->SetActive(false);
}

}  // namespace torre
