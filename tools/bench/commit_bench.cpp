// One durable commit of the settings store (write-ahead log, synchronous=FULL) in a scratch
// folder on disk: what a save costs the frame it is made in. The win saves its result as one
// such commit.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"
#include "game_setup.h"

namespace {

void SettingsFullSyncCommit(benchmark::State& state) {
    prepareGame();
    engine::SettingsStore::reset();
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    int value = 0;
    for (auto _ : state) {
        store->setInt("BENCH_COMMIT_KEY", ++value);
        if (!store->flush()) state.SkipWithError("the commit failed");
    }
    engine::SettingsStore::reset();
}

}  // namespace

BENCHMARK(SettingsFullSyncCommit)->Unit(benchmark::kMillisecond)->Iterations(50);
