// Checks UTF-8 text: well-formed sequences only, with no overlong forms, no
// surrogates and nothing above U+10FFFF; and reads stored text that is not
// UTF-8 in the records' single-byte code page. Repairing text is the callers'.
#ifndef VARNOK_PLATFORM_UTF8_H_
#define VARNOK_PLATFORM_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace varnok::platform {

// The UTF-8 sequence at the start of `text` (not empty): its length when it
// is well formed, else 0 with `invalid` set to the length of its longest
// start that could have begun a well-formed one (at least 1), which stands
// for one replacement character.
std::size_t Utf8SequenceLength(std::string_view text,
                               std::size_t* invalid = nullptr);

bool IsValidUtf8(std::string_view text);

// Text from a file as UTF-8: taken as it is when it is UTF-8, else read as
// Windows-1252, the single-byte code page of files written elsewhere.
std::string StoredTextAsUtf8(std::string_view bytes);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UTF8_H_
