#pragma once

#include <quillmere/profile.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmere::formats {

// A profile's figures as a readable view lists them, label and value, from
// the size and population to the sheriff ("None" when there is none): what
// the HTML page's table holds, for a front end that lays them out itself.
std::vector<std::pair<std::string_view, std::string>> readableFigures(const Profile &profile);

} // namespace quillmere::formats
