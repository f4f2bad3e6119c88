/*
 * Swaps the button's content for a countdown and swaps it back once the stored reward time is a
 * full span old. mostrarCuentaAtras loads that time and shows the countdown, which lets Update run
 * hacerCalculos about once a second. When the span is over, hacerCalculos hides the countdown, and
 * that stops Update's work.
 */
#include "store/more_stars_button_controller.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "store/store_host.h"
#include "store/store_keys.h"

namespace torre {

// For example, 86399 seconds give 23, 59 and 59, so "23:59:59".
std::string FormatCountdown(std::int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return std::string(text).substr(0, 8);
}

const platform::OperationTable& MoreStarsButtonController::Operations() const {
  static const auto table = platform::MakeOperations<MoreStarsButtonController>({
      {"mostrarCuentaAtras", &MoreStarsButtonController::mostrarCuentaAtras},
      {"hacerCalculos", &MoreStarsButtonController::hacerCalculos},
  });
  return table;
}

void MoreStarsButtonController::Update() {
  if (!countdown || !countdown->gameObject()->activeInHierarchy()) return;
  // The timer only paces the refresh; the time left comes from the clock, so uneven frames add no
  // drift.
  timer += platform::Time::deltaTime();
  if (std::fmod(timer, 60.0f) > 1.0f) {
    hacerCalculos();
    timer = 0;
  }
}

void MoreStarsButtonController::mostrarCuentaAtras() {
  // An unreadable time counts as long past, so the window reopens instead of staying shut.
  lastCall = store_keys::MoreStarsLastCall().value_or(platform::LocalDateTime{});
  if (container) container->SetActive(false);
  if (countdown) countdown->gameObject()->SetActive(true);
}

void MoreStarsButtonController::hacerCalculos() {
  const std::int64_t now = platform::Clock::Current().Now().ToSecondsSinceEpoch();
  const std::int64_t remaining = daySpan - (now - lastCall.ToSecondsSinceEpoch());
  if (remaining > zeroSpan) {
    if (countdown) countdown->text = FormatCountdown(remaining);
    return;
  }
  // The stored window closes before the host prepares the button, so the host starts from a count
  // of 0.
  store_keys::ClearMoreStarsWindow();
  if (countdown) countdown->gameObject()->SetActive(false);
  if (container) container->SetActive(true);
  if (StoreHost* host = HostOf(gm)) host->IniciarPrepararBotonMasEstrellas();
}

}  // namespace torre
