#include "quillmere/cli/outputfolder.h"

#include "quillmere/cli/platform.h"

namespace quillmere::cli {

namespace {

// Temporary names tried before giving up: others may be left by a run that
// was killed, or taken by a run at the same time.
constexpr int kTemporaryNames = 100;

// "'path' what why.", appended piece by piece: GCC 12 wrongly warns of
// overlapping copies in a chain of + at -O3.
std::string said(std::string_view path, std::string_view what, std::string_view why = {})
{
    std::string sentence = "'";
    sentence += path;
    sentence += "' ";
    sentence += what;
    sentence += why;
    sentence += '.';
    return sentence;
}

} // namespace

std::string OutputFolder::pathOf(std::string_view name) const
{
    return joinPath(folder, name);
}

std::optional<std::string> OutputFolder::unusable() const
{
    if (isFolder(folder))
        return std::nullopt;
    std::string sentence = "there is no folder ";
    sentence += said(folder, "to write the files into");
    return sentence;
}

std::optional<std::string> OutputFolder::save(std::string_view name, std::string_view bytes) const
{
    const std::string path = pathOf(name);
    std::string why;
    bool cleared = false; // a leftover of a killed run removed from this name
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
        // Hidden and named after the file, so that one left behind says what it was.
        std::string hidden = ".";
        hidden += name;
        hidden += ".part";
        if (attempt > 0)
            hidden += std::to_string(attempt);
        const std::string temporary = pathOf(hidden);
        const FileOutcome written = writeNewFile(temporary, bytes, why);
        if (written == FileOutcome::NameTaken) {
            // A killed run's leftover is reused, not stepped round.
            if (!cleared && removeLeftover(temporary)) {
                cleared = true;
                --attempt;
            }
            continue;
        }
        if (written == FileOutcome::Failed)
            return said(path, "could not be written: ", why);
        const FileOutcome moved = moveToFreeName(temporary, path, why);
        removeOnInterrupt({});
        if (moved == FileOutcome::Done)
            return std::nullopt;
        removeFile(temporary);
        if (moved == FileOutcome::NameTaken)
            return said(path, "already exists and was left as it is");
        return said(path, "could not be written: ", why);
    }
    return said(path, "could not be written: every temporary name beside it is taken");
}

std::string afterWritten(std::string failure, std::size_t written)
{
    if (written == 0)
        return failure;
    std::string before = "; the file before it was written whole";
    if (written > 1) {
        before = "; the ";
        before += std::to_string(written);
        before += " files before it were written whole";
    }
    failure.insert(failure.empty() ? 0 : failure.size() - 1, before);
    return failure;
}

} // namespace quillmere::cli
