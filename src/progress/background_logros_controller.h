#pragma once
// The darkened background behind the completion pop-ups. Its fade-in calls
// MostrarLogrosCompletados at the end (the first entry shows); its fade-out calls
// TerminaMostrarLogros at the end (the touches go back to the run controller).
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace torre {

class BackgroundLogrosController : public platform::Component {
 public:
  // The run controller, reached through its named operation MostrarProximoLogroCompletado.
  platform::Ref<platform::Component> gm;
  // gm's flag of the running sequence; written only while gm lives, as it is gm's own.
  bool* mostrandoLogros = nullptr;

  void MostrarLogrosCompletados();
  void TerminaMostrarLogros();

  const platform::OperationTable& Operations() const override;
};

}  // namespace torre
