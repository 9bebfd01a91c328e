// The main scene's start-up hitch: generating a city, making its tiles and
// pictures and precomputing its draw lists, once per game. Each iteration
// builds the city of another seed; besides Google Benchmark's mean, the
// counters give the median and the slowest build over those seeds in
// milliseconds, and the size of the draw lists (slices per camera tile).
//
// Run from the build's bin folder so that "../Content/" finds the pictures
// (their loading is part of the hitch); without them the sprites simply have
// no texture and the counter `textures` is 0.
#include "Game.h"
#include "Random.h"
#include "Scene.h"
#include "assets/Assets.h"
#include "city.h"
#include "cityPlan.h"
#include "graphics/Sprite.h"
#include "platform/ScriptedPlatform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace Dorn;
using namespace Vantor;

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A headless game for the asset store and the graphics layer.
Game& HeadlessGame() {
    static Game game("bench", std::make_unique<ScriptedPlatform>());
    return game;
}

void BM_CityStartUp(benchmark::State& state) {
    Game& game = HeadlessGame();
    game.assets.SetContentPath("../Content/");
    std::vector<double> buildMs, largestList, medianList;
    bool textures = false;
    uint32_t seed = 1;
    for (auto _ : state) {
        Random::Seed(seed++);
        auto scene = std::make_unique<Scene>();
        Clock::time_point start = Clock::now();
        auto built = std::make_unique<city>(scene.get());
        buildMs.push_back(Milliseconds(Clock::now() - start));

        state.PauseTiming();
        std::vector<double> sizes;
        for (int x = 0; x < built->columns; ++x)
            for (int y = 0; y < built->rows; ++y) sizes.push_back(static_cast<double>(built->DrawList(x, y).size()));
        largestList.push_back(*std::max_element(sizes.begin(), sizes.end()));
        medianList.push_back(Median(sizes));
        textures = built->Template(KIND_CROSSING)->texture != nullptr;
        built.reset();
        scene.reset(); // frees the tiles, and with the last of them the textures
        state.ResumeTiming();
    }
    state.counters["median_ms"] = Median(buildMs);
    state.counters["slowest_ms"] = *std::max_element(buildMs.begin(), buildMs.end());
    state.counters["median_list"] = Median(medianList);
    state.counters["median_largest_list"] = Median(largestList);
    state.counters["largest_list"] = *std::max_element(largestList.begin(), largestList.end());
    state.counters["textures"] = textures ? 1 : 0;
}
BENCHMARK(BM_CityStartUp)->Iterations(300)->Unit(benchmark::kMillisecond);

// The generator alone, without tiles, pictures or draw lists.
void BM_CityPlan(benchmark::State& state) {
    std::vector<double> planMs, restarts;
    uint32_t seed = 1;
    for (auto _ : state) {
        Random::Seed(seed++);
        cityPlan plan;
        Clock::time_point start = Clock::now();
        plan.Generate();
        planMs.push_back(Milliseconds(Clock::now() - start));
        restarts.push_back(plan.restarts);
        benchmark::DoNotOptimize(plan.tiles);
    }
    state.counters["median_ms"] = Median(planMs);
    state.counters["slowest_ms"] = *std::max_element(planMs.begin(), planMs.end());
    state.counters["most_restarts"] = *std::max_element(restarts.begin(), restarts.end());
    state.counters["restarted_share"] =
        static_cast<double>(std::count_if(restarts.begin(), restarts.end(), [](double r) { return r > 0; })) /
        static_cast<double>(restarts.size());
}
BENCHMARK(BM_CityPlan)->Iterations(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
