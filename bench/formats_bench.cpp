// Profiles per second of each format, written as the command line writes
// them: generated, laid out, and handed over in chunks of 64 KiB for a
// stream, one fresh writer and document per profile (named, as --output-dir
// names it) for a document format. Every format's cost per profile beside
// JSON's is the ratio the README gives.
#include <quillmere/formats/profilewriter.h>
#include <quillmere/generate.h>

#include <benchmark/benchmark.h>

using namespace quillmere;
using namespace quillmere::formats;

namespace {

constexpr std::string_view kSite = "https://example.org/quillmere/";

// people: as --people writes a stream format, with the town's names.
void written(benchmark::State &state, const FormatRow &format, bool people)
{
    RandomSource source(1);
    ProfileWriter writer(format.format, "\n", kSite, people);
    TextBuffer out(96 * 1024);
    Town town{{}, {}, {1, 0, {}}};
    for (auto _ : state) {
        const Profile profile = std::get<Profile>(generateProfile({}, source));
        ++town.link.n;
        if (format.document) {
            town.name = townOf(profile.size, town.link).name;
            out.clear();
            ProfileWriter(format.format, "\n", kSite).append(out, profile, town);
            benchmark::DoNotOptimize(out.view().data());
            continue;
        }
        writer.append(out, profile, town);
        if (out.size() >= 64 * 1024) {
            benchmark::DoNotOptimize(out.view().data());
            out.clear();
        }
    }
    state.counters["profiles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// One benchmark per row of the table: a new format is measured as it comes,
// and a stream format with --people too.
const bool kRegistered = [] {
    for (const FormatRow &format : kFormats) {
        const std::string name = "Write/" + std::string(format.name);
        benchmark::RegisterBenchmark(name.c_str(), written, format, false);
        if (!format.document)
            benchmark::RegisterBenchmark((name + "/people").c_str(), written, format, true);
    }
    return true;
}();

} // namespace
