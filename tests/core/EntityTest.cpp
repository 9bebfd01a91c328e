// Entities and transforms: parent chains, camera following, tags, cloning,
// saving and loading, and what an entity owns.

#include "Camera.h"
#include "CircleCollider.h"
#include "FileNode.h"
#include "Recorders.h"
#include "RectangleCollider.h"
#include "TestGame.h"

#include "Near.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <variant>

using namespace Vantor;

namespace {


// A node that keeps what it was given, typed, by key.
class MapNode : public FileNode {
public:
    using Value = std::variant<Color, Vector2, std::string, float, int32_t>;
    // Each Write stores its value under the key, replacing any earlier value for the same key.
    std::map<std::string, Value> values;

    // The variant keeps the exact overload chosen, so the tests' std::get calls check which type
    // Save used for each key, for example int32_t for `layer`.
    void Write(const std::string& k, const Color& v) override { values[k] = v; }
    void Write(const std::string& k, const Vector2& v) override { values[k] = v; }
    void Write(const std::string& k, const std::string& v) override { values[k] = v; }
    void Write(const std::string& k, float v) override { values[k] = v; }
    void Write(const std::string& k, int32_t v) override { values[k] = v; }
    // Reads of absent keys leave `v` as it was. LoadSplitsTags… relies on this for `scale`.
    void Read(const std::string& k, Color& v) override { Get(k, v); }
    void Read(const std::string& k, Vector2& v) override { Get(k, v); }
    void Read(const std::string& k, std::string& v) override { Get(k, v); }
    void Read(const std::string& k, float& v) override { Get(k, v); }
    void Read(const std::string& k, int32_t& v) override { Get(k, v); }

private:
    // std::get<T> throws if the stored type differs from the one requested, so a type mismatch
    // between the node and Load surfaces as an exception.
    template <typename T> void Get(const std::string& k, T& v) {
        auto it = values.find(k);
        if (it != values.end()) v = std::get<T>(it->second);
    }
};

// Members are destroyed in reverse order: `scene`, then `tg`, then `journal`, so the journal
// outlives everything that records into it.
class EntityTest : public ::testing::Test {
protected:
    EntityTest() {
        tg.game().graphics.Resize(512, 320);
        scene = std::make_unique<RecordingScene>(journal, "S");
    }
    HeadlessGLDevice& gl() { return *tg.headless(); }

    Journal journal;
    TestGame tg;
    std::unique_ptr<RecordingScene> scene;
};

// Root is at (100, 50), turned 90 degrees. Mid's local (10, 0) turns to (0, 10), giving (100, 60).
// Leaf's (1, 1) is scaled by mid to (2, 3), turned to (-3, 2), and lands at (97, 62).
TEST_F(EntityTest, WorldPositionFollowsTheParentChainWithRotationAndScale) {
    Entity root, mid, leaf;
    root.position = {100, 50};
    root.rotation = 90; // +x of the parent turns onto +y (down the screen)
    mid.parent = &root;
    mid.position = {10, 0};
    mid.scale = {2, 3};
    leaf.parent = &mid;
    leaf.position = {1, 1};

    EXPECT_TRUE(Near(root.GetWorldPosition(), {100, 50}));
    EXPECT_TRUE(Near(mid.GetWorldPosition(), {100, 60}));
    EXPECT_TRUE(Near(mid.GetWorldPosition({0, 1}), {97, 60})) << "local +y of a 90-degree parent points to -x, scaled 3";
    EXPECT_TRUE(Near(leaf.GetWorldPosition(), {97, 62}));
}

// Each axis moves from the entity toward the camera by its follow weight. For example, with 0.5 on
// both axes: x = 100 + 0.5 * 200 = 200 and y = 40 + 0.5 * 160 = 120. The fixture scene's main
// camera is used here.
TEST_F(EntityTest, FollowCameraBlendsTheEntityPositionWithTheCameraPosition) {
    struct Case {
        Vector2 follow;
        Vector2 want;
    };
    // Camera at (300, 200), entity at (100, 40).
    const Case cases[] = {
        {{0, 0}, {100, 40}},
        {{1, 1}, {300, 200}},
        {{0.5f, 0.5f}, {200, 120}},
        {{1, 0}, {300, 40}},
    };
    scene->mainCamera->position = {300, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "followCamera (" << c.follow.x << ", " << c.follow.y << ")");
        Entity e;
        e.position = {100, 40};
        e.followCamera = c.follow;
        EXPECT_TRUE(Near(e.GetWorldPosition(), c.want));
    }
}

TEST_F(EntityTest, FollowCameraUsesTheActiveCameraDuringRenderAndIsLeftUntranslatedWithoutCamera) {
    Entity e;
    e.position = {100, 40};
    e.followCamera = {1, 1};
    Camera active;
    active.position = {7, 9};
    scene->activeCamera = &active;
    // The active camera takes precedence over the scene's main camera.
    EXPECT_TRUE(Near(e.GetWorldPosition(), {7, 9}));
    // Resetting the pointer keeps the fixture's scene from pointing at the stack `active` camera
    // after the test.
    scene->activeCamera = nullptr;

    scene->cameras.clear();
    scene->mainCamera = nullptr;
    // With no camera at all, the expected result is the local point alone; the entity's own
    // position does not move it either.
    EXPECT_TRUE(Near(e.GetWorldPosition({1, 2}), {1, 2}));
}

TEST_F(EntityTest, FollowCameraIgnoresDepthButAPlainEntityTranslatesByIt) {
    // The probe keeps the z value of the last Translate call and still forwards the call to the
    // headless device.
    struct Probe : HeadlessGLDevice {
        float lastZ = -1;
        void Translate(float x, float y, float z) override {
            HeadlessGLDevice::Translate(x, y, z);
            lastZ = z;
        }
    };
    auto probe = std::make_unique<Probe>();
    Probe* p = probe.get();
    // SetDevice takes ownership of the probe. `p` is used only while graphics holds it.
    tg.game().graphics.SetDevice(std::move(probe));

    Entity e;
    e.depth = 0.5f;
    e.ApplyMatrix();
    EXPECT_EQ(p->lastZ, 0.5f);
    // Even a tiny non-zero follow weight on one axis switches the translate to z = 0.
    e.followCamera = {0, 0.0001f};
    e.ApplyMatrix();
    EXPECT_EQ(p->lastZ, 0.0f);
}

TEST_F(EntityTest, RotationIsAppliedOnlyWhenNotExactlyZero) {
    // The rotate check is an exact comparison with zero: 360 degrees still emits one Rotate call,
    // and so does -0.5. Scale is emitted once every time.
    const float rotations[] = {0.0f, 360.0f, -0.5f};
    for (float r : rotations) {
        Entity e;
        e.rotation = r;
        // Clearing before each ApplyMatrix keeps the counts per iteration.
        gl().ClearRecord();
        e.ApplyMatrix();
        EXPECT_EQ(gl().Count(HeadlessGLDevice::ROTATE), r == 0.0f ? 0 : 1) << "rotation " << r;
        EXPECT_EQ(gl().Count(HeadlessGLDevice::SCALE), 1);
    }
}

TEST_F(EntityTest, RenderBalancesTheMatrixStackAndPremultipliesItsColourUnderPremultipliedBlend) {
    // Remembers the colour the entity handed to OpenGL before drawing.
    struct Tint : Graphic {
        // `seen` holds a copy of the device's colour at the moment the graphic is drawn.
        float seen[4];
        HeadlessGLDevice* gl;
        void Update() override {}
        void Render(Entity*) override { std::copy(std::begin(gl->color), std::end(gl->color), seen); }
        void GetWidthHeight(int*, int*) override {}
    };
    // The entity holds the graphic by raw pointer. The destructor test below shows an entity
    // freeing the graphic it still holds.
    auto* tint = new Tint;
    tint->gl = &gl();
    Entity e;
    e.graphic = tint;
    e.color = {1, 0.5f, 0, 0.5f};

    tg.game().graphics.SetBlend(BLEND_PREMULTIPLIED);
    gl().ClearRecord();
    e.Render();
    EXPECT_EQ(gl().Count(HeadlessGLDevice::PUSH_MATRIX), 1);
    EXPECT_EQ(gl().Count(HeadlessGLDevice::POP_MATRIX), 1);
    // Under premultiplied blending, RGB is multiplied by alpha: (1, 0.5, 0) * 0.5 = (0.5, 0.25,
    // 0), and alpha 0.5 stays.
    EXPECT_EQ((std::vector<float>(tint->seen, tint->seen + 4)), (std::vector<float>{0.5f, 0.25f, 0, 0.5f}));

    tg.game().graphics.SetBlend(BLEND_ALPHA);
    // Under alpha blending, the colour is handed over unchanged.
    e.Render();
    EXPECT_EQ((std::vector<float>(tint->seen, tint->seen + 4)), (std::vector<float>{1, 0.5f, 0, 0.5f}));
}

TEST_F(EntityTest, UpdateForwardsToTheGraphicOnly) {
    Entity bare;
    // An entity with no graphic must tolerate Update.
    bare.Update(); // nothing to forward to
    Entity drawn;
    auto* quad = new QuadGraphic(1, 1);
    drawn.graphic = quad;
    drawn.Update();
    drawn.Update();
    // `updates` counts every forwarded Update, one per call.
    EXPECT_EQ(quad->updates, 2);
}

TEST_F(EntityTest, TagsAreUniqueAndCaseSensitive) {
    Entity e;
    // A second AddTag with the same name is ignored, so the stored save flag stays false from the
    // first call.
    e.AddTag("a", false);
    e.AddTag("a", true);
    e.AddTag("B");
    ASSERT_EQ(e.tags.size(), 2u);
    EXPECT_FALSE(e.tags[0].save) << "the first record is kept as it was";
    EXPECT_TRUE(e.HasTag("a"));
    EXPECT_TRUE(e.HasTag("B"));
    EXPECT_FALSE(e.HasTag("b"));
    // Name matching is exact: case differences and a trailing space both fail.
    EXPECT_FALSE(e.HasTag("a "));
}

// Position, rotation, scale, depth, visibility, follow weights, colour, layer and tags (with their
// save flags) carry over. Scene, parent, collider and graphic links do not, and `isEnabled` comes
// back true.
TEST_F(EntityTest, CloneCopiesTheDrawingStateButNoLinks) {
    Entity parent;
    Entity e;
    e.position = {1, 2};
    e.rotation = 30;
    e.scale = {2, 3};
    e.depth = 0.25f;
    e.isVisible = false;
    e.followCamera = {0.5f, 1};
    e.color = {0.1f, 0.2f, 0.3f, 0.4f};
    e.layer = 7;
    e.parent = &parent;
    e.isEnabled = false;
    e.graphic = new QuadGraphic(1, 1);
    e.SetCollider(new CircleCollider(2));
    e.AddTag("x", true);
    e.AddTag("y", false);
    // Adding the entity sets `e.scene` and queues it in `toAdd`; the clone must still report no
    // scene.
    scene->Add(&e);

    std::unique_ptr<Entity> c(e.Clone());
    EXPECT_EQ(c->position, e.position);
    EXPECT_EQ(c->rotation, e.rotation);
    EXPECT_EQ(c->scale, e.scale);
    EXPECT_EQ(c->depth, e.depth);
    EXPECT_EQ(c->isVisible, e.isVisible);
    EXPECT_EQ(c->followCamera, e.followCamera);
    EXPECT_EQ(c->color, e.color);
    EXPECT_EQ(c->layer, e.layer);
    EXPECT_EQ(c->scene, nullptr);
    EXPECT_EQ(c->parent, nullptr);
    EXPECT_EQ(c->collider, nullptr);
    EXPECT_EQ(c->graphic, nullptr);
    EXPECT_TRUE(c->isEnabled);
    ASSERT_EQ(c->tags.size(), 2u);
    EXPECT_EQ(c->tags[0].name, "x");
    EXPECT_TRUE(c->tags[0].save);
    EXPECT_EQ(c->tags[1].name, "y");
    EXPECT_FALSE(c->tags[1].save);

    scene->toAdd.clear(); // `e` lives on the stack: take it back from the scene
    e.scene = nullptr;
}

// A default entity writes no keys at all. Tags marked save false are also omitted.
TEST_F(EntityTest, SaveWritesOnlyWhatDiffersFromTheDefaults) {
    MapNode plain;
    Entity().Save(plain);
    EXPECT_TRUE(plain.values.empty());

    MapNode unsavedTags;
    Entity tagged;
    tagged.AddTag("runtime", false);
    tagged.Save(unsavedTags);
    EXPECT_TRUE(unsavedTags.values.empty());

    MapNode full;
    Entity e;
    e.position = {3, 4};
    e.rotation = 45;
    e.scale = {2, 2};
    e.layer = -2;
    e.color = {1, 1, 1, 0.5f};
    e.followCamera = {0, 1};
    e.AddTag("one", true);
    e.AddTag("skip", false);
    e.AddTag("two", true);
    e.Save(full);
    EXPECT_EQ(std::get<Vector2>(full.values.at("position")), Vector2(3, 4));
    EXPECT_EQ(std::get<float>(full.values.at("rotation")), 45.0f);
    EXPECT_EQ(std::get<Vector2>(full.values.at("scale")), Vector2(2, 2));
    EXPECT_EQ(std::get<int32_t>(full.values.at("layer")), -2);
    EXPECT_EQ(std::get<Color>(full.values.at("color")), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(std::get<Vector2>(full.values.at("followCamera")), Vector2(0, 1));
    // Saved tags are joined into one string, each name followed by a space, skipping unsaved tags
    // between them.
    EXPECT_EQ(std::get<std::string>(full.values.at("tags")), "one two ");
}

// Runs of whitespace, including at the start and end, produce no empty tags. Every loaded tag is
// marked for saving.
TEST_F(EntityTest, LoadSplitsTagsAtWhitespaceAndReadsEveryKey) {
    MapNode node;
    node.values["tags"] = std::string("  alpha   beta ");
    node.values["layer"] = int32_t{5};
    node.values["position"] = Vector2(8, 9);
    node.values["followCamera"] = Vector2(1, 1);
    Entity e;
    e.Load(node);
    ASSERT_EQ(e.tags.size(), 2u);
    EXPECT_EQ(e.tags[0].name, "alpha");
    EXPECT_EQ(e.tags[1].name, "beta");
    EXPECT_TRUE(e.tags[0].save && e.tags[1].save);
    EXPECT_EQ(e.layer, 5);
    EXPECT_EQ(e.position, Vector2(8, 9));
    EXPECT_EQ(e.followCamera, Vector2(1, 1));
    EXPECT_EQ(e.scale, Vector2(1, 1)) << "a missing key leaves the field alone";
}

// Replacing a collider keeps the old one's `entity` link and does not free it. Clearing with
// nullptr and reattaching `first`, even after RemoveSelf, must leave exactly one owner for the
// final delete.
TEST_F(EntityTest, ReplacedCollidersStayAliveWithTheirLinkAndReattachingOneDoesNotFreeItTwice) {
    auto* e = new Entity;
    auto* first = new CircleCollider(1);
    auto* second = new RectangleCollider(2, 2);
    e->SetCollider(first);
    EXPECT_EQ(first->entity, e);
    e->SetCollider(second);
    EXPECT_EQ(e->collider, second);
    EXPECT_EQ(first->entity, e) << "a replaced collider keeps its link (and stays allocated)";
    e->SetCollider(nullptr);
    EXPECT_EQ(e->collider, nullptr);
    e->SetCollider(first);
    EXPECT_EQ(e->collider, first);
    e->RemoveSelf();
    e->SetCollider(first);
    delete e; // the sanitizer build catches a double or missing free here
}

// Destroy frees the graphic, which its destructor reports through the flag, and nulls both
// pointers so the destructor frees nothing twice.
TEST_F(EntityTest, DestroyFreesColliderAndGraphicAndTheDestructorFreesWhatDestroyLeft) {
    bool destroyedGraphic = false;
    Entity e;
    e.graphic = new QuadGraphic(1, 1, &destroyedGraphic);
    e.SetCollider(new CircleCollider(1));
    e.Destroy();
    EXPECT_TRUE(destroyedGraphic);
    EXPECT_EQ(e.graphic, nullptr);
    EXPECT_EQ(e.collider, nullptr);

    bool freedByDestructor = false;
    {
        Entity loose;
        // The graphic is left attached, so the entity's destructor is the one that frees it at the
        // end of the scope.
        loose.graphic = new QuadGraphic(1, 1, &freedByDestructor);
    }
    EXPECT_TRUE(freedByDestructor);
}

} // namespace
