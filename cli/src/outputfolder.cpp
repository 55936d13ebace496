#include "quillmere/cli/outputfolder.h"

#include "quillmere/cli/platform.h"

namespace quillmere::cli {

namespace {

// Temporary names tried before giving up: others may be left by a run that
// was killed, or taken by a run at the same time.
constexpr int kTemporaryNames = 100;

std::string quoted(std::string_view path)
{
    return "'" + std::string(path) + "'";
}

} // namespace

std::string OutputFolder::pathOf(std::string_view name) const
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    return path + std::string(name);
}

std::optional<std::string> OutputFolder::unusable() const
{
    if (isFolder(folder))
        return std::nullopt;
    return "there is no folder " + quoted(folder) + " to write the files into.";
}

std::optional<std::string> OutputFolder::save(std::string_view name, std::string_view bytes) const
{
    const std::string path = pathOf(name);
    std::string why;
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
        // Hidden and named after the file, so that one left behind says what it was.
        const std::string temporary = pathOf("." + std::string(name) + ".part" +
                                             (attempt == 0 ? "" : std::to_string(attempt)));
        switch (writeNewFile(temporary, bytes, why)) {
        case FileOutcome::NameTaken:
            continue;
        case FileOutcome::Failed:
            return quoted(path) + " could not be written: " + why + ".";
        case FileOutcome::Done:
            break;
        }
        const FileOutcome moved = moveToFreeName(temporary, path, why);
        if (moved == FileOutcome::Done)
            return std::nullopt;
        removeFile(temporary);
        if (moved == FileOutcome::NameTaken)
            return quoted(path) + " already exists and was left as it is.";
        return quoted(path) + " could not be written: " + why + ".";
    }
    return quoted(path) + " could not be written: every temporary name beside it is taken.";
}

} // namespace quillmere::cli
