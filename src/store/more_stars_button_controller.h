#pragma once
// The more-stars button's countdown: after the day's last reward it shows the time
// until the window reopens, and reopens the button when that time is over.
#include <cstdint>

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
class Text;
}  // namespace platform

namespace torre {

class MoreStarsButtonController : public platform::Component {
 public:
  platform::Ref<platform::Component> gm;          // the run controller, a StoreHost
  platform::Ref<platform::GameObject> container;  // the button's normal content
  platform::Ref<platform::Text> countdown;
  std::int64_t daySpan = 24 * 60 * 60;  // seconds
  std::int64_t zeroSpan = 0;
  platform::LocalDateTime lastCall;
  float timer = 0;

  void Update() override;

  void mostrarCuentaAtras();
  void hacerCalculos();

  const platform::OperationTable& Operations() const override;
};

// A span of seconds as hh:mm:ss, two digits each (hours beyond 99 keep their digits;
// the text is cut to eight characters).
[[nodiscard]] std::string FormatCountdown(std::int64_t seconds);

}  // namespace torre
