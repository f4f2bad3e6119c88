/*
 * Collects one view's draws into a RenderFrame. Add lets a renderer on the mask call back into the
 * builder: mesh instances are culled and staged, while dynamic geometry and texts go straight into
 * the frame. Finish then sorts the staged instances and writes them out as batches. The frame's
 * viewProjection must be set before construction, since the clip planes are taken from it there
 * and not updated later.
 */
#include "platform/render/frame_builder.h"

#include <algorithm>
#include <cassert>
#include <string_view>
#include <tuple>

#include "platform/core/game_object.h"
#include "platform/render/renderer.h"

namespace platform {

FrameBuilder::FrameBuilder(RenderFrame& frame, const Camera& camera)
    : FrameBuilder(frame, camera.transform().position(), camera.transform().right(), camera.transform().up(),
                   camera.cullingMask) {}

FrameBuilder::FrameBuilder(RenderFrame& frame, glm::vec3 eye, glm::vec3 right, glm::vec3 up, std::uint32_t cullingMask)
    : frame_(frame), cullingMask_(cullingMask), cameraPosition_(eye), cameraRight_(right), cameraUp_(up) {
  // The six clip planes of the view (Gribb and Hartmann), for GL's -1..1 depth.
  const glm::mat4& m = frame.viewProjection;
  // glm stores columns, so m[column][row] is gathered into rows here.
  const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                            {m[0][1], m[1][1], m[2][1], m[3][1]},
                            {m[0][2], m[1][2], m[2][2], m[3][2]},
                            {m[0][3], m[1][3], m[2][3], m[3][3]}};
  for (int axis = 0; axis < 3; ++axis) {
    // A point is inside when -w <= x <= w, and likewise for y and z, so w + x >= 0 and w - x >= 0
    // are the two planes of an axis. They stay unnormalized because Visible only looks at the
    // sign.
    planes_[2 * axis] = row[3] + row[axis];
    planes_[2 * axis + 1] = row[3] - row[axis];
  }
}

void FrameBuilder::Add(Renderer& renderer) {
  const int layer = renderer.gameObject()->layer;
  // The range test comes before the shift, as shifting a 32-bit value by 32 or more, or by a
  // negative count, is undefined. A layer outside 0 to 31 is on no mask.
  const bool onMask = layer >= 0 && layer < 32 && (cullingMask_ & (1u << layer)) != 0;
  renderer.visible_ = onMask && renderer.Collect(*this);
}

// If even the corner furthest inwards is behind a plane, the whole box is. A box outside the view
// near an edge may still pass, which costs a draw but never loses a visible mesh.
bool FrameBuilder::Visible(const Bounds& world) const {
  for (const glm::vec4& plane : planes_) {
    const glm::vec3 normal(plane);
    // The corner furthest along the plane's inner side.
    const glm::vec3 corner(normal.x >= 0 ? world.max.x : world.min.x, normal.y >= 0 ? world.max.y : world.min.y,
                           normal.z >= 0 ? world.max.z : world.min.z);
    if (glm::dot(normal, corner) + plane.w < 0) return false;
  }
  return true;
}

bool FrameBuilder::AddInstance(const std::shared_ptr<const Mesh>& mesh, ShaderKind shader, const std::string& texture,
                               const glm::mat4& world, Color color, glm::vec4 uvRect) {
  if (!mesh || mesh->vertexCount() == 0) return false;
  const Bounds bounds = mesh->bounds().Transformed(world);
  if (!Visible(bounds)) return false;
  staged_.push_back({mesh, shader, texture, {world, color, uvRect}, glm::distance(bounds.center(), cameraPosition_)});
  return true;
}

void FrameBuilder::BeginDynamic(ShaderKind shader, const std::string& texture) {
  if (drawOpen_) EndDynamic();
  const auto end = static_cast<std::uint32_t>(frame_.indices.size());
  // Remembered so that EndDynamic can tell whether this draw added triangles, even when it joined
  // an earlier one.
  openedAt_ = end;
  drawOpen_ = true;
  // Draws of one look in a row (the emitters of the splashes and the fall, all soft
  // dots) go on as one draw call: their order, and so their blending, stays the same.
  if (!frame_.dynamicDraws.empty()) {
    const DynamicDraw& last = frame_.dynamicDraws.back();
    // The index ranges must also touch: a draw with firstIndex 0 and indexCount 6 can only grow
    // while the frame holds exactly 6 indices.
    if (last.shader == shader && last.texture == texture && last.firstIndex + last.indexCount == end) {
      joined_ = true;
      return;
    }
  }
  joined_ = false;
  frame_.dynamicDraws.push_back({shader, texture, end, 0});
}

// The returned index counts from the start of the frame's vertices, not of the draw, so joined
// draws need no offset.
std::uint32_t FrameBuilder::AddVertex(glm::vec3 position, Color color, glm::vec2 uv) {
  frame_.vertices.push_back({position, color, uv});
  return static_cast<std::uint32_t>(frame_.vertices.size() - 1);
}

void FrameBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  assert(drawOpen_ && "AddTriangle outside BeginDynamic/EndDynamic");
  frame_.indices.insert(frame_.indices.end(), {a, b, c});
  frame_.dynamicDraws.back().indexCount += 3;
}

void FrameBuilder::AddBillboard(glm::vec3 center, float size, Color color) {
  const glm::vec3 r = cameraRight_ * (size * 0.5f);
  const glm::vec3 u = cameraUp_ * (size * 0.5f);
  const std::uint32_t a = AddVertex(center - r - u, color, {0, 0});
  const std::uint32_t b = AddVertex(center - r + u, color, {0, 1});
  const std::uint32_t c = AddVertex(center + r + u, color, {1, 1});
  const std::uint32_t d = AddVertex(center + r - u, color, {1, 0});
  // The corners run bottom left, top left, top right, bottom right; both triangles share the
  // diagonal a to c.
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

bool FrameBuilder::EndDynamic() {
  if (!drawOpen_) return false;
  drawOpen_ = false;
  const bool drew = frame_.indices.size() > openedAt_;
  // Only an entry this draw pushed itself may go. After a join, the last entry holds the earlier
  // draw's triangles.
  if (!drew && !joined_) frame_.dynamicDraws.pop_back();
  return drew;
}

void FrameBuilder::AddText(TextDraw text) {
  frame_.texts.push_back(std::move(text));
}

void FrameBuilder::Finish() {
  if (drawOpen_) EndDynamic();
  const auto key = [](const Staged& s) {
    // false sorts before true, so opaque instances precede transparent ones. Equal keys mean one
    // batch; distance is compared only among those.
    return std::tuple(IsTransparent(s.shader), s.shader, s.mesh->id(), std::string_view(s.texture));
  };
  std::stable_sort(staged_.begin(), staged_.end(), [&key](const Staged& a, const Staged& b) {
    if (key(a) != key(b)) return key(a) < key(b);
    // Blending needs the far ones first; opaque order is free.
    return IsTransparent(a.shader) && a.distance > b.distance;
  });
  frame_.instances.reserve(frame_.instances.size() + staged_.size());
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    const Staged& s = staged_[i];
    if (i == 0 || key(staged_[i - 1]) != key(s)) {
      // A new batch starts wherever the key changes. Keys A, A, B in an empty frame give a batch
      // at instance 0 with count 2 and one at instance 2 with count 1.
      frame_.batches.push_back({s.mesh, s.shader, s.texture, static_cast<std::uint32_t>(frame_.instances.size()), 0});
    }
    frame_.instances.push_back(s.instance);
    ++frame_.batches.back().instanceCount;
  }
  staged_.clear();
}

}  // namespace platform
