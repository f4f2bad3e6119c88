/*
 * Turns the ring file's JSON into a checked RingSet, or throws RingDataError; no partly filled set
 * is returned. LoadRingSet reads the file and hands its text to ParseRingSet, which checks the
 * geometry and then has each of the three sets parsed ring by ring. The inner functions throw
 * without naming the source, and ParseRingSet adds it on the way out.
 */
#include "scenes/ring_data.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace torre {

using nlohmann::json;

namespace {

// The tower draws indices 0..10, 0..16 and 0..26 of the three sets.
constexpr std::size_t kMinFacil = 11, kMinMedio = 17, kMinDificil = 27;

// Matches exactly, including case; `ring` serves only the error message.
ArcKind ParseKind(const std::string& kind, const std::string& ring) {
  if (kind == "safe") return ArcKind::Safe;
  if (kind == "deadly") return ArcKind::Deadly;
  if (kind == "gap") return ArcKind::Gap;
  throw RingDataError("ring '" + ring + "': unknown arc kind '" + kind + "' (use safe, deadly or gap)");
}

RingDesign ParseRing(const json& node) {
  RingDesign ring;
  ring.name = node.at("name").get<std::string>();
  float total = 0;
  bool hasGap = false;
  for (const json& arc : node.at("arcs")) {
    // An arc is a pair such as ["safe", 90]; a missing element makes at() throw, which
    // ParseRingSet converts.
    RingArc parsed{ParseKind(arc.at(0).get<std::string>(), ring.name), arc.at(1).get<float>()};
    // Checked per arc, because a negative span could otherwise hide in the total, as 400 and -40
    // do.
    if (!(parsed.span > 0)) throw RingDataError("ring '" + ring.name + "': an arc of " + arc.dump() + " degrees");
    hasGap |= parsed.kind == ArcKind::Gap;
    total += parsed.span;
    ring.arcs.push_back(parsed);
  }
  // The tolerance forgives rounded spans: seven arcs of 51.4286 pass, three of 119.99 do not.
  if (std::abs(total - 360) > 0.01f) {
    throw RingDataError("ring '" + ring.name + "': its arcs add up to " + std::to_string(total) + " degrees, not 360");
  }
  if (!hasGap) throw RingDataError("ring '" + ring.name + "' has no gap: the ball could never pass it");
  // Without "moving" the swing keeps arc -1, which matches no index, so nothing swings.
  if (node.contains("moving")) {
    const json& m = node.at("moving");
    ring.swing = {m.at("arc").get<int>(), m.at("swing").get<float>(), m.at("period").get<float>()};
    // The range tests come first, since they guard the index into arcs. For safe, deadly, gap only
    // "arc" 1 is accepted.
    if (ring.swing.arc < 0 || ring.swing.arc >= static_cast<int>(ring.arcs.size()) ||
        ring.arcs[static_cast<std::size_t>(ring.swing.arc)].kind != ArcKind::Deadly || !(ring.swing.period > 0)) {
      throw RingDataError("ring '" + ring.name + "': 'moving' must name a deadly arc and a positive period");
    }
  }
  return ring;
}

std::vector<RingDesign> ParseSet(const json& root, const char* key, std::size_t minimum) {
  if (!root.contains(key)) throw RingDataError(std::string("the ring set '") + key + "' is missing");
  std::vector<RingDesign> rings;
  for (const json& node : root.at(key)) rings.push_back(ParseRing(node));
  // Counted after parsing, so a faulty ring is reported before a short set. Extra rings are
  // allowed.
  if (rings.size() < minimum) {
    throw RingDataError(std::string("the ring set '") + key + "' has " + std::to_string(rings.size()) +
                        " rings; the tower needs at least " + std::to_string(minimum));
  }
  return rings;
}

}  // namespace

RingSet ParseRingSet(const std::string& text, const std::string& source) {
  try {
    const json root = json::parse(text);
    RingSet set;
    // Both the "ring" object and each key in it are optional; the fallbacks equal RingGeometry's
    // own defaults.
    if (root.contains("ring")) {
      const json& g = root.at("ring");
      set.geometry = {g.value("innerRadius", 0.55f), g.value("outerRadius", 2.6f), g.value("thickness", 0.3f),
                      g.value("bevel", 0.06f), g.value("triggerDepth", 1.0f)};
    }
    const RingGeometry& g = set.geometry;
    if (!(g.innerRadius > 0) || !(g.outerRadius > g.innerRadius) || !(g.thickness > 0) || !(g.triggerDepth > 0)) {
      throw RingDataError("the ring geometry needs 0 < innerRadius < outerRadius and positive thickness and depth");
    }
    set.facil = ParseSet(root, "plataformas_facil", kMinFacil);
    set.medio = ParseSet(root, "plataformas_medio", kMinMedio);
    set.dificil = ParseSet(root, "plataformas_dificil", kMinDificil);
    return set;
  } catch (const RingDataError& e) {
    // A throw from one handler is not caught by the next, so the source is prefixed once.
    throw RingDataError(source + ": " + e.what());
  } catch (const json::exception& e) {
    // Covers malformed text, missing keys and wrong types, so callers have one error type to
    // handle for bad content.
    throw RingDataError(source + ": " + e.what());
  }
}

RingSet LoadRingSet(const std::filesystem::path& file) {
  std::ifstream in(file);
  // Names the file here because ParseRingSet is not reached. An empty file does get there and
  // fails as malformed JSON.
  if (!in) throw RingDataError(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return ParseRingSet(text.str(), file.string());
}

}  // namespace torre
