#pragma once

#include <string>
#include <string_view>

namespace quillmere::formats {

// name as the file systems a file may be written to compare names: in its
// canonical decomposition (macOS takes "é" and "e" with U+0301 for one) with
// every letter's case folded (Windows and macOS take "École" and "école" for
// one). Two names with the same folded form cannot both be files of one
// folder everywhere. A byte that is no UTF-8 stays as it is.
std::string foldedName(std::string_view name);

} // namespace quillmere::formats
