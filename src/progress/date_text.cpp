/*
 * Turns a date and time into fixed-width text and reads several looser forms back. ParseDateText
 * moves one Scanner from left to right, choosing the layout by the first separator and handing any
 * time part to ReadTime. A failed read may leave the Scanner and the result half advanced, so
 * every failure ends the whole parse with nullopt.
 */
#include "progress/date_text.h"

#include <cctype>
#include <cstdio>

namespace torre {
namespace {

// A cursor over the text with the few token readers the two layouts need.
class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s) {}

  void SkipBlanks() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  [[nodiscard]] bool AtEnd() const { return pos_ == s_.size(); }
  [[nodiscard]] char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }
  // Pass a real character: Peek also gives '\0' at the end, and taking that would move pos_ past
  // the text.
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  // A number of minDigits to maxDigits digits.
  bool Number(int minDigits, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
      out = out * 10 + (s_[pos_++] - '0');
      ++digits;
    }
    // Extra digits stay unread for the next step to refuse: with a maximum of 2, "123" gives 12
    // and leaves "3".
    return digits >= minDigits;
  }
  // "AM" or "PM" in any case; 0 when neither, 1 for AM, 2 for PM.
  int Meridiem() {
    if (s_.size() - pos_ < 2) return 0;
    char a = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_])));
    char m = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_ + 1])));
    if (m != 'M' || (a != 'A' && a != 'P')) return 0;
    pos_ += 2;
    return a == 'A' ? 1 : 2;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
};

bool ReadTime(Scanner& in, platform::LocalDateTime& t) {
  if (!in.Number(1, 2, t.hour) || !in.Take(':') || !in.Number(1, 2, t.minute)) return false;
  // A second colon promises seconds: "10:30" passes with second 0, "10:30:" fails.
  if (in.Take(':') && !in.Number(1, 2, t.second)) return false;
  in.SkipBlanks();
  int meridiem = in.Meridiem();
  if (meridiem == 0) return true;
  if (t.hour < 1 || t.hour > 12) return false;
  // The remainder turns 12 into 0 before the PM half is added: 12 AM gives 0, 12 PM gives 12, 1 PM
  // gives 13.
  t.hour = t.hour % 12 + (meridiem == 2 ? 12 : 0);
  return true;
}

}  // namespace

std::string FormatDateText(const platform::LocalDateTime& t) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
  return text;
}

std::optional<platform::LocalDateTime> ParseDateText(std::string_view text) {
  Scanner in(text);
  platform::LocalDateTime t;
  t.hour = t.minute = t.second = 0;
  in.SkipBlanks();
  int first = 0;
  // Up to four digits, as only the separator after them tells a month from a year.
  if (!in.Number(1, 4, first)) return std::nullopt;
  bool timeSeparatorT = false;
  if (in.Take('/')) {
    t.month = first;
    if (!in.Number(1, 2, t.day) || !in.Take('/') || !in.Number(4, 4, t.year)) return std::nullopt;
  } else if (in.Take('-')) {
    t.year = first;
    if (!in.Number(1, 2, t.month) || !in.Take('-') || !in.Number(1, 2, t.day)) return std::nullopt;
    timeSeparatorT = in.Take('T');
  } else {
    return std::nullopt;
  }
  in.SkipBlanks();
  // After a 'T' the time is required; a date alone stays at midnight.
  if ((timeSeparatorT || !in.AtEnd()) && !ReadTime(in, t)) return std::nullopt;
  in.SkipBlanks();
  if (!in.AtEnd() || !t.IsValid()) return std::nullopt;
  return t;
}

}  // namespace torre
