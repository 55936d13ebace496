#include "townicon.h"

#include <QString>

// The resources live in a static library, whose registration the linker
// would drop unless something refers to it.
static void initResources()
{
    static bool bDone = false;
    if (!bDone) {
        Q_INIT_RESOURCE(quillmere);
        bDone = true;
    }
}

namespace quillmere {

QPixmap townIconImage(int nSize)
{
    initResources();
    return QPixmap(nSize == 16 ? QStringLiteral(":/quillmere/town-16.png")
                               : QStringLiteral(":/quillmere/town-32.png"));
}

} // namespace quillmere
