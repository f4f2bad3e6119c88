/*
 * Creates materials, fresh or cloned, that each take a new id from one counter.
 */
#include "platform/render/material.h"

#include <atomic>

namespace platform {
namespace {

std::uint32_t NextMaterialId() {
  // Atomic, so materials made on different threads get different ids; relaxed order is enough for
  // uniqueness.
  static std::atomic<std::uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Material::Material(std::string materialName, Color materialColor, ShaderKind kind)
    : name(std::move(materialName)), color(materialColor), shader(kind), id_(NextMaterialId()) {}

std::shared_ptr<Material> Material::Create(std::string materialName, Color materialColor, ShaderKind kind) {
  return std::make_shared<Material>(std::move(materialName), materialColor, kind);
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(name + " (Instance)", color, shader);
  // The constructor takes no texture, so it is copied separately, as any further setting would
  // have to be.
  copy->mainTexture = mainTexture;
  return copy;
}

}  // namespace platform
