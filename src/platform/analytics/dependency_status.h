#pragma once
// The result of the analytics service's dependency check.
#include <string_view>

namespace platform {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

[[nodiscard]] std::string_view ToString(DependencyStatus status);

}  // namespace platform
