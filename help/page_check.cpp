#include "help/page_check.h"

#include <algorithm>
#include <array>
#include <vector>

namespace varnok::help {
namespace {

// Elements that never hold others.
constexpr std::array<std::string_view, 14> kVoid = {
    "area",  "base", "br",   "col",   "embed",  "hr",    "img",
    "input", "link", "meta", "param", "source", "track", "wbr"};

// Elements that end an open one of the same kind, as browsers do: a page
// of unclosed paragraphs or list items is not nested.
bool EndsOpen(std::string_view opening, std::string_view open) {
  if (opening == "td" || opening == "th") return open == "td" || open == "th";
  if (opening == "tr") return open == "td" || open == "th" || open == "tr";
  if (opening == "dt" || opening == "dd") return open == "dt" || open == "dd";
  return opening == open &&
         (opening == "p" || opening == "li" || opening == "option");
}

}  // namespace

std::string CheckPage(std::string_view html) {
  if (html.size() > kMaxPageBytes) {
    return "it is larger than " + std::to_string(kMaxPageBytes / 1024) + " KB";
  }
  std::vector<std::string> open;
  int tables = 0;
  int cells = 0;
  int images = 0;
  std::size_t at = 0;
  while (true) {
    const std::size_t lt = html.find('<', at);
    if (lt == std::string_view::npos) break;
    if (html.substr(lt, 4) == "<!--") {
      const std::size_t end = html.find("-->", lt + 4);
      if (end == std::string_view::npos) break;
      at = end + 3;
      continue;
    }
    const std::size_t gt = html.find('>', lt);
    if (gt == std::string_view::npos) break;
    at = gt + 1;
    std::size_t i = lt + 1;
    const bool closing = i < gt && html[i] == '/';
    if (closing) ++i;
    std::string name;
    while (i < gt && ((html[i] >= 'a' && html[i] <= 'z') ||
                      (html[i] >= 'A' && html[i] <= 'Z') ||
                      (html[i] >= '0' && html[i] <= '9'))) {
      const char c = html[i++];
      name.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a')
                                          : c);
    }
    if (name.empty()) continue;  // <!DOCTYPE>, <?xml?>, a stray "<"
    if (closing) {
      const auto found = std::find(open.rbegin(), open.rend(), name);
      if (found == open.rend()) continue;
      const auto keep = static_cast<std::size_t>(open.rend() - found) - 1;
      for (std::size_t k = keep; k < open.size(); ++k) {
        if (open[k] == "table") --tables;
      }
      open.resize(keep);
      continue;
    }
    if (name == "img" && ++images > kMaxImages) {
      return "it has more than " + std::to_string(kMaxImages) + " images";
    }
    if ((name == "td" || name == "th") && ++cells > kMaxTableCells) {
      return "it has more than " + std::to_string(kMaxTableCells) +
             " table cells";
    }
    if (std::find(kVoid.begin(), kVoid.end(), name) != kVoid.end() ||
        html[gt - 1] == '/') {
      continue;
    }
    while (!open.empty() && EndsOpen(name, open.back())) open.pop_back();
    if (name == "table" && ++tables > kMaxTableDepth) {
      return "its tables are nested more than " +
             std::to_string(kMaxTableDepth) + " deep";
    }
    open.push_back(std::move(name));
    if (open.size() > static_cast<std::size_t>(kMaxElementDepth)) {
      return "its elements are nested more than " +
             std::to_string(kMaxElementDepth) + " deep";
    }
  }
  return {};
}

}  // namespace varnok::help
