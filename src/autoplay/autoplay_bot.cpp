#include "autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "autoplay/drop_view.h"
#include "ball/orbit.h"
#include "ball/plataforma_controller.h"
#include "game/player_collision.h"
#include "game/run_host.h"
#include "platform/adsdk/ad_network.h"
#include "platform/core/time.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shared/tags.h"

namespace torre {

using platform::GameObject;
using platform::InputFeed;
using platform::Screen;

float WorldAngleOf(glm::vec3 point) {
  float degrees = glm::degrees(std::atan2(point.x, point.z));
  if (degrees < 0) degrees += 360;
  return degrees;
}

float SignedTurn(float from, float to) {
  float turn = std::fmod(to - from, 360.0f);
  if (turn <= -180) turn += 360;
  if (turn > 180) turn -= 360;
  return turn;
}

namespace {

glm::vec2 ScreenCentre() {
  return {Screen::width() * 0.5f, Screen::height() * 0.5f};
}

// The ball's half width seen from the axis at `radius`, degrees, when it carries no sphere.
constexpr float kDefaultBallHalfWidth = 10.0f;

}  // namespace

AutoplayBot* AutoplayBot::Join(const BotSkill& skill) {
  static std::uint64_t joined = 0;
  auto* bot = GameObject::Create(kObjectName)->AddComponent<AutoplayBot>();
  bot->skill = skill;
  bot->aimErrors_.seed(skill.seed * 0x9E3779B97F4A7C15ull + joined++);
  return bot;
}

void AutoplayBot::Start() {
  gm_ = FindRunController();
}

RunHost* AutoplayBot::Host() const {
  return RunHostOf(gm_);
}

bool AutoplayBot::Tap(glm::vec2 position) {
  if (tapCooldown_ > 0 || fingerDown_) return false;
  InputFeed::FingerDown(kFinger, position);
  InputFeed::FingerUp(kFinger, position);  // shown as began, then ended on the next frame
  tapCooldown_ = 12;
  return true;
}

void AutoplayBot::ReleaseFinger() {
  if (!fingerDown_) return;
  InputFeed::FingerUp(kFinger, finger_);
  fingerDown_ = false;
}

void AutoplayBot::Update() {
  if (tapCooldown_ > 0) --tapCooldown_;
  attemptSeconds_ += platform::Time::deltaTime();
  if (attemptSeconds_ > maxAttemptSeconds && !gaveUp_) {
    if (RunHost* host = Host()) {
      gaveUp_ = true;
      ReleaseFinger();
      std::fprintf(stderr, "torre: autoplay: attempt still going after %.0f s of play; restarting the level\n",
                   static_cast<double>(maxAttemptSeconds));
      host->RestartLevel();
      return;
    }
  }
  // A full-screen ad covers the game: the bot watches it to the end (as it must to earn
  // a reward) and then taps its close button.
  platform::AdNetwork* ads = platform::AdNetwork::Current();
  if (ads && ads->panel().covering()) {
    const platform::FullScreenAdPanel& panel = ads->panel();
    if (panel.closeEnabled() && panel.secondsLeft() <= 0) {
      const platform::AdRect area = panel.closeButtonRect();
      Tap({area.x + area.width / 2, area.y + area.height / 2});
    }
    return;
  }
  const RunHost* host = Host();
  if (!host || host->RunUI().levelStartUI || !host->Run().playerOrbit) return;
  const RunState* run = &host->Run();
  if (run->playerOrbit->enabled()) {
    Steer();
    return;
  }
  ReleaseFinger();
  const bool dead = run->playerCollision && run->playerCollision->isDead;
  if (!dead) {
    if (!run->gameEnded) Tap(ScreenCentre());  // the start screen
    return;                                    // a completed level restarts by itself
  }
  platform::Button* offer = host->RunUI().botonSegundaChanceUI.get();
  if (offer && offer->gameObject()->activeInHierarchy() && !tappedSecondChance_) {
    if (const auto* rect = offer->gameObject()->GetComponent<platform::RectTransform>()) {
      tappedSecondChance_ = Tap(rect->screenRect().center());
    }
    return;
  }
  if (run->puedeReiniciar) Tap(ScreenCentre());
}

GameObject* AutoplayBot::RingBelowBall() const {
  const RunState* run = &Host()->Run();
  if (!run->orbit_World || !run->player) return nullptr;
  const float ballHeight = run->player->transform().position().y;
  GameObject* best = nullptr;
  float bestHeight = -std::numeric_limits<float>::infinity();
  for (platform::Transform* child : run->orbit_World->transform().children()) {
    GameObject* ring = child->gameObject();
    if (!ring->activeInHierarchy() || !ring->GetComponent<PlataformaController>()) continue;
    const float height = ring->transform().position().y;
    if (height < ballHeight - 0.2f && height > bestHeight) {
      best = ring;
      bestHeight = height;
    }
  }
  return best;
}

void AutoplayBot::Watch() {
  const RunState* run = &Host()->Run();
  const float dt = platform::Time::deltaTime();
  secondsSinceBounce_ += dt;
  secondsSinceProgress_ += dt;
  if (run->saltosHechos != lastBounces_) {
    const bool firstLook = lastBounces_ < 0;
    lastBounces_ = run->saltosHechos;
    // A bounce sooner than the reaction time after the last one, with no ring passed
    // between, is the ball hopping on one spot: a person reacts to the landing they saw
    // first, not to each hop (hops faster than the reaction would hold the bot still).
    const bool hop = !firstLook && !dropping_ && secondsSinceBounce_ < skill.reactionSeconds;
    dropping_ = false;
    if (!hop) secondsSinceBounce_ = 0;
    secondsSinceProgress_ = 0;
    aimGap_ = nullptr;  // a new look at the ring from the top of the bounce
  }
  if (run->plataformasPasadas != lastPassed_) {
    if (lastPassed_ >= 0) dropping_ = true;
    lastPassed_ = run->plataformasPasadas;
    secondsSinceProgress_ = 0;
    aimGap_ = nullptr;
  }
}

bool AutoplayBot::Dropping() const {
  return dropping_ && secondsSinceProgress_ < kStalledDropSeconds;
}

GameObject* AutoplayBot::NearestGap(GameObject& ring) const {
  const float ball = WorldAngleOf(Host()->Run().player->transform().position());
  GameObject* nearest = nullptr;
  float nearestTurn = 0;
  for (platform::Transform* part : ring.transform().children()) {
    if (part->gameObject()->name != names::kHueco) continue;
    const float turn = std::abs(SignedTurn(WorldAngleOf(part->position()), ball));
    if (!nearest || turn < nearestTurn) {
      nearest = part->gameObject();
      nearestTurn = turn;
    }
  }
  return nearest;
}

std::optional<float> AutoplayBot::AimAngle() {
  if (!aimGap_ || !aimGap_->activeInHierarchy()) {
    GameObject* ring = RingBelowBall();
    GameObject* gap = ring ? NearestGap(*ring) : nullptr;
    if (!gap) return std::nullopt;
    const RunState* run = &Host()->Run();
    const glm::vec3 ball = run->player->transform().position();
    const float radius = std::max(glm::length(glm::vec2(ball.x, ball.z)), 0.1f);
    const auto* sphere = run->player->GetComponent<platform::SphereCollider>();
    const float halfWidth = sphere ? glm::degrees(sphere->radius() / radius) : kDefaultBallHalfWidth;
    const float middle = WorldAngleOf(gap->transform().position());
    const float chosen = ChooseDropOffset(LookThroughGap(middle, radius, ring->transform().position().y), halfWidth);
    // Evenly spread in [-1, 1] from the generator's own bits, the same on every library.
    const double unit = static_cast<double>(aimErrors_() >> 11) * 0x1.0p-53 * 2 - 1;
    aimGap_ = gap;
    aimOffset_ = chosen + static_cast<float>(unit) * skill.aimErrorDegrees;
  }
  // A ball that has stopped moving on (stuck on the rim of a gap): aim at the middle.
  const bool stalled = secondsSinceProgress_ >= kStalledDropSeconds;
  return WorldAngleOf(aimGap_->transform().position()) + (stalled ? 0 : aimOffset_);
}

void AutoplayBot::Steer() {
  const RunState* run = &Host()->Run();
  Watch();
  if (!fingerDown_) {
    finger_ = ScreenCentre();
    InputFeed::FingerDown(kFinger, finger_);
    fingerDown_ = true;
    return;  // a finger going down turns nothing
  }
  if (Dropping()) return;                                   // hands still while the ball drops
  if (secondsSinceBounce_ < skill.reactionSeconds) return;  // not seen yet
  const std::optional<float> aim = AimAngle();
  if (!aim) return;
  const float needed = SignedTurn(*aim, WorldAngleOf(run->player->transform().position()));
  if (std::abs(needed) < kAimTolerance) return;  // held still, the tower stops
  // The rotation input turns by sensitivity x (viewport distance / frame time) per
  // frame; slide the finger by just the distance that gives the turn wanted.
  const Orbit& orbit = *run->playerOrbit;
  const float dt = std::max(platform::Time::deltaTime(), 1e-4f);
  const float lagT = std::clamp((dt - 0.01666f) / 0.98334f, 0.0f, 1.0f);
  const float lag = 1 + (orbit.ajusteLag - 1) * lagT;
  const float turn = std::clamp(needed, -kMaxTurnPerFrame, kMaxTurnPerFrame);
  const float per = std::max(orbit.sensitivityModifier * orbit.sensitivityMob * lag, 1e-4f);
  const float pixels = std::abs(turn) * dt / per * static_cast<float>(Screen::width());
  // A slide to the left raises the tower's yaw.
  const float next = finger_.x + (turn > 0 ? -pixels : pixels);
  if (next < 0 || next > static_cast<float>(Screen::width())) {
    ReleaseFinger();  // out of room: lift and put the finger down in the middle again
    return;
  }
  finger_.x = next;
  InputFeed::FingerMove(kFinger, finger_);
}

}  // namespace torre
