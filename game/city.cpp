#include "city.h"

#include "Camera.h"
#include "Input.h"
#include "Scene.h"
#include "cityTile.h"
#include "graphics/Sprite.h"
#include "platform/GLDevice.h"

#include <algorithm>

using namespace Vantor;

namespace Dorn {

namespace {

// The template pictures in the order they are made, one per kind group.
struct TemplatePicture {
    const char* file;
    float rotation;
    int count;
};

constexpr TemplatePicture kTemplatePictures[] = {
    {"blank.png", 0.0f, 1},
    {"roadStraight.png", 0.0f, 1},
    {"roadStraight.png", 90.0f, 1},
    {"roadCorner.png", 0.0f, 1},
    {"roadCorner.png", 180.0f, 1},
    {"roadCorner.png", -90.0f, 1},
    {"roadCorner.png", 90.0f, 1},
    {"road3way.png", 0.0f, 1},
    {"road3way.png", -90.0f, 1},
    {"road3way.png", 90.0f, 1},
    {"road3way.png", 180.0f, 1},
    {"roadIntersection.png", 0.0f, 1},
    {"yellow.png", 0.0f, 9},
    {"purple.png", 0.0f, 6},
    {"green.png", 0.0f, 3},
    {"red.png", 0.0f, 19},
};

// Template index of each road kind 1 to 11. At rotation 0 the pictures join:
// straight left-right, corner left-up, tee left-right-down; +90 degrees turns
// a left opening to the top and a top opening to the right.
constexpr int kRoadTemplate[] = {
    -1, // empty
    1,  // left-right: straight
    2,  // up-down: straight at 90
    4,  // right-down: corner at 180
    5,  // left-down: corner at -90
    6,  // right-up: corner at 90
    3,  // left-up: corner at 0
    8,  // right-up-down: tee at -90
    9,  // left-up-down: tee at 90
    7,  // left-right-down: tee at 0
    10, // left-right-up: tee at 180
    11, // crossing
};

constexpr int kFirstRedTemplate = 30;
constexpr int kBuildingKinds[] = {30, 31, 32, 33, 34, 35, 40, 45, 50, 55, 65, 75, 79, 96, 97};

int TemplateIndex(int kind) {
    if (kind >= KIND_ROAD_LEFT_RIGHT && kind <= KIND_CROSSING) return kRoadTemplate[kind];
    // Plaza, block and park cells each have a template of their own number.
    if (kind >= KIND_PLAZA_FIRST && kind <= KIND_PARK_LAST) return kind;
    for (int i = 0; i < static_cast<int>(std::size(kBuildingKinds)); ++i)
        if (kBuildingKinds[i] == kind) return kFirstRedTemplate + i;
    return -1;
}

} // namespace

city::city(Scene* scene) {
    CreateTemplates();
    gameScene = scene;
    CreateTiles();

    cityPlan plan;
    plan.Generate();
    Build(plan);

    PlaceTiles();
    BuildDrawLists();
}

// The tiles are the scene's; only what the city made for itself goes here.
city::~city() = default;

void city::CreateTemplates() {
    templates.reserve(kTemplateCount);
    const float size = static_cast<float>(kTileSize);
    for (const TemplatePicture& picture : kTemplatePictures)
        for (int i = 0; i < picture.count; ++i) {
            auto sprite = std::make_unique<Sprite>(picture.file, size, size);
            sprite->rotation = picture.rotation;
            templates.push_back(std::move(sprite));
        }
}

void city::CreateTiles() {
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) tiles[x][y] = new cityTile(this);
}

void city::Build(const cityPlan& plan) {
    offsetX = plan.offsetX;
    offsetY = plan.offsetY;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            const cityPlan::Cell& cell = plan.tiles[x][y];
            SetKind(tiles[x][y], cell.kind, cell.levels);
            tiles[x][y]->baseColor = cell.baseColor;
        }
}

void city::PlaceTiles() {
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            cityTile* tile = tiles[x][y];
            tile->position = Vector2(static_cast<float>((x - offsetX) * kTileSize),
                                     static_cast<float>((y - offsetY) * kTileSize));
            if (!tile->scene && gameScene) gameScene->Add(tile);
        }
}

void city::SetKind(cityTile* tile, int kind, int levels) {
    tile->cityMap = this;
    tile->kind = kind;
    tile->levels = levels;
    tile->Refresh();
}

const Sprite* city::Template(int kind) const {
    int index = TemplateIndex(kind);
    return index >= 0 && index < static_cast<int>(templates.size()) ? templates[index].get() : nullptr;
}

int city::WindowStart(int focus) { return std::clamp(focus - kWindowLead, 0, cityPlan::columns - kWindowSize); }

const std::vector<DrawEntry>& city::DrawList(int focusColumn, int focusRow) const {
    static const std::vector<DrawEntry> kNothing;
    if (!cityPlan::Contains(focusColumn, focusRow)) return kNothing;
    return drawLists[WindowStart(focusColumn)][WindowStart(focusRow)];
}

void city::BuildDrawLists() {
    for (int startColumn = 0; startColumn < kWindowStarts; ++startColumn)
        for (int startRow = 0; startRow < kWindowStarts; ++startRow)
            BuildDrawList(startColumn, startRow, drawLists[startColumn][startRow]);
}

// Level by level, and inside a level column by column: all the first slices,
// then all the second ones, so higher slices always cover lower ones.
void city::BuildDrawList(int startColumn, int startRow, std::vector<DrawEntry>& list) const {
    std::vector<cityTile*> rising;
    rising.reserve(kWindowSize * kWindowSize);
    size_t slices = 0;
    for (int x = startColumn; x < startColumn + kWindowSize; ++x)
        for (int y = startRow; y < startRow + kWindowSize; ++y)
            if (tiles[x][y]->levels > 0) {
                rising.push_back(tiles[x][y]);
                slices += static_cast<size_t>(std::min(tiles[x][y]->levels, kMaxLevel));
            }
    list.clear();
    list.reserve(slices);
    for (int level = 1; level <= kMaxLevel && !rising.empty(); ++level) {
        for (cityTile* tile : rising) list.push_back({tile, level});
        // Tiles whose top slice this was drop out, keeping column order.
        std::erase_if(rising, [level](const cityTile* tile) { return tile->levels <= level; });
    }
}

void city::Update() {
    Entity::Update();
    recolour = false;
    struct BeatFlash {
        const char* mask;
        bool city::*beat;
        float level;
    };
    // In this order: a later flash in the same step wins.
    static constexpr BeatFlash kFlashes[] = {
        {"P3", &city::beat0, kFlashMain},   {"P4", &city::beat1, kFlashThrust},
        {"P2", &city::beat1, kFlashThrust}, {"P5", &city::beat2, kFlashGun},
        {"P1", &city::beat2, kFlashGun},
    };
    Input* input = Input::instance;
    if (!input) return;
    for (const BeatFlash& f : kFlashes)
        if (input->IsMaskKeyHeld(f.mask) && this->*f.beat) {
            flash = f.level;
            recolour = true;
        }
}

void city::Render() {
    // The slices start a little further apart and settle in 16 frames (the
    // doubling in single precision, the halving factor in double, as tuned).
    if (static_cast<double>(heightScale) > kSettledHeightScale)
        heightScale = static_cast<float>(static_cast<double>(heightScale * 2.0f) * 0.49751243781094534);

    const Camera* camera = Scene::GetMainCamera();
    const Vector2 eye = camera ? camera->position : Vector2::zero;
    for (const DrawEntry& entry : DrawList(focusX, focusY)) DrawSlice(entry, eye);
}

// A slice k = level * heightScale up is (1 + k) times the tile's size and
// pushed away from the camera by k times the tile's distance from it.
void city::DrawSlice(const DrawEntry& entry, const Vector2& eye) const {
    const cityTile* tile = entry.tile;
    const float k = static_cast<float>(entry.level) * heightScale;
    const Vector2 away = (tile->position - eye) * k;
    tile->DrawQuad(tile->position + away, tile->scale, 1.0f + k);
}

} // namespace Dorn
