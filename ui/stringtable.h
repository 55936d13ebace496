#pragma once

#include <string_view>

namespace quillmere {

// The program's string table. An ID outside it gives empty text, as loading
// a missing string resource does.
std::string_view loadString(int nId);

} // namespace quillmere
