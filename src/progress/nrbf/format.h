#pragma once
// The MS-NRBF binary object-graph format, as far as the save files use it: record,
// member and primitive type codes, the error every decoder throws, and the caps that
// keep a hostile file from costing more than a few megabytes.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace torre::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

[[nodiscard]] bool IsValidPrimitiveType(std::uint8_t code);
[[nodiscard]] std::string_view ToString(RecordType type);
[[nodiscard]] std::string_view ToString(BinaryType type);
[[nodiscard]] std::string_view ToString(PrimitiveType type);
// Size in the stream of a fixed-size primitive; 0 for Char and Decimal, whose size varies.
[[nodiscard]] constexpr std::size_t FixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal: return 0;
  }
  return 0;
}

// `name` in single quotes, as error messages show names from a file.
[[nodiscard]] std::string Quoted(std::string_view name);

// What is wrong with a file and where: `offset` is the byte at which the fault was seen.
class FormatError : public std::runtime_error {
 public:
  FormatError(const std::string& what, std::size_t offset, bool truncated = false);
  [[nodiscard]] std::size_t offset() const { return offset_; }
  // The message without the "at byte N" suffix.
  [[nodiscard]] const std::string& reason() const { return reason_; }
  // The bytes ran out before the graph did, or a declared size needs more than are left:
  // a file cut short (an empty file is not one).
  [[nodiscard]] bool truncated() const { return truncated_; }

 private:
  std::string reason_;
  std::size_t offset_;
  bool truncated_;
};

// Caps for reading. The save files are a few kilobytes; these leave ample room for any
// honest writer while bounding what a hostile file can make the reader do.
struct Limits {
  std::size_t maxInputBytes = 4u << 20;
  int maxDepth = 32;                     // records nested inside member values
  std::size_t maxArraySlots = 1u << 18;  // all array elements of one graph, nulls included
};

// The part of the format every reader and writer shares: the stream header.
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

}  // namespace torre::nrbf
