#pragma once

#include "document.h"

#include <quillmere/textbuffer.h>

namespace quillmere::formats {

// A note for a notes vault: YAML front matter that Dataview reads as fields
// (tags, aliases, the figures, the seed, the link's parameters and
// address, and the notes when there are any), then exactly what the
// markdown format writes for the profile.
void appendNote(TextBuffer &out, const Document &document);

} // namespace quillmere::formats
