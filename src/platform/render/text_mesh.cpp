/*
 * Hands a non-empty text to the frame at the object's pose, its colour multiplied by the
 * material's.
 */
#include "platform/render/text_mesh.h"

#include "platform/core/transform.h"
#include "platform/render/frame_builder.h"

namespace platform {

bool TextMesh::Collect(FrameBuilder& frame) const {
  if (text.empty()) return false;
  const Look look = ResolveLook(ShaderKind::UnlitTransparent);
  frame.AddText(
      {transform().localToWorldMatrix(), text, color * look.color, fontSize, characterSize, anchor, alignment});
  // True even off screen, as texts are not culled.
  return true;
}

}  // namespace platform
