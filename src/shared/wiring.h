#pragma once
// A reference a scene is meant to set, named for the wiring check that runs after the
// scene is built: each struct of references lists its own beside it, so a field added
// to the struct is added to the check in the same place.
#include <tuple>

namespace torre::wiring {

template <class Struct, class Member>
struct Field {
  const char* name;
  Member Struct::*member;
};

template <class Struct, class Member>
[[nodiscard]] constexpr Field<Struct, Member> Set(const char* name, Member Struct::*member) {
  return {name, member};
}

}  // namespace torre::wiring
