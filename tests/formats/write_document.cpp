// One document of a town whose name and notes are given, for the tests that
// parse documents back (documents_test.py): the command line names its own
// towns, so hostile names and notes come in here.
//   write_document FORMAT SEED N NAME NOTES    (N-th profile of SEED, every choice rolled)
#include <quillmere/formats/profilewriter.h>
#include <quillmere/generate.h>

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char **argv)
{
    using namespace quillmere;
    using namespace quillmere::formats;
    if (argc != 6) {
        std::fputs("usage: write_document FORMAT SEED N NAME NOTES\n", stderr);
        return 2;
    }
    const FormatRow *format = nullptr;
    for (const FormatRow &row : kFormats) {
        if (row.name == argv[1])
            format = &row;
    }
    if (!format) {
        std::fputs("write_document: no such format\n", stderr);
        return 2;
    }
    const Link link{static_cast<std::uint32_t>(std::stoul(argv[2])),
                    static_cast<std::uint32_t>(std::stoul(argv[3])),
                    {}};
    RandomSource source(link.seed);
    Outcome outcome;
    for (std::uint32_t i = 0; i < link.n; ++i)
        outcome = generateProfile(link.request, source);
    TextBuffer out;
    ProfileWriter(format->format, "\n", "https://example.org/quillmere/")
        .append(out, std::get<Profile>(outcome), Town{argv[4], argv[5], link});
    std::fwrite(out.view().data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
