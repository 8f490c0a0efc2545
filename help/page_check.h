// Says whether a help page asks more of the page layout than it can give in
// reasonable time and stack: its size, how deep its elements and tables
// nest, how many table cells and images it has. Showing the page, or the
// reason it is not shown, is the help window's.
#ifndef VARNOK_HELP_PAGE_CHECK_H_
#define VARNOK_HELP_PAGE_CHECK_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace varnok::help {

// Far beyond any page of our own help; the layout's time grows faster than
// these (twice for every table level, with the square of the nesting).
inline constexpr std::size_t kMaxPageBytes = 512 * 1024;
inline constexpr int kMaxElementDepth = 64;
inline constexpr int kMaxTableDepth = 8;
inline constexpr int kMaxTableCells = 2000;
inline constexpr int kMaxImages = 500;

// Why the page cannot be shown ("its tables are nested more than 8
// deep"), or empty when it can. Linear in the page.
std::string CheckPage(std::string_view html);

}  // namespace varnok::help

#endif  // VARNOK_HELP_PAGE_CHECK_H_
