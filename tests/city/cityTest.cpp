// The city as the game scene sees it: tiles in the scene, pictures and tags
// by kind, draw lists, beat flashes, tile colours and drawing (headless).
#include "city.h"
#include "cityTile.h"

#include "Input.h"
#include "Random.h"
#include "RectangleCollider.h"
#include "Scene.h"
#include "TestGame.h"
#include "assets/Assets.h"
#include "assets/TextureAsset.h"
#include "graphics/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

using namespace Dorn;
using namespace Vantor;

namespace {

// Tiles per side; tiles are indexed [x][y] with both in 0..31.
constexpr int kGrid = 32;

struct KindLook {
    std::string picture;
    float rotation;
};

// The picture and rotation that show each kind's exits (the pictures join, at
// rotation 0: straight left-right, corner left-up, tee left-right-down).
KindLook ExpectedLook(int kind) {
    // Roads are kinds 1 to 11, and each rotation turns a base picture to show that kind's exits.
    // For example, kind 3 uses the corner picture turned 180 degrees, so its exits are the
    // opposite of left-up.
    switch (kind) {
    case 1: return {"roadStraight.png", 0};
    case 2: return {"roadStraight.png", 90};
    case 3: return {"roadCorner.png", 180};
    case 4: return {"roadCorner.png", -90};
    case 5: return {"roadCorner.png", 90};
    case 6: return {"roadCorner.png", 0};
    case 7: return {"road3way.png", -90};
    case 8: return {"road3way.png", 90};
    case 9: return {"road3way.png", 0};
    case 10: return {"road3way.png", 180};
    case 11: return {"roadIntersection.png", 0};
    default: break;
    }
    if (kind >= 12 && kind <= 20) return {"yellow.png", 0};
    if (kind >= 21 && kind <= 26) return {"purple.png", 0};
    if (kind >= 27 && kind <= 29) return {"green.png", 0};
    // Kinds above 29, and any kind not matched above, fall through to red.
    return {"red.png", 0};
}

// Kind 16 is the only bldg kind in 12 to 20. Kinds 27 to 29 and the other non-road kinds carry no
// tag.
std::string ExpectedTag(int kind) {
    if (kind >= 1 && kind <= 11) return "road";
    if (kind == 16 || (kind >= 21 && kind <= 26) || kind >= 30) return "bldg";
    return "";
}

// Texture names are matched by their tail, so a content path in front of the stored filename does
// not matter.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Returns null once the texture has been unloaded, which the teardown test relies on.
TextureAsset* LoadedTexture(const std::string& name) {
    for (Asset* asset : Assets::instance->assets)
        if (asset->type == ASSET_TEXTURE && EndsWith(asset->filename, name)) return static_cast<TextureAsset*>(asset);
    return nullptr;
}

// A headless game with an ordinary scene for the tiles, and a city in it.
class CityTest : public ::testing::Test {
protected:
    // The game and Random share this seed, so a test can rebuild the same plan by reseeding.
    static constexpr uint32_t kSeed = 2024;

    TestGame game{false, kSeed};
    std::unique_ptr<Scene> scene;
    std::unique_ptr<city> cityMap;

    void SetUp() override {
        Assets::instance->SetContentPath("../Content/");
        // Seeding just before the city is built makes its layout the plan that Generate gives for
        // kSeed.
        Random::Seed(kSeed);
        scene = std::make_unique<Scene>();
        cityMap = std::make_unique<city>(scene.get());
    }

    // The city goes first, then the scene; the tiles belong to the scene, while the templates
    // belong to the city.
    void TearDown() override {
        cityMap.reset();
        scene.reset();
    }

    // Maps each tile back to its column and row, for reading draw entries as grid cells.
    std::map<const cityTile*, std::pair<int, int>> GridPositions() const {
        std::map<const cityTile*, std::pair<int, int>> where;
        for (int x = 0; x < kGrid; ++x)
            for (int y = 0; y < kGrid; ++y) where[cityMap->tiles[x][y]] = {x, y};
        return where;
    }

    // Tiles read the city's flash in Update, so it is set before the loop.
    void UpdateTiles(float flash) {
        cityMap->flash = flash;
        for (int x = 0; x < kGrid; ++x)
            for (int y = 0; y < kGrid; ++y) cityMap->tiles[x][y]->Update();
    }
};

TEST_F(CityTest, TilesJoinTheSceneColumnByColumnAroundTheOrigin) {
    // All 1024 tiles are queued on the scene. The index x*32+y shows they are added column by
    // column.
    ASSERT_EQ(scene->toAdd.size(), static_cast<size_t>(kGrid * kGrid));
    for (int x = 0; x < kGrid; ++x)
        for (int y = 0; y < kGrid; ++y) {
            const cityTile* tile = cityMap->tiles[x][y];
            EXPECT_EQ(scene->toAdd[x * kGrid + y], tile);
            EXPECT_EQ(tile->scene, scene.get());
            EXPECT_EQ(tile->position, Vector2((x - cityMap->offsetX) * 128.0f, (y - cityMap->offsetY) * 128.0f));
            // Every point of the tile maps back to it by the tile-of-a-point rule.
            for (float inside : {-64.0f, 0.0f, 63.5f}) {
                Vector2 p = tile->position + Vector2(inside, inside);
                // Example: with offsetX 16, tile 17 sits at x 128. Its corner 64 gives 16 +
                // 128/128 = 17. Its far point 191.5 gives 16 + 255.5/128 = 17.996, which floors to
                // 17. The 63.5 case stays short of the next tile's edge.
                EXPECT_EQ(static_cast<int>(std::floor(cityMap->offsetX + (p.x + 64.0f) / 128.0f)), x);
                EXPECT_EQ(static_cast<int>(std::floor(cityMap->offsetY + (p.y + 64.0f) / 128.0f)), y);
            }
            EXPECT_NE(tile->rectCollider, nullptr);
            // The generic collider must be the rectangle collider itself.
            EXPECT_EQ(tile->collider, static_cast<Collider*>(tile->rectCollider));
        }
    const cityTile* origin = cityMap->tiles[cityMap->offsetX][cityMap->offsetY];
    EXPECT_EQ(origin->position, Vector2(0, 0));
    EXPECT_TRUE(cityPlan::IsPark(origin->kind));
}

TEST_F(CityTest, TilesAreTheGeneratedPlanOfTheSameSeed) {
    Random::Seed(kSeed);
    cityPlan plan;
    // The city must use the plan from the same seed unchanged, offsets included.
    plan.Generate();
    EXPECT_EQ(cityMap->offsetX, plan.offsetX);
    EXPECT_EQ(cityMap->offsetY, plan.offsetY);
    for (int x = 0; x < kGrid; ++x)
        for (int y = 0; y < kGrid; ++y) {
            const cityTile* tile = cityMap->tiles[x][y];
            EXPECT_EQ(tile->kind, plan.tiles[x][y].kind);
            EXPECT_EQ(tile->levels, plan.tiles[x][y].levels);
            EXPECT_EQ(tile->baseColor, plan.tiles[x][y].baseColor);
            EXPECT_EQ(tile->cityMap, cityMap.get());
        }
}

TEST_F(CityTest, EachTileShowsItsOwnCopyOfItsKindsPictureWithItsTag) {
    for (int x = 0; x < kGrid; ++x)
        for (int y = 0; y < kGrid; ++y) {
            const cityTile* tile = cityMap->tiles[x][y];
            SCOPED_TRACE(testing::Message() << "kind " << tile->kind << " at " << x << "," << y);
            const Sprite* sprite = tile->GetSprite();
            ASSERT_NE(sprite, nullptr);
            // Each tile holds its own sprite, a separate object from the city's template for its
            // kind.
            EXPECT_NE(sprite, cityMap->Template(tile->kind));
            EXPECT_EQ(sprite->width, 128.0f);
            EXPECT_EQ(sprite->height, 128.0f);
            KindLook look = ExpectedLook(tile->kind);
            EXPECT_EQ(sprite->rotation, look.rotation);
            ASSERT_NE(sprite->texture, nullptr) << "content missing: " << look.picture;
            EXPECT_TRUE(EndsWith(sprite->texture->filename, look.picture)) << sprite->texture->filename;

            std::string tag = ExpectedTag(tile->kind);
            // A tile carries at most one tag.
            EXPECT_EQ(tile->tags.size(), tag.empty() ? 0u : 1u);
            if (!tag.empty()) {
                EXPECT_TRUE(tile->HasTag(tag));
            }
            bool raised = tile->levels > 0;
            // Only bldg tiles have levels; roads and untagged kinds are flat.
            EXPECT_EQ(raised, tag == "bldg");
        }
}

// The templates belong to the city; each tile's picture holds its own texture
// reference. Game after game, nothing stays loaded once city and scene are gone.
TEST_F(CityTest, TemplatesGoWithTheCityAndTexturesWithTheLastTile) {
    TextureAsset* straight = LoadedTexture("roadStraight.png");
    ASSERT_NE(straight, nullptr);
    int straightTiles = 0;
    for (int x = 0; x < kGrid; ++x)
        for (int y = 0; y < kGrid; ++y)
            if (cityMap->tiles[x][y]->kind == 1 || cityMap->tiles[x][y]->kind == 2) ++straightTiles;
    const int templatesOfStraight = 2;
    // Each of the two straight-road templates holds one reference to the texture, and each
    // straight tile's copy holds one more.
    EXPECT_EQ(straight->refCount, templatesOfStraight + straightTiles);

    // Dropping the city releases only the template references; the tiles, still in the scene, keep
    // theirs.
    cityMap.reset();
    EXPECT_EQ(straight->refCount, straightTiles);
    // Ending the scene drops the last references, so the asset list must be empty.
    scene.reset();
    EXPECT_EQ(LoadedTexture("roadStraight.png"), nullptr);
    EXPECT_TRUE(Assets::instance->assets.empty());

    for (int gameNumber = 0; gameNumber < 3; ++gameNumber) {
        scene = std::make_unique<Scene>();
        cityMap = std::make_unique<city>(scene.get());
        // ResolveEntityChanges moves the queued tiles into entities; End must then remove them and
        // release every texture.
        scene->ResolveEntityChanges();
        EXPECT_EQ(scene->entities.size(), static_cast<size_t>(kGrid * kGrid));
        cityMap.reset();
        scene->End();
        EXPECT_TRUE(scene->entities.empty());
        EXPECT_TRUE(Assets::instance->assets.empty()) << "game " << gameNumber;
    }
}

// A window's list holds every raised tile of the window once per slice and
// nothing else, ordered by level, then column, then row.
TEST_F(CityTest, DrawListsAreClampedAtTheEdgesAndRiseLevelByLevel) {
    // An 8-wide window starts at focus minus 3, clamped to 0..24. So 4 gives 1, 16 gives 13, 3 or
    // less gives 0, and 28 or more gives 24.
    auto where = GridPositions();
    const struct {
        int focus;
        int first;
    } cases[] = {{0, 0}, {3, 0}, {4, 1}, {1, 0}, {28, 24}, {31, 24}, {27, 24}, {16, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "focus " << c.focus);
        EXPECT_EQ(city::WindowStart(c.focus), c.first);
        const std::vector<DrawEntry>& list = cityMap->DrawList(c.focus, c.focus);
        std::map<const cityTile*, int> slicesSeen;
        // Levels start at 1, so this start lies below every entry. The strict comparison then
        // checks order by level, then column, then row, with no repeats.
        std::tuple<int, int, int> previous{0, -1, -1};
        for (const DrawEntry& entry : list) {
            auto [x, y] = where.at(entry.tile);
            ASSERT_GE(x, c.first);
            ASSERT_LE(x, c.first + 7);
            ASSERT_GE(y, c.first);
            ASSERT_LE(y, c.first + 7);
            ASSERT_GE(entry.level, 1);
            ASSERT_LE(entry.level, entry.tile->levels);
            std::tuple<int, int, int> order{entry.level, x, y};
            ASSERT_LT(previous, order);
            previous = order;
            ++slicesSeen[entry.tile];
        }
        // Each raised tile must appear once per level, so the list length is the sum of the levels
        // of the 64 window tiles.
        size_t expected = 0;
        for (int x = c.first; x < c.first + 8; ++x)
            for (int y = c.first; y < c.first + 8; ++y) {
                const cityTile* tile = cityMap->tiles[x][y];
                expected += static_cast<size_t>(tile->levels);
                if (tile->levels > 0) {
                    EXPECT_EQ(slicesSeen[tile], tile->levels);
                }
            }
        EXPECT_EQ(list.size(), expected);
    }
    // Columns and rows clamp each on their own: the left edge with the bottom edge.
    auto same = [](const std::vector<DrawEntry>& a, const std::vector<DrawEntry>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const DrawEntry& p, const DrawEntry& q) {
            return p.tile == q.tile && p.level == q.level;
        });
    };
    // Focus (0,31) and focus (3,28) both clamp to the window at column 0, row 24. Focus (0,0)
    // keeps column 0 but changes the rows.
    EXPECT_TRUE(same(cityMap->DrawList(0, 31), cityMap->DrawList(3, 28)));
    EXPECT_FALSE(same(cityMap->DrawList(0, 31), cityMap->DrawList(0, 0)));
}

TEST_F(CityTest, AFocusOutsideTheGridDrawsNothing) {
    // A focus outside 0..31 on either axis gives an empty list, and Render with such a focus sends
    // no vertices.
    for (auto [fx, fy] : {std::pair{-1, 4}, {32, 4}, {4, -1}, {4, 32}}) EXPECT_TRUE(cityMap->DrawList(fx, fy).empty());
    HeadlessGLDevice* gl = game.headless();
    ASSERT_NE(gl, nullptr);
    cityMap->focusX = 40;
    gl->ClearRecord();
    cityMap->Render();
    EXPECT_EQ(gl->Count(HeadlessGLDevice::VERTEX), 0);
}

TEST_F(CityTest, SlicesAreDrawnInListOrderGrowingWithTheirLevel) {
    HeadlessGLDevice* gl = game.headless();
    ASSERT_NE(gl, nullptr);
    // With flash 1, each tile's colour is its base scaled as in the colour test.
    UpdateTiles(1.0f);
    cityMap->focusX = cityMap->offsetX;
    cityMap->focusY = cityMap->offsetY;
    const std::vector<DrawEntry>& list = cityMap->DrawList(cityMap->focusX, cityMap->focusY);
    ASSERT_FALSE(list.empty());

    gl->recordVertices = true;
    gl->ClearRecord();
    cityMap->Render();
    // Each entry is drawn as one four-vertex quad inside its own push and pop pair.
    ASSERT_EQ(gl->vertices.size(), 4 * list.size());
    EXPECT_EQ(gl->Count(HeadlessGLDevice::PUSH_MATRIX), static_cast<int>(list.size()));
    EXPECT_EQ(gl->Count(HeadlessGLDevice::POP_MATRIX), static_cast<int>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawEntry& entry = list[i];
        const HeadlessGLDevice::Vertex2& topLeft = gl->vertices[4 * i];
        const HeadlessGLDevice::Vertex2& bottomRight = gl->vertices[4 * i + 2];
        // A slice is scaled by 1 + level*heightScale. For example, level 2 at a scale of 0.09 is
        // 128*1.18 = 151.04 across. Quads are centred, so the x edges sum to 0.
        float size = 128.0f * (1.0f + entry.level * cityMap->heightScale);
        ASSERT_FLOAT_EQ(bottomRight.x - topLeft.x, size) << "entry " << i;
        ASSERT_FLOAT_EQ(bottomRight.y - topLeft.y, size) << "entry " << i;
        ASSERT_FLOAT_EQ(topLeft.x + bottomRight.x, 0.0f);
        const Color& c = entry.tile->color;
        ASSERT_FLOAT_EQ(topLeft.r, c.r);
        ASSERT_FLOAT_EQ(topLeft.b, c.b);
        ASSERT_EQ(topLeft.texture, entry.tile->GetSprite()->texture->texID);
    }
}

TEST_F(CityTest, SliceSpacingSettlesInSixteenFrames) {
    // heightScale starts at 0.095 and shrinks with each Render, even when nothing is drawn. It
    // first reaches 0.088 on the 16th frame, at about 0.08771, then stays exactly fixed.
    cityMap->focusX = -5; // nothing to draw; the spacing settles all the same
    EXPECT_FLOAT_EQ(cityMap->heightScale, 0.095f);
    for (int frame = 1; frame <= 15; ++frame) cityMap->Render();
    EXPECT_GT(static_cast<double>(cityMap->heightScale), 0.088);
    cityMap->Render();
    EXPECT_LE(static_cast<double>(cityMap->heightScale), 0.088);
    EXPECT_NEAR(cityMap->heightScale, 0.08771, 0.00001);
    float settled = cityMap->heightScale;
    for (int frame = 0; frame < 10; ++frame) cityMap->Render();
    EXPECT_EQ(cityMap->heightScale, settled);
}

TEST_F(CityTest, HeldPadsFlashOnTheirBeatsAndTheLaterPadWins) {
    const int keys[] = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5};
    // Keys 1 to 5 become pads P1 to P5; each character of held names a key from '1'.
    for (int i = 0; i < 5; ++i) Input::instance->DefineMaskKey(keys[i], "P" + std::to_string(i + 1));
    const float unchanged = 0.5f;
    const struct {
        const char* held; // pads held, by number
        bool beat0, beat1, beat2;
        float flash;
    } cases[] = {
        {"", true, true, true, unchanged},   {"3", true, false, false, 1.3f},  {"3", false, true, true, unchanged},
        {"4", false, true, false, 1.25f},    {"2", false, true, false, 1.25f}, {"4", true, false, true, unchanged},
        {"5", false, false, true, 1.2f},     {"1", false, false, true, 1.2f},  {"1", true, true, false, unchanged},
        {"31", true, false, true, 1.2f},     {"34", true, true, false, 1.25f}, {"3", true, true, true, 1.3f},
        {"12345", true, true, true, 1.2f},   {"35", true, false, false, 1.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pads '" << c.held << "' beats " << c.beat0 << c.beat1 << c.beat2);
        for (int key : keys) Input::instance->current[key] = false;
        for (const char* pad = c.held; *pad; ++pad) Input::instance->current[keys[*pad - '1']] = true;
        cityMap->flash = unchanged;
        cityMap->recolour = true;
        cityMap->beat0 = c.beat0;
        cityMap->beat1 = c.beat1;
        cityMap->beat2 = c.beat2;
        cityMap->Update();
        EXPECT_FLOAT_EQ(cityMap->flash, c.flash);
        // recolour is preset true, so Update must clear it whenever no held pad fires on its beat.
        EXPECT_EQ(cityMap->recolour, c.flash != unchanged);
    }
}

TEST_F(CityTest, TileColourIsItsBaseColourScaledToTheFlash) {
    cityTile* tile = cityMap->tiles[0][0];
    // Channels are scaled so the largest reaches the flash, and alpha is untouched. Base 0.8 is
    // largest, so flash 1 gives 0.25, 0.5 and 1.0, and flash 1.3 gives 0.325, 0.65 and 1.3.
    tile->baseColor = Color(0.2f, 0.4f, 0.8f, 0.5f);
    const struct {
        float flash;
        Color expected;
    } cases[] = {
        {0.0f, Color(0, 0, 0, 0.5f)},
        {1.0f, Color(0.25f, 0.5f, 1.0f, 0.5f)},
        {1.3f, Color(0.325f, 0.65f, 1.3f, 0.5f)},
    };
    for (const auto& c : cases) {
        cityMap->flash = c.flash;
        tile->Update();
        EXPECT_FLOAT_EQ(tile->color.r, c.expected.r);
        EXPECT_FLOAT_EQ(tile->color.g, c.expected.g);
        EXPECT_FLOAT_EQ(tile->color.b, c.expected.b);
        EXPECT_FLOAT_EQ(tile->color.a, c.expected.a);
    }
    // An all-black base stays black, alpha included.
    tile->baseColor = Color(0, 0, 0, 1);
    tile->Update();
    EXPECT_EQ(tile->color, Color(0, 0, 0, 1));
}

// A recolour step turns the channels one way or the other on a coin toss;
// the step's colour is still made from the channels before the turn.
TEST_F(CityTest, RecolourRotatesTheChannelsOfTheBaseColour) {
    // The plan puts a border building at (0,0) and the ring road's corner at (1,1).
    cityTile* building = cityMap->tiles[0][0];
    cityTile* road = cityMap->tiles[1][1];
    cityMap->recolour = true;
    cityMap->flash = 1.0f;
    int turnedEachWay[2] = {0, 0};
    for (uint32_t i = 1; i <= 20; ++i) {
        const uint32_t seed = i * 2654435761u;
        Random::Seed(seed);
        bool firstWay = Random::Percent() <= 0.5f;
        // Reseeding repeats the coin toss that Update makes, so the expected turn is known before
        // the call.
        Random::Seed(seed);
        building->baseColor = Color(0.2f, 0.4f, 0.8f, 1.0f);
        building->Update();
        // The colour is still built from the channels before the turn: blue, the largest, reaches
        // 1.0 and red 0.25.
        EXPECT_FLOAT_EQ(building->color.b, 1.0f);
        EXPECT_FLOAT_EQ(building->color.r, 0.25f);
        // One way each channel takes the next one's value, so (0.2,0.4,0.8) becomes (0.4,0.8,0.2);
        // the other way gives (0.8,0.2,0.4).
        Color expected = firstWay ? Color(0.4f, 0.8f, 0.2f, 1.0f) : Color(0.8f, 0.2f, 0.4f, 1.0f);
        EXPECT_EQ(building->baseColor, expected) << "seed " << seed;
        ++turnedEachWay[firstWay ? 0 : 1];
    }
    // Twenty seeds must show both turns.
    EXPECT_GT(turnedEachWay[0], 0);
    EXPECT_GT(turnedEachWay[1], 0);

    // Roads stay white; recolouring never turns their channels.
    ASSERT_EQ(road->baseColor, Color::white);
    road->Update();
    EXPECT_EQ(road->baseColor, Color::white);
}

TEST_F(CityTest, ATileDrawsOneQuadOfItsPictureInItsColour) {
    HeadlessGLDevice* gl = game.headless();
    ASSERT_NE(gl, nullptr);
    cityTile* tile = cityMap->tiles[1][1];
    // On the road's white base, flash 0.75 gives 0.75 in every channel, checked here on green.
    cityMap->flash = 0.75f;
    tile->Update();
    gl->recordVertices = true;
    gl->ClearRecord();
    tile->Render();
    ASSERT_EQ(gl->vertices.size(), 4u);
    // The 128-unit quad is centred on the tile, spanning -64 to 64, and one rotate applies the
    // sprite's rotation.
    EXPECT_FLOAT_EQ(gl->vertices[0].x, -64.0f);
    EXPECT_FLOAT_EQ(gl->vertices[2].y, 64.0f);
    EXPECT_FLOAT_EQ(gl->vertices[0].g, 0.75f);
    EXPECT_EQ(gl->vertices[0].texture, tile->GetSprite()->texture->texID);
    EXPECT_EQ(gl->Count(HeadlessGLDevice::PUSH_MATRIX), 1);
    EXPECT_EQ(gl->Count(HeadlessGLDevice::ROTATE), 1);
}

} // namespace
