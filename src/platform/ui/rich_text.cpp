/*
 * Splits tagged text into styled runs in one pass from left to right. Plain text gathers in a
 * pending buffer; a tag that takes effect first flushes it under the old style, then updates the
 * open tags and recomputes the style. Bold is a depth count, colours and sizes are stacks, so tags
 * of different kinds may close in any order. A parser serves one text, as its runs are moved out
 * at the end.
 */
#include "platform/ui/rich_text.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace platform {
namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseHexColor(std::string_view value) {
  if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // Runs three times for 7 characters and four for 9, so without alpha digits the last channel
  // stays 1.
  for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
    const auto high = HexDigit(value[1 + i * 2]);
    const auto low = HexDigit(value[2 + i * 2]);
    if (!high || !low) return std::nullopt;
    channels[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<float> ParseSize(std::string_view value) {
  float size = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The end check refuses trailing characters such as "12px"; from_chars accepts "inf" and "nan",
  // hence the finite check.
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(size) || size <= 0) {
    return std::nullopt;
  }
  return size;
}

class Parser {
 public:
  explicit Parser(const TextStyle& base) : base_(base), style_(base) {}

  std::vector<TextRun> Run(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      const std::size_t open = text.find('<', i);
      if (open == std::string_view::npos) {
        pending_ += text.substr(i);
        break;
      }
      pending_ += text.substr(i, open - i);
      const std::size_t close = text.find('>', open);
      if (close != std::string_view::npos && ApplyTag(text.substr(open + 1, close - open - 1))) {
        i = close + 1;
      } else {
        // Only the bracket becomes text and scanning resumes right after it, so a later tag still
        // counts: in "a < b <b>c" the first try reads " b <b" and fails, then <b> is found.
        pending_ += '<';
        i = open + 1;
      }
    }
    Flush();
    return std::move(runs_);
  }

 private:
  bool ApplyTag(std::string_view tag) {
    if (tag == "b") {
      Flush();
      ++boldDepth_;
      Restyle();
      return true;
    }
    if (tag == "/b") return Close(boldDepth_);
    if (tag.starts_with("color=")) {
      // The value is parsed before anything is flushed or pushed, so a refused tag leaves the
      // state as it was.
      const auto color = ParseHexColor(tag.substr(6));
      if (!color) return false;
      Flush();
      colors_.push_back(*color);
      Restyle();
      return true;
    }
    if (tag == "/color") return CloseStack(colors_);
    if (tag.starts_with("size=")) {
      const auto size = ParseSize(tag.substr(5));
      if (!size) return false;
      Flush();
      sizes_.push_back(*size);
      Restyle();
      return true;
    }
    if (tag == "/size") return CloseStack(sizes_);
    return false;
  }

  bool Close(int& depth) {
    if (depth == 0) return false;
    Flush();
    --depth;
    Restyle();
    return true;
  }

  template <class T>
  bool CloseStack(std::vector<T>& stack) {
    if (stack.empty()) return false;
    Flush();
    stack.pop_back();
    Restyle();
    return true;
  }

  // Rebuilds the style from the base and the open tags, so closing a tag needs no undo. A tag
  // alpha of 0.5 on a label at 0.5 gives 0.25.
  void Restyle() {
    style_.bold = base_.bold || boldDepth_ > 0;
    style_.color = base_.color;
    if (!colors_.empty()) {
      const Color& tagged = colors_.back();
      style_.color = Color(tagged.r, tagged.g, tagged.b, tagged.a * base_.color.a);
    }
    style_.size = sizes_.empty() ? base_.size : sizes_.back();
  }

  void Flush() {
    if (pending_.empty()) return;
    // Joins text across tags that changed nothing: "a<b></b>b" gives the single run "ab".
    if (!runs_.empty() && runs_.back().style == style_) {
      runs_.back().text += pending_;
    } else {
      runs_.push_back({pending_, style_});
    }
    pending_.clear();
  }

  TextStyle base_;
  TextStyle style_;
  std::string pending_;
  std::vector<TextRun> runs_;
  int boldDepth_ = 0;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
  return Parser(base).Run(text);
}

}  // namespace platform
