/*
 * Draws each store icon from a few simple shapes and registers the result as a sprite under its
 * name. Coordinates run from 0 to 1 across the icon with y upwards, so one set of shapes serves
 * any pixel size. Register may be called by every screen that uses the icons.
 */
#include "scenes/store_icons.h"

#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/ui_sprites.h"
#include "scenes/icon_shapes.h"

namespace torre::store_icons {
namespace {

using namespace icon_shapes;

void Add(const std::string& name, const std::vector<Shape>& shapes) {
  platform::UISprites::Register(name, {kPixels, kPixels}, Draw(shapes));
}

}  // namespace

void Register() {
  // The static's initialiser runs on the first call only, so later calls cost nothing and draw
  // nothing again.
  static const bool registered = [] {
    Add(kLock, {Box({0.24f, 0.14f}, {0.76f, 0.56f}, 0.07f), Annulus({0.5f, 0.60f}, 0.12f, 0.19f)});
    Add(kBag, {Box({0.20f, 0.12f}, {0.80f, 0.62f}, 0.06f), Annulus({0.5f, 0.66f}, 0.10f, 0.16f)});
    // A bolt is not convex, so it is made of two triangles; they overlap between y 0.46 and 0.54,
    // which leaves no seam.
    Add(kBolt, {Convex({{0.58f, 0.92f}, {0.24f, 0.46f}, {0.50f, 0.46f}}),
                Convex({{0.50f, 0.54f}, {0.42f, 0.08f}, {0.76f, 0.54f}})});
    Add(kShield,
        {Convex({{0.18f, 0.80f}, {0.22f, 0.42f}, {0.5f, 0.08f}, {0.78f, 0.42f}, {0.82f, 0.80f}, {0.5f, 0.92f}})});
    Add(kPlay, {Convex({{0.34f, 0.22f}, {0.80f, 0.50f}, {0.34f, 0.78f}})});
    Add(kPrev, {Stroke({0.62f, 0.80f}, {0.34f, 0.5f}, 0.08f), Stroke({0.34f, 0.5f}, {0.62f, 0.20f}, 0.08f)});
    Add(kNext, {Stroke({0.38f, 0.80f}, {0.66f, 0.5f}, 0.08f), Stroke({0.66f, 0.5f}, {0.38f, 0.20f}, 0.08f)});
    Add(kDot, {Disc({0.5f, 0.5f}, 0.46f)});
    Add(kPlus, {Stroke({0.5f, 0.2f}, {0.5f, 0.8f}, 0.09f), Stroke({0.2f, 0.5f}, {0.8f, 0.5f}, 0.09f)});
    // The bolt a little left and down, a plus at its top right: "more skills".
    Add(kBuySkills, {Convex({{0.46f, 0.84f}, {0.14f, 0.42f}, {0.38f, 0.42f}}),
                     Convex({{0.38f, 0.50f}, {0.30f, 0.06f}, {0.62f, 0.50f}}),
                     Stroke({0.76f, 0.58f}, {0.76f, 0.94f}, 0.07f), Stroke({0.58f, 0.76f}, {0.94f, 0.76f}, 0.07f)});
    return true;
  }();
  (void)registered;
}

}  // namespace torre::store_icons
