/*
 * Checks that a counter appears with its first number, ignores a second start while showing, and
 * keeps 0 once it gets there.
 */
#include "ball/duracion_pg_controller.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "world_objects_fixture.h"

namespace world_objects_test {
namespace {

TEST_F(WorldObjectsTest, GravityCounterShowsOnceAndStopsAtZero) {
  platform::GameObject* object = platform::CreateUIObject("DuracionPG");
  auto* counter = object->AddComponent<torre::DuracionPGController>();
  counter->texto = object->AddComponent<platform::Text>();
  // Hidden at first, since Habilitar has to show the object by itself.
  object->SetActive(false);

  counter->Habilitar(9);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(counter->texto->text, "9");
  counter->Habilitar(4);
  EXPECT_EQ(counter->texto->text, "9") << "already showing";

  counter->SetCantidad(0);
  // Comes after the 0 on purpose: a late count must not bring the counter back.
  counter->SetCantidad(3);
  EXPECT_EQ(counter->texto->text, "0") << "a counter that reached 0 keeps 0";

  counter->Deshabilitar();
  EXPECT_FALSE(object->activeSelf());
}

}  // namespace
}  // namespace world_objects_test
