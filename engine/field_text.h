// Converts between field texts and doubles the way the calculator does, in
// the C locale whatever the desktop's locale is.
#ifndef VARNOK_ENGINE_FIELD_TEXT_H_
#define VARNOK_ENGINE_FIELD_TEXT_H_

#include <string>
#include <string_view>

namespace varnok {

// C strtod on the text: leading blanks skipped, the longest number prefix
// read, 0 when there is none. An embedded NUL ends the text, as in a C string.
double ParseFieldText(std::string_view text);

// printf-style formatting into [first, last); each returns the end of what it
// wrote (not terminated) and writes nothing past `last`.
char* FormatG(char* first, char* last, double value);       // "%g"
char* FormatFixed2(char* first, char* last, double value);  // "%0.2f"
char* FormatG12(char* first, char* last, double value);     // "%.12g"
char* FormatG17(char* first, char* last, double value);     // "%.17g"

// "%.12g", as a page fills a field with a stored measurement.
std::string FieldTextOf(double value);

}  // namespace varnok

#endif  // VARNOK_ENGINE_FIELD_TEXT_H_
