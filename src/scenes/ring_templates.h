#pragma once
// The tower's ring platforms built from their designs (ring_data.h), with a pass
// trigger under every gap.
#include <memory>

#include "platform/core/template.h"
#include "scenes/ring_data.h"

namespace platform {
class Material;
}

namespace torre {

// The materials every ring shares, so identical segments draw as one batch.
struct RingMaterials {
  std::shared_ptr<platform::Material> safe;
  std::shared_ptr<platform::Material> deadly;
};

// A template per ring: the root (tag "Plataforma", PlataformaController), one child per
// segment (tag "Plataforma" or "Muerte", a mesh and its mesh collider), a "Hueco" mark
// in the middle of each gap, and one pass trigger box under the whole ring (tag
// "Plataforma").
[[nodiscard]] platform::Template MakeRingTemplate(const RingDesign& design, const RingGeometry& geometry,
                                                  const RingMaterials& materials);

}  // namespace torre
