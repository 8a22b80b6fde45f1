// Flush of the settings file: encrypt, write the durable file and commit the preference
// store. Reports the median and the 99th percentile of single flushes.

#include "OzaUtils/Interface/Data/SaveDataManager.h"
#include "OzaUtils/Interface/Data/SettingsEnvironment.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

// Times one volume change on the settings manager per iteration and keeps every duration, since a
// median and a percentile need the single samples. The environment supplies fixed names and values
// and ignores sound volumes. The temporary root is set before the manager is built and removed
// after the manager and the preference store are closed.
class BenchEnvironment : public OzaUtils::Interface::Data::SettingsEnvironment {
public:
    std::string SaveFileFolderName() const override { return "Caiet"; }
    std::string SettingsFileName() const override { return "Settings"; }
    OzaUtils::Common::ScreenResolution CurrentScreenResolution() const override { return {1920, 1080}; }
    std::vector<std::string> QualityLevelNames() const override { return {"Low", "High"}; }
    int CurrentQualityLevel() const override { return 1; }
    void SetSoundLayerVolume(std::string_view, float) override {}
};

void BM_SettingsFlush(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "caiet-bench-XXXXXX").string();
    // mkdtemp replaces the X letters in place, so from here on pattern holds the real folder's
    // name.
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Log::setStderrEnabled(false);
    engine::Paths::setRootOverride(pattern);
    std::vector<double> micros;
    {
        // The inner scope destroys the manager before the store is closed and its folder deleted.
        OzaUtils::Interface::Data::SaveDataManager settings(std::make_shared<BenchEnvironment>());
        int i = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            // The value steps through 0.01 to 0.99 and then 0, so it differs from the previous one
            // on every pass.
            settings.setSfxVolume(static_cast<float>(++i % 100) / 100.0f);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    engine::PreferenceStore::closeInstance();
    engine::Paths::setRootOverride({});
    std::filesystem::remove_all(pattern);
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    // With 400 sorted samples this reads index 396, and the median above reads index 200.
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
BENCHMARK(BM_SettingsFlush)->Iterations(400)->Unit(benchmark::kMillisecond);

} // namespace
