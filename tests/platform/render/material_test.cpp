/*
 * Pins down when a renderer shares a material and when it owns one. Asking for material() gives
 * the renderer a private copy, or a white material if it had none, and that becomes its
 * sharedMaterial() too; SetSharedMaterial() ends the private ownership.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "render_fixture.h"

using namespace platform;

class Materials : public testing_support::RenderTest {
 protected:
  MeshRenderer* MakeRenderer(const std::shared_ptr<Material>& material) {
    return GameObject::Create("burst")->AddComponent<MeshRenderer>(nullptr, material);
  }
};

TEST_F(Materials, APrivateCopyLeavesTheSharedMaterialAndItsOtherUsersAlone) {
  const auto debris = Material::Create("Destruccion", Color(0.2f, 0.3f, 0.4f), ShaderKind::Unlit);
  MeshRenderer* a = MakeRenderer(debris);
  MeshRenderer* b = MakeRenderer(debris);

  // This call makes the copy, so the colour set next lands on it and not on the material that b
  // still uses.
  const std::shared_ptr<Material> own = a->material();
  own->color = Color::red();
  EXPECT_NE(own, debris);
  EXPECT_NE(own->id(), debris->id());
  EXPECT_EQ(own->name, "Destruccion (Instance)");
  EXPECT_EQ(own->shader, ShaderKind::Unlit);
  EXPECT_EQ(debris->color, Color(0.2f, 0.3f, 0.4f));
  EXPECT_EQ(b->sharedMaterial(), debris);
  EXPECT_EQ(a->sharedMaterial(), own) << "the copy is the renderer's material from now on";
  EXPECT_EQ(a->material(), own) << "one copy per renderer";

  // Colouring the shared material reaches its users, not the copy.
  debris->color = Color::white();
  EXPECT_EQ(b->sharedMaterial()->color, Color::white());
  EXPECT_EQ(a->material()->color, Color::red());

  // Going back to the shared material drops the private copy, so the next material() call has to
  // copy again.
  a->SetSharedMaterial(debris);
  EXPECT_FALSE(a->hasPrivateMaterial());
  EXPECT_NE(a->material(), debris) << "a new copy on the next request";
}

TEST_F(Materials, ARendererWithoutMaterialGetsItsOwnOnRequest) {
  MeshRenderer* r = MakeRenderer(nullptr);
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  const auto own = r->material();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->color, Color::white());
  EXPECT_TRUE(r->hasPrivateMaterial());
}
