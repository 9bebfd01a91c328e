#pragma once

#include "DrawEntry.h"
#include "Entity.h"
#include "cityPlan.h"

#include <memory>
#include <vector>

namespace Vantor {
class Scene;
class Sprite;
} // namespace Vantor

namespace Dorn {

class cityTile;

// The playing field: 32 x 32 tiles of 128 pixels, generated anew for every
// game. The tiles are entities of the game scene and draw the ground; the
// city itself is not in the scene: the scene calls its Update once per step
// and its Render once per frame, which draws every building near the camera
// again as a stack of growing slices so that the buildings seem to rise.
//
// Tile (x, y) has its centre at ((x - offsetX) * 128, (y - offsetY) * 128):
// the park tile (offsetX, offsetY) is the world origin.
//
// Ownership: the city owns its 49 template sprites and its draw lists and
// frees them when it is deleted (each tile's graphic is a copy with its own
// texture reference, so the tiles do not depend on the templates). The tiles
// belong to the scene; the city keeps plain links to them, so it must be
// deleted, or at least no longer updated or drawn, once the scene has ended.
class city : public Vantor::Entity {
public:
    static constexpr int kTileSize = 128;
    static constexpr int kTemplateCount = 49;
    // Draw lists cover an 8 x 8 window of tiles around the camera's tile.
    static constexpr int kWindowSize = 8;
    static constexpr int kWindowLead = 3;
    static constexpr int kMaxLevel = 109;
    static constexpr float kStartHeightScale = 0.095f;
    static constexpr double kSettledHeightScale = 0.088;
    static constexpr float kFlashMain = 1.3f;
    static constexpr float kFlashThrust = 1.25f;
    static constexpr float kFlashGun = 1.2f;

    int columns = cityPlan::columns;
    int rows = cityPlan::rows;
    // The scene that built the city and owns its tiles.
    Vantor::Scene* gameScene = nullptr;
    // The scene's beat pulses, copied in by the scene every playing step.
    bool beat0 = false;
    bool beat1 = false;
    bool beat2 = false;
    // Set in a step in which a held pad met its beat; read by the tiles.
    bool recolour = false;
    int offsetX = 0;
    int offsetY = 0;
    // Spacing of the building slices; settles over the first 16 frames.
    float heightScale = kStartHeightScale;
    // The tile under the camera, written by the scene every playing step.
    int focusX = 0;
    int focusY = 0;
    // Brightness of roads and buildings: raised on beats, decayed by the scene.
    float flash = 0.0f;
    // tiles[x][y]: column x from the left, row y from the top.
    cityTile* tiles[cityPlan::columns][cityPlan::rows] = {};

    // Generates a city from the engine's random sequence and adds its tiles to
    // `scene`, column by column.
    explicit city(Vantor::Scene* scene);
    ~city() override;
    city(const city&) = delete;
    city& operator=(const city&) = delete;

    // Beat flashes: each held pad whose beat pulse fired sets the brightness.
    void Update() override;
    // The raised building slices around the focus tile, lowest first.
    void Render() override;

    // Stores the kind and height in the tile and refreshes its picture and tag.
    void SetKind(cityTile* tile, int kind, int levels);
    // The template sprite of a kind; null for kinds without a picture.
    const Vantor::Sprite* Template(int kind) const;

    // The slices to draw with the camera over tile (focusX, focusY): the lowest
    // slice of every building in the window first, the highest last. Empty for
    // a focus outside the grid.
    const std::vector<DrawEntry>& DrawList(int focusColumn, int focusRow) const;
    // First column (or row) of the window around a focus column (or row).
    static int WindowStart(int focus);

private:
    static constexpr int kWindowStarts = cityPlan::columns - kWindowSize + 1;

    void CreateTemplates();
    void CreateTiles();
    void Build(const cityPlan& plan);
    void PlaceTiles();
    void BuildDrawLists();
    void BuildDrawList(int startColumn, int startRow, std::vector<DrawEntry>& list) const;
    void DrawSlice(const DrawEntry& entry, const Vantor::Vector2& camera) const;

    std::vector<std::unique_ptr<Vantor::Sprite>> templates;
    // One list per distinct window, indexed by the window's first column and
    // row: neighbouring focus tiles at the edges share a window.
    std::vector<DrawEntry> drawLists[kWindowStarts][kWindowStarts];
};

} // namespace Dorn
