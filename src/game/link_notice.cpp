/*
 * Polls the latest link opening each frame until it is no longer pending, and turns a failure into
 * a timed text on the label.
 */
#include "game/link_notice.h"

#include "game/game_manager.h"
#include "localisation/strings.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace torre {

void LinkNotice::Update() {
  platform::Text* text = label.get();
  if (!text) return;
  // A different outcome object means a new opening, which replaces the watched one even if that
  // was still pending.
  if (GameManager* run = gm.get(); run && run->tarvoxenLink && run->tarvoxenLink != watched_) {
    watched_ = run->tarvoxenLink;
    settled_ = false;
  }
  if (watched_ && !settled_) {
    const platform::LinkOpening state = watched_->load();
    settled_ = state != platform::LinkOpening::Pending;
    if (state == platform::LinkOpening::Failed) {
      text->text = Strings::LINK_NOT_OPENED_UI;
      shownFor_ = 0;
    }
  }
  if (shownFor_ < 0) return;
  shownFor_ += platform::Time::deltaTime();
  if (shownFor_ >= seconds) {
    // The text is cleared once, and -1 then stops the timer until the next failure.
    text->text.clear();
    shownFor_ = -1;
  }
}

}  // namespace torre
