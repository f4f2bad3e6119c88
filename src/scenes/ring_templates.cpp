#include "scenes/ring_templates.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "ball/plataforma_controller.h"
#include "platform/animation/animation.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_mesh.h"
#include "platform/render/material.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_renderer.h"
#include "shared/tags.h"

namespace torre {

using platform::GameObject;

namespace {

// The swing of a moving segment: out to one side, through the middle, to the other, back.
std::shared_ptr<platform::AnimationClip> SwingClip(const RingSwing& swing) {
  auto clip = std::make_shared<platform::AnimationClip>("swing", platform::WrapMode::Loop);
  const float p = swing.period;
  clip->SetCurve("", platform::AnimatedProperty::RotationY,
                 platform::AnimationCurve::Smooth(
                     {{0, 0}, {p * 0.25f, swing.degrees}, {p * 0.5f, 0}, {p * 0.75f, -swing.degrees}, {p, 0}}));
  return clip;
}

// A segment collides as a plain annular sector: the bevels are for the eye, and the
// ball's contact tests cost per triangle. One mesh per span, shared by every ring.
std::shared_ptr<const platform::PhysicsMesh> CollisionMeshOf(const RingGeometry& g, float span) {
  static std::map<std::tuple<float, float, float, float>, std::shared_ptr<const platform::PhysicsMesh>> shared;
  auto& entry = shared[{g.innerRadius, g.outerRadius, g.thickness, span}];
  if (!entry) {
    // The sector's angles run from +x towards +z, the render arc's from +z towards +x.
    const int steps = std::max(1, static_cast<int>(std::ceil(span / 7.5f)));
    entry = std::make_shared<platform::PhysicsMesh>(platform::MakeAnnularSector(
        g.innerRadius, g.outerRadius, -g.thickness / 2, g.thickness / 2, 90 - span, 90, steps));
  }
  return entry;
}

// A segment's two meshes, the shared ones for its span.
struct SegmentMeshes {
  std::shared_ptr<const platform::Mesh> render;
  std::shared_ptr<const platform::PhysicsMesh> collision;
};

SegmentMeshes MeshesOf(const RingArc& arc, const RingGeometry& g) {
  return {platform::MeshCache::Shared().Get(
              platform::RingSectorShape{g.innerRadius, g.outerRadius, arc.span, g.thickness, g.bevel}),
          CollisionMeshOf(g, arc.span)};
}

GameObject* MakeSegment(const RingArc& arc, const SegmentMeshes& meshes, const RingMaterials& materials,
                        platform::Transform& parent) {
  const bool safe = arc.kind == ArcKind::Safe;
  GameObject* segment = GameObject::Create(safe ? "Segmento" : "Muerte", &parent);
  segment->tag = safe ? tags::kPlataforma : tags::kMuerte;
  segment->AddComponent<platform::MeshRenderer>(meshes.render, safe ? materials.safe : materials.deadly);
  segment->AddComponent<platform::MeshCollider>(meshes.collision);
  return segment;
}

}  // namespace

platform::Template MakeRingTemplate(const RingDesign& design, const RingGeometry& g, const RingMaterials& materials) {
  // The arcs' meshes, looked up once for every ring the pools make of this design.
  auto meshes = std::make_shared<std::vector<SegmentMeshes>>();
  return {design.name, [design, g, materials, meshes] {
            if (meshes->empty()) {
              for (const RingArc& arc : design.arcs)
                meshes->push_back(arc.kind == ArcKind::Gap ? SegmentMeshes{} : MeshesOf(arc, g));
            }
            GameObject* ring = GameObject::Create(design.name);
            ring->tag = tags::kPlataforma;
            ring->AddComponent<PlataformaController>();
            float start = 0;
            for (std::size_t i = 0; i < design.arcs.size(); ++i) {
              const RingArc& arc = design.arcs[i];
              if (arc.kind == ArcKind::Gap) {
                // A mark in the middle of the gap, for whoever reads the tower (the bot).
                GameObject* gap = GameObject::Create(names::kHueco, &ring->transform());
                const float middle = glm::radians(start + arc.span / 2);
                const float radius = (g.innerRadius + g.outerRadius) / 2;
                gap->transform().SetLocalPosition({radius * std::sin(middle), 0, radius * std::cos(middle)});
              } else if (design.swing.arc == static_cast<int>(i)) {
                // A swinging segment turns about its arm, which holds its place on the ring.
                GameObject* arm = GameObject::Create("Brazo", &ring->transform());
                arm->transform().SetLocalEulerAngles({0, start, 0});
                GameObject* segment = MakeSegment(arc, (*meshes)[i], materials, arm->transform());
                segment->AddComponent<platform::Animation>()->AddClip(SwingClip(design.swing));
              } else {
                MakeSegment(arc, (*meshes)[i], materials, ring->transform())
                    ->transform()
                    .SetLocalEulerAngles({0, start, 0});
              }
              start += arc.span;
            }
            // The pass trigger spans the whole ring just under it: the ball reaches it
            // through a gap, or through any segment a boost has switched off, and never
            // from on top of a segment.
            GameObject* pass = GameObject::Create("Paso", &ring->transform());
            pass->tag = tags::kPlataforma;
            pass->transform().SetLocalPosition({0, -g.thickness / 2 - 0.05f - g.triggerDepth / 2, 0});
            const float width = 2 * g.outerRadius;
            pass->AddComponent<platform::BoxCollider>(glm::vec3(width, g.triggerDepth, width))->SetIsTrigger(true);
            return ring;
          }};
}

}  // namespace torre
