#include "engine/standards.h"

namespace varnok {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// `text` is `word` in any ASCII case.
bool SameWord(std::string_view text, std::string_view word) {
  if (word.empty() || text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

constexpr const char* kMonths[] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

}  // namespace

std::optional<Standard> StandardNamed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  for (const StandardEntry& entry : kStandards) {
    if (SameWord(text, entry.name) || SameWord(text, entry.alias)) {
      return entry.standard;
    }
  }
  return std::nullopt;
}

std::string DateText(CalendarDate date) {
  const bool known = date.month >= 1 && date.month <= 12;
  return std::to_string(date.day) + " " +
         (known ? kMonths[date.month - 1] : "?") + " " +
         std::to_string(date.year);
}

std::string AppliedText(const StandardEntry& entry) {
  if (entry.effective && entry.rescinded) {
    return "from " + DateText(*entry.effective) + " to " +
           DateText(*entry.rescinded);
  }
  if (entry.rescinded) return "until " + DateText(*entry.rescinded);
  if (entry.effective) return "since " + DateText(*entry.effective);
  return {};
}

}  // namespace varnok
