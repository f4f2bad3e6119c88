#pragma once
// A text value that keeps short texts inside itself and only longer ones on the heap.
// The save records hold about two hundred short texts (the achievement descriptions,
// decoded at every achievement check); making a heap string of each was a third of
// decoding their file. Copies are plain byte copies while the text fits inline.
#include <concepts>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace torre {

class SmallString {
 public:
  // Texts up to this many bytes live inline: every catalogue description fits.
  static constexpr std::size_t kInlineCapacity = 36;

  SmallString() = default;
  // Converts from text as implicitly as std::string does.
  SmallString(std::string_view text) { Assign(text); }                           // NOLINT(google-explicit-constructor)
  SmallString(const char* text) : SmallString(std::string_view(text)) {}         // NOLINT(google-explicit-constructor)
  SmallString(const std::string& text) : SmallString(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
  SmallString(const SmallString& other) { Assign(other.view()); }
  SmallString(SmallString&& other) noexcept { Take(other); }
  ~SmallString() { Release(); }

  SmallString& operator=(const SmallString& other) { return *this = other.view(); }
  SmallString& operator=(SmallString&& other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  SmallString& operator=(std::string_view text) {
    SmallString copy(text);  // `text` may lie inside this string
    return *this = std::move(copy);
  }
  SmallString& operator=(const char* text) { return *this = std::string_view(text); }

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] const char* data() const { return IsInline() ? bytes_ : Heap(); }
  [[nodiscard]] std::string_view view() const { return {data(), size_}; }
  [[nodiscard]] std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)

  // One comparison serves SmallStrings, std::strings, views and literals alike.
  template <class Text>
  requires std::convertible_to<const Text&, std::string_view>
  friend bool operator==(const SmallString& a, const Text& b) { return a.view() == std::string_view(b); }
  friend std::ostream& operator<<(std::ostream& out, const SmallString& s) { return out << s.view(); }

 private:
  [[nodiscard]] bool IsInline() const { return IsInline(size_); }

  // A heap text's pointer is kept in the inline bytes (copied, as they are unaligned).
  [[nodiscard]] char* Heap() const {
    char* p;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
  }

  void Assign(std::string_view text) {
    if (text.size() > UINT32_MAX) throw std::length_error("text too long");
    char* target = bytes_;
    if (text.size() > kInlineCapacity) {
      target = new char[text.size()];
      std::memcpy(bytes_, &target, sizeof target);
    }
    if (!text.empty()) std::memcpy(target, text.data(), text.size());
    size_ = static_cast<std::uint32_t>(text.size());
  }

  void Take(SmallString& other) {
    std::memcpy(bytes_, other.bytes_, IsInline(other.size_) ? other.size_ : sizeof(char*));
    size_ = other.size_;
    other.size_ = 0;
  }

  void Release() {
    if (!IsInline()) delete[] Heap();
    size_ = 0;
  }

  [[nodiscard]] static bool IsInline(std::uint32_t size) { return size <= kInlineCapacity; }

  char bytes_[kInlineCapacity];
  std::uint32_t size_ = 0;
};

static_assert(sizeof(SmallString) == 40);
static_assert(SmallString::kInlineCapacity >= sizeof(char*));

}  // namespace torre
