// Log throughput to the general file through OZALogger, from one and from eight threads.

#include "OzaUtils/Common/Logging/OZALogger.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {
using namespace OzaUtils::Common::Logging;

std::unique_ptr<OZALogger> benchLogger;
std::string benchFolder;

void BM_LogToGeneralFile(benchmark::State& state) {
    if (state.thread_index() == 0) {
        benchFolder = (std::filesystem::temp_directory_path() / "caiet-logbench-XXXXXX").string();
        if (!mkdtemp(benchFolder.data())) std::abort();
        engine::Log::setStderrEnabled(false);
        benchLogger = std::make_unique<OZALogger>(benchFolder);
        benchLogger->RemoveLogger<DefaultLogger>();
    }
    // The benchmark library starts the timed loop only once every thread got here.
    for (auto _ : state)
        benchLogger->Dispatch(OZALogger::Severity::Info, "The child opened page 12 and area 3", "NAVIGATION", false);
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        benchLogger.reset();
        std::filesystem::remove_all(benchFolder);
    }
}
BENCHMARK(BM_LogToGeneralFile)->Threads(1)->Threads(8)->UseRealTime();

} // namespace
