// libFuzzer target for the ring file's reader: any text either gives a ring set that
// keeps the reader's promises or is refused with a RingDataError; nothing else may
// escape, crash, leak or hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scenes/ring_data.h"

namespace {

// What the tower relies on in every ring it is handed.
void CheckRing(const torre::RingDesign& ring) {
  float total = 0;
  bool gap = false;
  for (const torre::RingArc& arc : ring.arcs) {
    if (!(arc.span > 0)) std::abort();
    total += arc.span;
    gap |= arc.kind == torre::ArcKind::Gap;
  }
  if (!gap || !(std::abs(total - 360) <= 0.01f)) std::abort();
  if (ring.swing.arc >= static_cast<int>(ring.arcs.size())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const torre::RingSet set = torre::ParseRingSet(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const auto* rings : {&set.facil, &set.medio, &set.dificil}) {
      for (const torre::RingDesign& ring : *rings) CheckRing(ring);
    }
  } catch (const torre::RingDataError&) {
  }
  return 0;
}
