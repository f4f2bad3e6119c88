#pragma once
// The check that runs after a scene is built: it names every reference the scene was
// meant to set and left unset, from the lists beside the structs of references. In play
// the names go to the diagnostic log in one line; tests install a reporter that fails.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/template.h"
#include "shared/wiring.h"

namespace torre {

class GameManager;

namespace wiring {

template <class T>
[[nodiscard]] bool IsSet(const platform::Ref<T>& reference) {
  return static_cast<bool>(reference);
}
[[nodiscard]] inline bool IsSet(const platform::Template& factory) {
  return factory.valid();
}
template <class T>
[[nodiscard]] bool IsSet(const std::vector<T>& references) {
  if (references.empty()) return false;
  for (const T& reference : references) {
    if (!IsSet(reference)) return false;
  }
  return true;
}

// Appends "<prefix>.<field>" for every field of `fields` that `object` leaves unset.
template <class Struct, class... Fields>
void AppendUnset(const Struct& object, const char* prefix, const std::tuple<Fields...>& fields,
                 std::vector<std::string>& unset) {
  std::apply(
      [&](const auto&... field) {
        ((IsSet(object.*field.member) ? void() : unset.push_back(std::string(prefix) + "." + field.name)), ...);
      },
      fields);
}

// What a scene's check found unset, by scene; the check reports also when nothing is
// unset, so a reporter sees each scene it checked.
using Reporter = std::function<void(const std::string& scene, const std::vector<std::string>& unset)>;
// Replaces the reporter; an empty one brings back the log line.
void SetReporter(Reporter reporter);
void Report(const std::string& scene, const std::vector<std::string>& unset);

}  // namespace wiring

// The game scene's references on its run controller.
[[nodiscard]] std::vector<std::string> UnsetGameSceneReferences(const GameManager& gm);
// Finds the scene's run controller and reports what it leaves unset.
void CheckGameSceneWiring();

}  // namespace torre
