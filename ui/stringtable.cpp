#include "stringtable.h"

#include "resource.h"

#include <array>

namespace quillmere {

namespace {

constexpr int kFirstId = res::IDS_ABOUTMENU;

// Index i holds string kFirstId + i. The lists take their items in this order
// and a list position is the code the engine receives, so never sort.
constexpr std::array<std::string_view, 16> kStrings{
    "&About Quillmere...", // 101, the system-menu entry
    "Random",              // 102..111: alignment list
    "Lawful Good",
    "Neutral Good",
    "Chaotic Good",
    "Lawful Neutral",
    "True Neutral",
    "Chaotic Neutral",
    "Lawful Evil",
    "Neutral Evil",
    "Chaotic Evil",
    "Random", // 112..116: power center list
    "Conventional",
    "Conventional/Monstrous",
    "Nonstandard",
    "Magical",
};

static_assert(kFirstId + static_cast<int>(kStrings.size()) - 1 == res::IDS_POWERCENTER_LAST);

} // namespace

std::string_view loadString(int nId)
{
    const int i = nId - kFirstId;
    if (i < 0 || i >= static_cast<int>(kStrings.size()))
        return {};
    return kStrings[static_cast<std::size_t>(i)];
}

} // namespace quillmere
