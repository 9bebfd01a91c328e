// Invariants of generated city layouts, checked over many seeds.
#include "cityPlan.h"

#include "Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Dorn;
using Vantor::Random;

namespace {

constexpr int kSeeds = 300;
constexpr int kLast = cityPlan::columns - 1;

// Exits of each road kind, as bits: right 1, left 2, up 4, down 8. Written out
// from the kind names, independently of how the generator picks kinds.
int ExitsOf(int kind) {
    switch (kind) {
    case KIND_ROAD_LEFT_RIGHT: return 1 | 2;
    case KIND_ROAD_UP_DOWN: return 4 | 8;
    case KIND_CORNER_RIGHT_DOWN: return 1 | 8;
    case KIND_CORNER_LEFT_DOWN: return 2 | 8;
    case KIND_CORNER_RIGHT_UP: return 1 | 4;
    case KIND_CORNER_LEFT_UP: return 2 | 4;
    case KIND_TEE_RIGHT_UP_DOWN: return 1 | 4 | 8;
    case KIND_TEE_LEFT_UP_DOWN: return 2 | 4 | 8;
    case KIND_TEE_LEFT_RIGHT_DOWN: return 1 | 2 | 8;
    case KIND_TEE_LEFT_RIGHT_UP: return 1 | 2 | 4;
    case KIND_CROSSING: return 15;
    default: return 0;
    }
}

int RoadNeighbours(const cityPlan& plan, int x, int y) {
    return (cityPlan::IsRoad(plan.Kind(x + 1, y)) ? 1 : 0) | (cityPlan::IsRoad(plan.Kind(x - 1, y)) ? 2 : 0) |
           (cityPlan::IsRoad(plan.Kind(x, y - 1)) ? 4 : 0) | (cityPlan::IsRoad(plan.Kind(x, y + 1)) ? 8 : 0);
}

bool IsBorder(int x, int y) { return x == 0 || y == 0 || x == kLast || y == kLast; }

bool IsInnerBuilding(const cityPlan& plan, int x, int y) {
    return cityPlan::Contains(x, y) && !IsBorder(x, y) && plan.Kind(x, y) >= KIND_BUILDING_FIRST;
}

// The height range of each kind that stands up, from the kind table; every
// other kind is flat.
struct HeightRange {
    std::vector<int> kinds;
    int low, high;
};
const HeightRange kHeights[] = {
    {{KIND_PLAZA_CENTRE}, 2, 2},
    {{21, 22, 23, 24, 25, 26}, 1, 1},
    {{30, 31, 32, 33, 34}, 1, 2},
    {{35, 40, 45, 50}, 3, 14},
    {{55, 65, 75}, 10, 29},
    {{79, 96}, 35, 54},
    {{97}, 90, 109},
};

void ExpectLevelsFitKind(int kind, int levels, int x, int y) {
    int low = 0, high = 0;
    for (const HeightRange& range : kHeights)
        for (int k : range.kinds)
            if (k == kind) low = range.low, high = range.high;
    EXPECT_GE(levels, low) << "kind " << kind << " at " << x << "," << y;
    EXPECT_LE(levels, high) << "kind " << kind << " at " << x << "," << y;
}

class CityPlanSeeds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        plans = new std::vector<cityPlan>(kSeeds);
        for (int s = 0; s < kSeeds; ++s) {
            Random::Seed(1000 + s * 7919);
            (*plans)[s].Generate();
        }
    }
    static void TearDownTestSuite() {
        delete plans;
        plans = nullptr;
    }
    static std::vector<cityPlan>* plans;
};

std::vector<cityPlan>* CityPlanSeeds::plans = nullptr;

TEST_F(CityPlanSeeds, BorderIsSingleTallBuildingsWithTheRingRoadInside) {
    for (const cityPlan& plan : *plans) {
        for (int x = 0; x <= kLast; ++x)
            for (int y = 0; y <= kLast; ++y) {
                if (!IsBorder(x, y)) continue;
                int kind = plan.Kind(x, y);
                EXPECT_TRUE(kind == 55 || kind == 65 || kind == 75) << kind << " at " << x << "," << y;
                EXPECT_GE(plan.tiles[x][y].levels, 10);
                EXPECT_LE(plan.tiles[x][y].levels, 29);
            }
        EXPECT_EQ(plan.Kind(1, 1), KIND_CORNER_RIGHT_DOWN);
        EXPECT_EQ(plan.Kind(30, 1), KIND_CORNER_LEFT_DOWN);
        EXPECT_EQ(plan.Kind(1, 30), KIND_CORNER_RIGHT_UP);
        EXPECT_EQ(plan.Kind(30, 30), KIND_CORNER_LEFT_UP);
        for (int i = 1; i <= 30; ++i) {
            EXPECT_TRUE(cityPlan::IsRoad(plan.Kind(i, 1)));
            EXPECT_TRUE(cityPlan::IsRoad(plan.Kind(i, 30)));
            EXPECT_TRUE(cityPlan::IsRoad(plan.Kind(1, i)));
            EXPECT_TRUE(cityPlan::IsRoad(plan.Kind(30, i)));
            // The ring's outer side never opens: nothing outside it is a road.
            EXPECT_EQ(ExitsOf(plan.Kind(i, 1)) & 4, 0);
            EXPECT_EQ(ExitsOf(plan.Kind(i, 30)) & 8, 0);
            EXPECT_EQ(ExitsOf(plan.Kind(1, i)) & 2, 0);
            EXPECT_EQ(ExitsOf(plan.Kind(30, i)) & 1, 0);
        }
    }
}

TEST_F(CityPlanSeeds, EveryRoadJoinsExactlyItsRoadNeighbours) {
    for (const cityPlan& plan : *plans)
        for (int x = 1; x < kLast; ++x)
            for (int y = 1; y < kLast; ++y) {
                int kind = plan.Kind(x, y);
                if (!cityPlan::IsRoad(kind)) continue;
                EXPECT_EQ(ExitsOf(kind), RoadNeighbours(plan, x, y)) << "kind " << kind << " at " << x << "," << y;
            }
}

TEST_F(CityPlanSeeds, NoTileIsLeftEmptyOrUnassigned) {
    for (const cityPlan& plan : *plans)
        for (int x = 0; x <= kLast; ++x)
            for (int y = 0; y <= kLast; ++y) EXPECT_TRUE(cityPlan::IsAssigned(plan.Kind(x, y))) << x << "," << y;
}

TEST_F(CityPlanSeeds, WorldOriginIsTheParkCentre) {
    for (const cityPlan& plan : *plans) {
        ASSERT_TRUE(cityPlan::IsPark(plan.Kind(plan.offsetX, plan.offsetY)));
        // The park's extent: 10 to 13 columns, 4 or 5 rows, the origin at width/2, height/2.
        int x0 = plan.offsetX, x1 = plan.offsetX, y0 = plan.offsetY, y1 = plan.offsetY;
        while (cityPlan::IsPark(plan.Kind(x0 - 1, plan.offsetY))) --x0;
        while (cityPlan::IsPark(plan.Kind(x1 + 1, plan.offsetY))) ++x1;
        while (cityPlan::IsPark(plan.Kind(plan.offsetX, y0 - 1))) --y0;
        while (cityPlan::IsPark(plan.Kind(plan.offsetX, y1 + 1))) ++y1;
        int width = x1 - x0 + 1, height = y1 - y0 + 1;
        EXPECT_GE(width, 10);
        EXPECT_LE(width, 13);
        EXPECT_GE(height, 4);
        EXPECT_LE(height, 5);
        EXPECT_EQ(plan.offsetX, x0 + width / 2);
        EXPECT_EQ(plan.offsetY, y0 + height / 2);
        EXPECT_EQ(plan.CountKind(KIND_PARK_FIRST) + plan.CountKind(KIND_PARK_SECOND) + plan.CountKind(KIND_PARK_LAST),
                  width * height);
    }
}

// The land left between the roads (now built on) holds no free area above the
// cut-off: measured across the buildings from each building tile to the first
// tile that is not an inner building, as the subdivision measured empty land.
TEST_F(CityPlanSeeds, NoBuiltUpAreaMeasuresAboveTheCutOff) {
    for (const cityPlan& plan : *plans)
        for (int x = 1; x < kLast; ++x)
            for (int y = 1; y < kLast; ++y) {
                if (!IsInnerBuilding(plan, x, y)) continue;
                int left = x - 1, right = x + 1, top = y - 1, bottom = y + 1;
                while (IsInnerBuilding(plan, left, y)) --left;
                while (IsInnerBuilding(plan, right, y)) ++right;
                while (IsInnerBuilding(plan, x, top)) --top;
                while (IsInnerBuilding(plan, x, bottom)) ++bottom;
                EXPECT_LE((bottom - top) * (right - left), cityPlan::kLargestFreeMeasure) << x << "," << y;
            }
}

TEST_F(CityPlanSeeds, EveryCityHasNineCrossingsForTheBases) {
    int restarted = 0;
    for (const cityPlan& plan : *plans) {
        EXPECT_GE(plan.CountKind(KIND_CROSSING), cityPlan::kMinimumCrossings);
        if (plan.restarts > 0) ++restarted;
    }
    // The seeds cover the restart path too.
    EXPECT_GT(restarted, 0);
}

TEST_F(CityPlanSeeds, OnePlazaAndOneBlockWithTheirHeights) {
    for (const cityPlan& plan : *plans) {
        for (int kind = KIND_PLAZA_FIRST; kind <= KIND_BLOCK_LAST; ++kind) EXPECT_EQ(plan.CountKind(kind), 1) << kind;
        for (int x = 0; x <= kLast; ++x)
            for (int y = 0; y <= kLast; ++y) ExpectLevelsFitKind(plan.Kind(x, y), plan.tiles[x][y].levels, x, y);
    }
}

TEST_F(CityPlanSeeds, OnlyBuildingsAreColoured) {
    for (const cityPlan& plan : *plans)
        for (int x = 0; x <= kLast; ++x)
            for (int y = 0; y <= kLast; ++y)
                if (plan.Kind(x, y) < KIND_BUILDING_FIRST) {
                    EXPECT_EQ(plan.tiles[x][y].baseColor, Vantor::Color::white);
                }
}

// Generated cities rarely fall short of the crossings the bases need, so the
// rule is shown with a demand that most cities miss: the generator keeps
// going, the sequence continuing, until a city meets it.
TEST(CityPlan, ACityShortOfCrossingsIsGeneratedAgain) {
    const int demanding = 21;
    int regenerated = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        Random::Seed(seed);
        cityPlan plain;
        plain.Generate();
        Random::Seed(seed);
        cityPlan plan;
        plan.Generate(demanding);
        EXPECT_GE(plan.CountKind(KIND_CROSSING), demanding);
        if (plain.CountKind(KIND_CROSSING) < demanding) {
            EXPECT_GT(plan.restarts, plain.restarts);
            ++regenerated;
        }
    }
    EXPECT_GT(regenerated, 5);
}

TEST(CityPlan, SameSeedSameCityOtherSeedOtherCity) {
    auto kinds = [](uint32_t seed) {
        Random::Seed(seed);
        cityPlan plan;
        plan.Generate();
        std::vector<int> all;
        for (const auto& column : plan.tiles)
            for (const cityPlan::Cell& cell : column) all.push_back(cell.kind * 1000 + cell.levels);
        return all;
    };
    EXPECT_EQ(kinds(42), kinds(42));
    EXPECT_NE(kinds(42), kinds(43));
}

// The sequence is consumed in a fixed order: the border first, each tile's
// colour (blue, green, red), then its height, then its kind; then the plaza.
TEST(CityPlan, BorderThenPlazaTakeTheFirstDraws) {
    int checked = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random::Seed(seed);
        float blue = Random::Percent(), green = Random::Percent(), red = Random::Percent();
        int height = Random::Next() % 20 + 10;
        const int borderTiles = 2 * 32 + 2 * 30;
        for (int i = 4; i < borderTiles * 5; ++i) Random::Next();
        int a = Random::Next() % 19;
        int b = Random::Next() % 19;

        Random::Seed(seed);
        cityPlan plan;
        plan.Generate();
        if (plan.restarts > 0) continue;
        ++checked;
        EXPECT_EQ(plan.tiles[0][0].baseColor, Vantor::Color(red, green, blue, 1.0f));
        EXPECT_EQ(plan.tiles[0][0].levels, height);
        EXPECT_EQ(plan.Kind(a + 5, b + 5), KIND_PLAZA_FIRST);
        EXPECT_EQ(plan.Kind(a + 6, b + 6), KIND_PLAZA_CENTRE);
    }
    EXPECT_GT(checked, 10);
}

} // namespace
