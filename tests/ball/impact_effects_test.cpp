// The pooled splash and debris objects.
#include "ball/destruccion_controller.h"
#include "ball/salpicadura_controller.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "world_objects_fixture.h"

namespace world_objects_test {
namespace {

using platform::GameObject;

// A pooled effect of either kind, made as the pool makes it: built, then waiting inactive.
struct Effect {
  GameObject* object;
  platform::ParticleSystem* ps;
};

// The particle system sits on the controller's own object, and the controller is not handed a
// pointer to it.
Effect MakeSplash() {
  GameObject* object = GameObject::Create("Salpicadura");
  auto* ps = object->AddComponent<platform::ParticleSystem>();
  ps->main.playOnAwake = false;  // the controller plays it
  object->AddComponent<torre::SalpicaduraController>();
  object->SetActive(false);
  return {object, ps};
}

// Here the particle system sits on a child and is handed to the controller, while the renderer is
// on the parent. Passing the same material to several calls makes them share it, as the colour
// test needs.
Effect MakeDebris(std::shared_ptr<platform::Material> shared) {
  GameObject* object = GameObject::Create("Destruccion");
  GameObject* burst = GameObject::Create("Burst", &object->transform());
  auto* ps = burst->AddComponent<platform::ParticleSystem>();
  ps->main.playOnAwake = false;
  object->AddComponent<platform::ParticleSystemRenderer>()->SetSharedMaterial(std::move(shared));
  object->AddComponent<torre::DestruccionController>()->ps = ps;
  object->SetActive(false);
  return {object, ps};
}

TEST_F(WorldObjectsTest, PooledEffectsPlayAndGoBackAfterOneSecond) {
  for (const Effect& effect : {MakeSplash(), MakeDebris(platform::Material::Create("Debris"))}) {
    // The second use shows that the one-second wait starts over; time left from the first would
    // hide the object too early.
    for (int use = 0; use < 2; ++use) {  // handed out, back in the pool, handed out again
      effect.object->SetActive(true);
      EXPECT_TRUE(effect.ps->isPlaying()) << effect.object->name;
      // Steps are a sixtieth of a second, so 59 stay just under the limit. Two more make 61, or
      // 1.017 s, which avoids resting the check on the exact frame where rounding decides.
      Steps(59);  // 0.983 s
      EXPECT_TRUE(effect.object->activeSelf()) << effect.object->name;
      Steps(2);
      EXPECT_FALSE(effect.object->activeSelf()) << effect.object->name;
    }
  }
}

TEST_F(WorldObjectsTest, EachDebrisBurstColoursItsOwnMaterial) {
  const auto shared = platform::Material::Create("Debris", platform::Color::white());
  const Effect first = MakeDebris(shared);
  const Effect second = MakeDebris(shared);
  // Both are switched on before their materials are looked at, since MakeDebris leaves them
  // inactive.
  for (const Effect& effect : {first, second}) effect.object->SetActive(true);
  auto* a = first.object->GetComponent<torre::DestruccionController>();
  auto* b = second.object->GetComponent<torre::DestruccionController>();
  // MakeDebris never sets psr, so the controller must have found the renderer by itself.
  EXPECT_TRUE(a->psr->hasPrivateMaterial()) << "its own copy from the start";

  a->SetMaterialColor(platform::Color::red());
  b->SetMaterialColor({0, 0, 1, 1});
  // Both colours are read after both were set, so a material still shared would show blue here.
  ExpectColor(a->psr->sharedMaterial()->color, platform::Color::red());
  ExpectColor(b->psr->sharedMaterial()->color, {0, 0, 1, 1});
  // The material passed in must stay white, or later bursts made from it would start with
  // another's colour.
  ExpectColor(shared->color, platform::Color::white());
  EXPECT_NE(a->psr->sharedMaterial(), shared);
}

}  // namespace
}  // namespace world_objects_test
