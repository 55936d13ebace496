#pragma once

#include <QPixmap>

namespace quillmere {

// One image of IDI_TOWN: 32 (the standard large icon size) or 16 pixels.
QPixmap townIconImage(int nSize = 32);

} // namespace quillmere
