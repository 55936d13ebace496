#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::cli {

// The folder of --output-dir. Each file is written whole or not at all:
// under a temporary name in the same folder, then given its own name, which
// it never takes from a file already there.
class OutputFolder
{
public:
    explicit OutputFolder(std::string path)
        : folder(std::move(path))
    {}

    // Why the folder cannot take files, as one sentence; none when it can.
    std::optional<std::string> unusable() const;

    // Writes bytes as the file name. Empty when done; otherwise the one
    // sentence that says what was not written and why.
    std::optional<std::string> save(std::string_view name, std::string_view bytes) const;

    // The path of the file name in this folder.
    std::string pathOf(std::string_view name) const;

private:
    std::string folder;
};

// A failure of save() after written files were saved whole, said in one
// sentence still: "...; the 2 files before it were written whole."
std::string afterWritten(std::string failure, std::size_t written);

} // namespace quillmere::cli
