// JSON profiles per second, with and without each way around the JSON
// library's own escaping, so that each shows in one run what it earns.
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
    TextBuffer out;
    for (auto _ : state) {
        CSettlement settlement(source);
        const std::string text = settlement.Generate({});
        out.clear();
        writer.append(out, {settlement, text}, "\n");
        benchmark::DoNotOptimize(out.view().data());
    }
    state.counters["profiles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(jsonProfiles, both, JsonShortcuts{true, true})->Name("Json/both shortcuts");
BENCHMARK_CAPTURE(jsonProfiles, noWideScan, JsonShortcuts{false, true})->Name("Json/no wide scan");
BENCHMARK_CAPTURE(jsonProfiles, noCache, JsonShortcuts{true, false})->Name("Json/no cache");
BENCHMARK_CAPTURE(jsonProfiles, neither, JsonShortcuts{false, false})->Name("Json/neither");
