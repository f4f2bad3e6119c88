/*
 * Draws each icon from simple shapes in a unit square with y pointing up, and registers the result
 * as a sprite under the name that screens use to refer to it.
 */
#include "scenes/achievements_icons.h"

#include <vector>

#include "platform/ui/ui_sprites.h"
#include "scenes/icon_shapes.h"

namespace torre::achievements_icons {
namespace {

using namespace icon_shapes;

void Add(const std::string& name, const std::vector<Shape>& shapes) {
  platform::UISprites::Register(name, {kPixels, kPixels}, Draw(shapes));
}

}  // namespace

void Register() {
  // The static's initializer runs once, so each screen can call Register without drawing again.
  static const bool registered = [] {
    // The parts overlap to read as one figure: the stem spans 0.24 to 0.42, the base ends at 0.25
    // and the cup starts at 0.40.
    Add(kTrophy,
        {Convex({{0.26f, 0.80f}, {0.30f, 0.52f}, {0.42f, 0.40f}, {0.58f, 0.40f}, {0.70f, 0.52f}, {0.74f, 0.80f}}),
         Annulus({0.26f, 0.64f}, 0.08f, 0.13f), Annulus({0.74f, 0.64f}, 0.08f, 0.13f),
         Box({0.45f, 0.24f}, {0.55f, 0.42f}, 0.0f), Box({0.30f, 0.14f}, {0.70f, 0.25f}, 0.03f)});
    Add(kBack, {Stroke({0.24f, 0.5f}, {0.78f, 0.5f}, 0.06f), Stroke({0.24f, 0.5f}, {0.46f, 0.72f}, 0.06f),
                Stroke({0.24f, 0.5f}, {0.46f, 0.28f}, 0.06f)});
    Add(kArrow, {Stroke({0.22f, 0.62f}, {0.5f, 0.34f}, 0.07f), Stroke({0.78f, 0.62f}, {0.5f, 0.34f}, 0.07f)});
    Add(kTick, {Stroke({0.22f, 0.50f}, {0.42f, 0.30f}, 0.075f), Stroke({0.42f, 0.30f}, {0.80f, 0.70f}, 0.075f)});
    return true;
  }();
  (void)registered;
}

}  // namespace torre::achievements_icons
