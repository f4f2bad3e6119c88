#pragma once
// A label that shows a slider's value in the words `format` gives ("50%", "1.2×"),
// caught up after every frame in which the value changed, whoever changed it.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Slider;
class Text;
}  // namespace platform

namespace torre {

class SliderValueText : public platform::Component {
 public:
  platform::Ref<platform::Slider> slider;
  platform::Ref<platform::Text> text;
  std::function<std::string(float)> format;

  void LateUpdate() override;

 private:
  std::optional<float> shown_;
};

}  // namespace torre
