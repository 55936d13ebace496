// JSON profiles per second, with and without each way around the JSON
// library's own escaping, so that each shows in one run what it earns. The
// machine's speed drifts, so compare within one run of many interleaved
// repetitions:
//   quillmere_formats_bench --benchmark_repetitions=60 --benchmark_min_time=0.1
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include "jsonprofilewriter.h"

#include <quillmere/settlement.h>

#include <benchmark/benchmark.h>

using namespace quillmere;
using namespace quillmere::formats;

namespace {

void jsonProfiles(benchmark::State &state, JsonShortcuts shortcuts)
{
    RandomSource source(1);
    JsonProfileWriter writer(shortcuts);
    // Streamed as the command line streams: in chunks of 64 KiB.
    TextBuffer out(96 * 1024);
    for (auto _ : state) {
        CSettlement settlement(source);
        const std::string text = settlement.Generate({});
        writer.append(out, {settlement, text}, "\n");
        if (out.size() >= 64 * 1024) {
            benchmark::DoNotOptimize(out.view().data());
            out.clear();
        }
    }
    state.counters["profiles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(jsonProfiles, both, JsonShortcuts{true, true})->Name("Json/both shortcuts");
BENCHMARK_CAPTURE(jsonProfiles, noWideScan, JsonShortcuts{false, true})->Name("Json/no wide scan");
BENCHMARK_CAPTURE(jsonProfiles, noCache, JsonShortcuts{true, false})->Name("Json/no cache");
BENCHMARK_CAPTURE(jsonProfiles, neither, JsonShortcuts{false, false})->Name("Json/neither");
