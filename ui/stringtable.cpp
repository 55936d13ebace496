#include "stringtable.h"

#include "resource.h"

#include <quillmere/choices.h>

#include <algorithm>
#include <array>

namespace quillmere {

namespace {

constexpr int kFirstId = res::IDS_ABOUTMENU;

// The lists of the string table, in the order of their numbers.
constexpr std::array kListed{ChoiceKind::Alignment, ChoiceKind::PowerCenter};

// The about entry, then each list: its random entry and the table's names.
constexpr std::size_t kStringCount = [] {
    std::size_t count = 1;
    for (const ChoiceKind kind : kListed)
        count += 1 + choice(kind).names.size();
    return count;
}();

// Index i holds string kFirstId + i. The lists take their items in this order
// and a list position is the code the engine receives, so never sort. The
// names are the engine's own, so the lists can never name a choice the
// engine calls otherwise.
constexpr auto kStrings = [] {
    std::array<std::string_view, kStringCount> strings{};
    auto next = strings.begin();
    *next++ = "&About Quillmere..."; // 101, the system-menu entry
    for (const ChoiceKind kind : kListed) {
        // IDS_ALIGNMENT_FIRST..LAST, then IDS_POWERCENTER_FIRST..LAST
        const Choice &list = choice(kind);
        *next++ = list.randomName;
        next = std::copy(list.names.begin(), list.names.end(), next);
    }
    return strings;
}();

// The numbers are the Windows program's (resource.h), one list after
// another: the last list (the power centers) grows into the numbers after
// it; any other list growing moves the numbers of those after it.
static_assert(res::IDS_ALIGNMENT_LAST - res::IDS_ALIGNMENT_FIRST ==
                  static_cast<int>(kAlignmentNames.size()),
              "IDS_ALIGNMENT_LAST must be IDS_ALIGNMENT_FIRST + the number of alignments");
static_assert(res::IDS_POWERCENTER_FIRST == res::IDS_ALIGNMENT_LAST + 1,
              "IDS_POWERCENTER_FIRST must be IDS_ALIGNMENT_LAST + 1");
static_assert(res::IDS_POWERCENTER_LAST - res::IDS_POWERCENTER_FIRST ==
                  static_cast<int>(kPowerCenterNames.size()),
              "IDS_POWERCENTER_LAST must be IDS_POWERCENTER_FIRST + the number of power centers");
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
