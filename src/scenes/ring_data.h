#pragma once
// The tower's ring platforms as the level designer writes them in assets/rings.json:
// each ring a list of arcs (safe, deadly or gap) going round from angle 0 and, in the
// hard set, deadly segments that swing. Data only: ring_templates.h builds the rings.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace torre {

enum class ArcKind { Safe, Deadly, Gap };

struct RingArc {
  ArcKind kind = ArcKind::Safe;
  float span = 0;  // degrees
};

// A deadly arc that swings back and forth about the tower's axis.
struct RingSwing {
  int arc = -1;       // index into arcs
  float degrees = 0;  // to each side
  float period = 1;   // seconds for a full swing
};

struct RingDesign {
  std::string name;
  std::vector<RingArc> arcs;
  RingSwing swing;
};

struct RingGeometry {
  float innerRadius = 0.55f;
  float outerRadius = 2.6f;
  float thickness = 0.3f;
  float bevel = 0.06f;
  float triggerDepth = 1.0f;  // how tall the pass trigger under the ring is
};

struct RingSet {
  RingGeometry geometry;
  std::vector<RingDesign> facil, medio, dificil;
};

// A ring file that cannot be used: the message names the ring and what is wrong.
class RingDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads and checks a ring file: arcs of known kinds adding up to 360 degrees, at least
// one gap per ring, positive sizes, and enough rings in each set for the tower.
[[nodiscard]] RingSet LoadRingSet(const std::filesystem::path& file);
[[nodiscard]] RingSet ParseRingSet(const std::string& json, const std::string& source);

}  // namespace torre
