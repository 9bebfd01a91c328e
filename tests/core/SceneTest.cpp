// Scenes: deferred additions and removals, End, visibility and cameras.

#include "Camera.h"
#include "CircleCollider.h"
#include "Recorders.h"
#include "TestGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Vantor;

namespace {

// Each test gets a 512 x 320 canvas in the default 1024 x 576 window, and a scene the fixture owns
// itself rather than handing it to the game.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        tg.game().graphics.Resize(512, 320);
        // The scene is built after the canvas size is set, so its main camera starts at the canvas
        // centre, (256, 160).
        scene = std::make_unique<RecordingScene>(journal, "S");
    }

    RecordingEntity* Make(const std::string& name) { return new RecordingEntity(journal, name); }
    // Adds and lets the entity join, as an earlier step would have.
    RecordingEntity* Join(const std::string& name) {
        RecordingEntity* e = Make(name);
        scene->Add(e);
        scene->ResolveEntityChanges();
        return e;
    }
    // The journal size now, to pass to Since.
    size_t Mark() const { return journal.size(); }
    HeadlessGLDevice& gl() { return *tg.headless(); }
    bool Live(Entity* e) const {
        return std::find(scene->entities.begin(), scene->entities.end(), e) != scene->entities.end();
    }

    // Declared first, so it is destroyed last: the scene and its entities can still write into it
    // while being torn down.
    Journal journal;
    TestGame tg;
    // Declared last, so the scene is destroyed before tg and journal.
    std::unique_ptr<RecordingScene> scene;
};

TEST_F(SceneTest, EntityAddedDuringUpdateJoinsAtTheEndOfTheStepAndIsDrawnThatFrame) {
    RecordingEntity* a = Join("A");
    RecordingEntity* b = Make("B");
    a->onUpdate = [&](RecordingEntity&) {
        // Add sets b->scene at once, so this guard stops a second Add in the next step.
        if (!b->scene) scene->Add(b);
    };
    size_t mark = Mark();
    scene->Update();
    // B joins in the resolve that closes the step, after A's update, so B itself is not updated in
    // this step.
    EXPECT_EQ(Since(journal, mark), (Journal{"S.Update", "A.Update", "B.Added"}));
    EXPECT_EQ(b->scene, scene.get());

    mark = Mark();
    scene->Render();
    scene->Update();
    // Once joined, B is drawn and updated after A, in entity order.
    EXPECT_EQ(Since(journal, mark), (Journal{"S.Render", "A.Render", "B.Render", "S.Update", "A.Update", "B.Update"}));
}

TEST_F(SceneTest, EntityRemovingItselfIsSeenByLaterEntitiesThatStepAndGoneBeforeRender) {
    RecordingEntity* a = Join("A");
    RecordingEntity* b = Join("B");
    a->SetCollider(new CircleCollider(5));
    bool bSawA = false;
    bool aWasDisabled = false;
    a->onUpdate = [](RecordingEntity& self) { self.RemoveSelf(); };
    b->onUpdate = [&](RecordingEntity&) {
        // B runs later in the same step: A is still in entities but already disabled, with its
        // collider gone.
        bSawA = Live(a);
        aWasDisabled = !a->isEnabled;
        EXPECT_EQ(a->collider, nullptr) << "RemoveSelf detaches the collider at once";
    };

    size_t mark = Mark();
    scene->Update();
    scene->Render();
    EXPECT_TRUE(bSawA);
    EXPECT_TRUE(aWasDisabled);
    // The removal resolves at the end of the step as Destroy, then Removed, then delete, so Render
    // draws only B.
    EXPECT_EQ(Since(journal, mark), (Journal{"S.Update", "A.Update", "B.Update", "A.Destroy", "A.Removed",
                                             "A.deleted", "S.Render", "B.Render"}));
}

TEST_F(SceneTest, RemovingTwiceBeforeTheResolveDeletesOnce) {
    RecordingEntity* a = Join("A");
    a->RemoveSelf();
    a->RemoveSelf();
    scene->RemoveAll(); // queues it a third time
    size_t mark = Mark();
    scene->ResolveEntityChanges();
    // Three queued removals still give one Destroy, one Removed and one delete.
    EXPECT_EQ(Since(journal, mark), (Journal{"A.Destroy", "A.Removed", "A.deleted"}));
    EXPECT_TRUE(scene->entities.empty());
}

TEST_F(SceneTest, AddingTwiceQueuesOnceAndAnEntityOfAnotherSceneIsIgnored) {
    RecordingEntity* a = Make("A");
    scene->Add(a);
    scene->Add(a);
    RecordingScene other(journal, "O");
    // Ignored, because a->scene is already set.
    other.Add(a); // already pending in `scene`
    EXPECT_EQ(scene->toAdd.size(), 1u);
    EXPECT_TRUE(other.toAdd.empty());
    EXPECT_EQ(a->scene, scene.get());

    size_t mark = Mark();
    scene->ResolveEntityChanges();
    EXPECT_EQ(Since(journal, mark), Journal{"A.Added"});
    EXPECT_EQ(scene->entities, std::vector<Entity*>{a});
}

TEST_F(SceneTest, EntityAddedAndRemovedInTheSameStepNeverJoins) {
    RecordingEntity* a = Make("A");
    scene->Add(a);
    a->RemoveSelf();
    size_t mark = Mark();
    scene->ResolveEntityChanges();
    // The entity is destroyed and deleted without ever getting Added.
    EXPECT_EQ(Since(journal, mark), (Journal{"A.Destroy", "A.Removed", "A.deleted"}));
    EXPECT_TRUE(scene->entities.empty());
    EXPECT_TRUE(scene->toAdd.empty());
}

TEST_F(SceneTest, EndDeletesLiveEntitiesButOnesStillWaitingToJoinJoinTheEndedScene) {
    Join("A");
    Join("B");
    RecordingEntity* late = Make("C");
    scene->Add(late);
    size_t mark = Mark();
    scene->End();
    Journal got = Since(journal, mark);
    // Counted rather than matched in sequence, so the order of the other entries is not pinned.
    EXPECT_EQ(std::count(got.begin(), got.end(), "A.deleted"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "B.deleted"), 1);
    // C stays in toAdd through End and joins afterwards, so it is the last entry and the only live
    // entity.
    EXPECT_EQ(got.back(), "C.Added");
    EXPECT_EQ(scene->entities, std::vector<Entity*>{late});
}

TEST_F(SceneTest, RemovingAnEntityWithoutSceneOnlyDisablesItAndDetachesItsCollider) {
    Journal local;
    {
        RecordingEntity loose(local, "L");
        auto* collider = new CircleCollider(3);
        loose.SetCollider(collider);
        // With no scene, nothing is queued: the entity is disabled and its collider detached, and
        // it is freed only when it goes out of scope.
        loose.RemoveSelf();
        EXPECT_FALSE(loose.isEnabled);
        EXPECT_EQ(loose.collider, nullptr);
        EXPECT_EQ(collider->entity, &loose) << "the detached collider stays alive and keeps its link";
        EXPECT_TRUE(scene->toRemove.empty());
    }
    EXPECT_EQ(local, Journal{"L.deleted"});
}

TEST_F(SceneTest, InvisibleEntityIsUpdatedButNotDrawn) {
    RecordingEntity* a = Join("A");
    a->isVisible = false;
    size_t mark = Mark();
    scene->Update();
    scene->Render();
    EXPECT_EQ(Since(journal, mark), (Journal{"S.Update", "A.Update", "S.Render"}));
}

TEST_F(SceneTest, EachCameraSetsItsViewportAndInvisibleCamerasDrawNothing) {
    RecordingEntity* a = Join("A");
    a->graphic = new QuadGraphic(10, 10);
    Camera side;
    side.viewport = {0.5f, 0.25f, 0.5f, 0.75f};
    Camera third;
    third.viewport = {0.3f, 0.3f, 0.7f, 0.7f};
    third.isVisible = false;
    scene->cameras.push_back(&side);
    scene->cameras.push_back(&third);

    struct Viewport {
        GLint x, y, w, h;
        bool operator==(const Viewport&) const = default;
    };
    gl().ClearRecord();
    // The invisible camera still sets its viewport. Each fraction scales the window's width or
    // height: 0.3 x 1024 = 307.2 gives 307, 0.3 x 576 = 172.8 gives 172, 0.7 x 1024 = 716.8 gives
    // 716, and 0.7 x 576 = 403.2 gives 403.
    scene->Render();
    // Three viewports, two cameras drawing one quad each.
    EXPECT_EQ(gl().Count(HeadlessGLDevice::VIEWPORT), 3);
    EXPECT_EQ(gl().Count(HeadlessGLDevice::VERTEX), 8);
    // The last viewport is the invisible camera's, truncated toward zero.
    EXPECT_EQ((Viewport{gl().viewport[0], gl().viewport[1], gl().viewport[2], gl().viewport[3]}),
              (Viewport{307, 172, 716, 403}));
    // activeCamera is back to null once Render returns.
    EXPECT_EQ(scene->activeCamera, nullptr);
    // Drops the two stack cameras, leaving the main one, before they go out of scope while the
    // scene lives on.
    scene->cameras.resize(1);
}

TEST_F(SceneTest, ActiveCameraIsTheOneBeingDrawnThroughAndNullOutsideRender) {
    // Records the scene's activeCamera each time it is drawn, once per camera.
    struct Probe : Entity {
        std::vector<Camera*>* seen;
        void Render() override { seen->push_back(scene->activeCamera); }
    };
    std::vector<Camera*> seen;
    auto* probe = new Probe;
    probe->seen = &seen;
    scene->Add(probe);
    scene->ResolveEntityChanges();
    Camera second;
    scene->cameras.push_back(&second);

    scene->Render();
    // The main camera is drawn through first, then the added one.
    EXPECT_EQ(seen, (std::vector<Camera*>{scene->mainCamera, &second}));
    EXPECT_EQ(scene->activeCamera, nullptr);
    scene->cameras.resize(1);
}

TEST_F(SceneTest, NewSceneShowsTheCanvasUnshiftedAndIsTheMainCameraScene) {
    EXPECT_EQ(scene->mainCamera->position, Vector2(256, 160));
    EXPECT_EQ(Scene::instance, scene.get());
    EXPECT_EQ(Scene::GetMainCamera(), scene->mainCamera);

    RecordingScene newer(journal, "N");
    EXPECT_EQ(Scene::GetMainCamera(), newer.mainCamera) << "the most recently constructed scene";
    newer.cameras.clear();
    // GetMainCamera reads the latest scene's camera list and gives null once that list is empty.
    EXPECT_EQ(Scene::GetMainCamera(), nullptr);
}

} // namespace
