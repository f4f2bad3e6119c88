// The tower: one element per call, from the top down, ending with the finish platform.
#include "game/game_manager.h"
#include "game/level_plan.h"
#include "game/object_pooler.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "progress/data.h"

namespace torre {

using platform::GameObject;
using platform::Random;
using platform::Transform;

namespace {

glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// An integer drawn uniformly from min to max, both included.
int DrawInclusive(int min, int max) {
  return Random::Range(min, max + 1);
}

}  // namespace

// plataformasAct is both the count placed so far and the number of the next element: with
// totalPlataformas at 25, numbers 0 to 24 are rings, 25 is the finish, and from 26 on a call does
// nothing.
void GameManager::NuevaPlataforma() {
  if (plataformasAct > totalPlataformas) return;
  if (plataformasAct == totalPlataformas) {
    // The finish: a copy of its own at the scene root, lying flat.
    platform::Instantiate(plataformaFin, {0, alturaPlataforma, 0}, Transform::FromEuler({-90, 0, 0}));
    ++plataformasAct;
    return;
  }
  // The ring is placed with the current height and number, so both advance after it, and the
  // finish comes one platformDistance after the last ring. They advance even when nothing could be
  // spawned: a failed spawn leaves a gap and does not stall the tower.
  PlaceOrdinaryPlatform();
  alturaPlataforma -= platformDistance;
  ++plataformasAct;
}

void GameManager::PlaceOrdinaryPlatform() {
  ObjectPooler* pooler = objectPooler.get();
  if (!pooler) pooler = ObjectPooler::Instance.get();
  Transform* tower = orbit_World ? &orbit_World->transform() : nullptr;
  const glm::vec3 at(0, alturaPlataforma, 0);
  const auto spawn = [&](const std::vector<platform::Template>& set, int index, float yaw) -> GameObject* {
    if (index < 0 || index >= static_cast<int>(set.size())) {
      platform::Debug::LogError("GameManager: no platform template at index " + std::to_string(index));
      return nullptr;
    }
    if (!pooler) return nullptr;
    return pooler->SpawnFromPool(set[static_cast<std::size_t>(index)].name, at, Yaw(yaw), tower);
  };
  const auto spawnCoin = [&](float yaw) {
    if (pooler) pooler->SpawnFromPool(moneda.name, at, Yaw(yaw), tower);
  };

  const int n = plataformasAct;
  if (n == 0) {
    // In play like every other ring, so a boost pressed above it falls through it.
    plataformasActivas.emplace_back(spawn(plataformas_facil, 0, Random::Range(90.0f, 270.0f)));
    return;
  }
  const int percent = n * 100 / totalPlataformas;
  if (isNivelFacil) {
    // The message is built only for a log that keeps it: this runs for every ring.
    if (platform::Debug::logEnabled()) platform::Debug::Log("plataformasAct = " + std::to_string(n));
    float yaw = Random::Range(-30.0f, 30.0f);
    if (GameObject* previous = objInstanciadoPrev.get()) {
      yaw += previous->transform().eulerAngles().y;
    }
    GameObject* ring = spawn(plataformas_facil, 0, yaw);
    objInstanciadoPrev = ring;
    plataformasActivas.emplace_back(ring);
    return;
  }
  if (isNivelBonus) {
    const TemplateRange range = BonusLevelTemplates(percent);
    // The index, then the turn: two statements, as argument order is the compiler's.
    const int index = DrawInclusive(range.min, range.max);
    const float turn = Random::Range(0.0f, 360.0f);
    GameObject* ring = spawn(plataformas_facil, index, turn);
    if (DrawInclusive(1, 100) <= 60) {
      const float yaw = Random::Range(0.0f, 360.0f);
      spawnCoin(yaw);
      if (DrawInclusive(1, 100) >= 70) spawnCoin(yaw + 180);
    }
    plataformasActivas.emplace_back(ring);
    return;
  }
  const TemplateRange range = NormalLevelTemplates(Data::level, percent);
  const auto& set = range.set == TemplateSet::Facil   ? plataformas_facil
                    : range.set == TemplateSet::Medio ? plataformas_medio
                                                      : plataformas_dificil;
  const int index = DrawInclusive(range.min, range.max);
  const float turn = Random::Range(0.0f, 360.0f);
  GameObject* ring = spawn(set, index, turn);
  if (n < totalPlataformas - primerasPlataformas - 3 && DrawInclusive(1, 1000) <= 30) {
    platform::Debug::Log("Se instancia un Boost");
    static constexpr glm::vec2 kBoostSpots[] = {{-3, 0}, {0, -3}, {3, 0}, {0, 3}};
    const glm::vec2 spot = kBoostSpots[DrawInclusive(1, 4) - 1];
    if (pooler) {
      pooler->SpawnFromPool(boost.name, {spot.x, alturaPlataforma + 1.5f, spot.y}, glm::quat(1, 0, 0, 0), tower);
    }
  }
  if (DrawInclusive(1, 1000) <= 15) {
    platform::Debug::Log("Se instancia una Moneda");
    const float yaw = Random::Range(0.0f, 360.0f);
    spawnCoin(yaw);
    if (DrawInclusive(1, 1000) >= 970) {
      platform::Debug::Log("Se instancia una SEGUNDA Moneda");
      spawnCoin(yaw + 180);
    }
  }
  plataformasActivas.emplace_back(ring);
}

}  // namespace torre
