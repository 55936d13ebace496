#pragma once

#include <string>

namespace quillmere::formats {

// A character a reader refuses, as a sentence names it: "U+2028 LINE
// SEPARATOR", "U+0007 ALERT", "U+D800" (a surrogate has no name). The
// control characters go by their Unicode name aliases, having no names.
std::string characterCalled(char32_t code);

} // namespace quillmere::formats
