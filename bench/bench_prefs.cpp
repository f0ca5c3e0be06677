/*
 * Times PreferenceStore against a real file: single writes, batched writes, a read and opening.
 * The first three benchmarks each get their own FileStore, which owns a temporary folder and the
 * store inside it. The opening benchmark handles its folder itself, because it must fill the file,
 * close it and then open it again and again.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

// A file store in /tmp, removed when the benchmark ends, as the game would use it.
class FileStore {
public:
    FileStore() {
        // mkdtemp overwrites the X characters in place with a unique suffix, so the pattern has to
        // be a writable array and not a pointer to a literal.
        char pattern[] = "/tmp/styleduel-bench-prefs-XXXXXX";
        if (mkdtemp(pattern) != nullptr) dir = pattern;
        store = PreferenceStore::Open(PreferenceStore::FileIn(dir));
    }
    ~FileStore() {
        // The store is closed before its folder is deleted. Left to the member destructors, it
        // would close only after remove_all had run.
        store.reset();
        std::error_code error;
        // The error_code overload reports a failed removal through its argument instead of
        // throwing a filesystem error out of the destructor.
        fs::remove_all(dir, error);
    }
    PreferenceStore& operator*() { return *store; }

private:
    fs::path dir;
    std::unique_ptr<PreferenceStore> store;
};

void BM_CommittedIntWrite(benchmark::State& state) {
    FileStore store;
    int32_t value = 0;
    // The value rises with each write, so no write repeats what is already stored.
    for (auto _ : state) (*store).SetInt("gemsCount", ++value);
}
BENCHMARK(BM_CommittedIntWrite)->Unit(benchmark::kMicrosecond);

void BM_BatchOf150IntWrites(benchmark::State& state) {
    FileStore store;
    std::vector<std::string> keys;
    // The single digit from i % 8 is followed by i itself, which keeps all the keys distinct: 13
    // gives Category513.
    for (int i = 0; i < 150; ++i) keys.push_back("Category" + std::to_string(i % 8) + std::to_string(i));
    int32_t value = 0;
    for (auto _ : state) {
        ++value;
        (*store).Batch([&] {
            for (const std::string& key : keys) (*store).SetInt(key, value);
        });
    }
}
BENCHMARK(BM_BatchOf150IntWrites)->Unit(benchmark::kMillisecond);

void BM_IntRead(benchmark::State& state) {
    FileStore store;
    // These entries surround the key that is read, so the lookup runs in a store of 201 values.
    for (int i = 0; i < 200; ++i) (*store).SetInt("key" + std::to_string(i), i);
    (*store).SetInt("Trophies", 12);
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("Trophies"));
}
BENCHMARK(BM_IntRead)->Unit(benchmark::kMicrosecond);

// Opening the file at start-up, with as many values as a long-played profile keeps.
void BM_OpenExistingStore(benchmark::State& state) {
    char pattern[] = "/tmp/styleduel-bench-prefs-XXXXXX";
    fs::path dir = mkdtemp(pattern) != nullptr ? fs::path(pattern) : fs::path();
    fs::path file = PreferenceStore::FileIn(dir);
    {
        // The block ends the filling store's life before the timed loop opens the same file.
        auto store = PreferenceStore::Open(file);
        store->Batch([&] {
            for (int i = 0; i < state.range(0); ++i) {
                // Every third entry is a string and the rest are integers: 9 stores Outfit9 as
                // Item63, while 10 stores Category2Item10 as 10.
                if (i % 3 == 0) {
                    store->SetString("Outfit" + std::to_string(i), "Item" + std::to_string(i * 7));
                } else {
                    store->SetInt("Category" + std::to_string(i % 8) + "Item" + std::to_string(i), i);
                }
            }
        });
    }
    // Each opened store is a temporary that dies at the end of the statement, so closing it is
    // timed as well.
    for (auto _ : state) benchmark::DoNotOptimize(PreferenceStore::Open(file));
    std::error_code error;
    fs::remove_all(dir, error);
}
BENCHMARK(BM_OpenExistingStore)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
