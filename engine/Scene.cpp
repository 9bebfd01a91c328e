/*
 * Runs a scene's entities: each update walks the list by index, then applies queued removals
 * before queued additions. Rendering draws every visible entity once per visible camera, in list
 * order. Add only queues, so an entity joins at the next ResolveEntityChanges, and removal deletes
 * it. The scene owns every entity it has accepted and its main camera.
 */
#include "Scene.h"

#include "Camera.h"
#include "Entity.h"
#include "Graphics.h"
#include "Input.h"
#include "Platform.h"
#include "platform/GLDevice.h"

#include <algorithm>
#include <cstdlib>

namespace Vantor {

Scene* Scene::instance = nullptr;

Scene::Scene() {
    instance = this;
    // The main camera is also the first entry of cameras, which is what GetMainCamera returns.
    ownedCameras.push_back(std::make_unique<Camera>());
    mainCamera = ownedCameras.back().get();
    if (Graphics::instance) mainCamera->position = Graphics::instance->screenCenter;
    cameras.push_back(mainCamera);
}

Scene::~Scene() {
    // Entities waiting in any list are ours; one may stand in several lists.
    std::vector<Entity*> owned = entities;
    owned.insert(owned.end(), toAdd.begin(), toAdd.end());
    owned.insert(owned.end(), toRemove.begin(), toRemove.end());
    // Sort plus unique leaves one pointer per entity, so none is deleted twice.
    std::sort(owned.begin(), owned.end());
    owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
    for (Entity* e : owned) {
        e->Destroy();
        e->scene = nullptr;
        delete e;
    }
    if (instance == this) instance = nullptr;
}

void Scene::End() {
    RemoveAll();
    ResolveEntityChanges();
}

void Scene::Update() {
    // Entity code may call Add or RemoveAll here; both only touch the queues, so entities keeps
    // its size during the walk.
    for (size_t i = 0; i < entities.size(); ++i) entities[i]->Update();
    ResolveEntityChanges();
    // No confirmation and no clean-up: Escape ends the game on the spot.
    if (Input::instance && Input::instance->IsKeyHeld(KEY_ESCAPE)) std::exit(1);
}

void Scene::Render() {
    int windowWidth = Platform::instance ? Platform::instance->width : 0;
    int windowHeight = Platform::instance ? Platform::instance->height : 0;
    GLDevice& gl = Graphics::Device();
    for (Camera* camera : cameras) {
        activeCamera = camera;
        const Camera::Viewport& v = camera->viewport;
        // The viewport is a fraction of the window: width 0.5 in a 1024-pixel window gives 512
        // pixels. It is set even for a hidden camera.
        gl.Viewport(static_cast<int>(v.x * windowWidth), static_cast<int>(v.y * windowHeight),
                    static_cast<int>(v.width * windowWidth), static_cast<int>(v.height * windowHeight));
        if (!camera->isVisible) continue;
        Graphics::instance->ApplyCamera(*camera);
        for (Entity* e : entities)
            if (e->isVisible) e->Render();
    }
    activeCamera = nullptr;
}

void Scene::Add(Entity* entity) {
    // Null and entities already in a scene are ignored; setting scene here makes a second Add of
    // the same entity do nothing.
    if (!entity || entity->scene) return;
    entity->scene = this;
    toAdd.push_back(entity);
}

void Scene::RemoveAll() {
    // Clearing first keeps an earlier call from doubling the queue; queued additions are untouched
    // here.
    toRemove.clear();
    toRemove.insert(toRemove.end(), entities.begin(), entities.end());
}

void Scene::ResolveEntityChanges() {
    // An entity queued twice is removed (and deleted) once.
    std::vector<Entity*> removals;
    // Swapping the queue out lets Destroy or Removed queue new removals for the next resolve
    // without changing the list being walked.
    removals.swap(toRemove);
    std::sort(removals.begin(), removals.end());
    removals.erase(std::unique(removals.begin(), removals.end()), removals.end());
    for (Entity* e : removals) {
        e->Destroy();
        entities.erase(std::remove(entities.begin(), entities.end(), e), entities.end());
        // Added and removed within one step: it never joins, rather than joining
        // after it has been deleted.
        toAdd.erase(std::remove(toAdd.begin(), toAdd.end(), e), toAdd.end());
        e->scene = nullptr;
        e->Removed();
        delete e;
    }

    std::vector<Entity*> additions;
    // Additions are swapped out likewise, so an entity added from Added joins at the next resolve.
    additions.swap(toAdd);
    for (Entity* e : additions) {
        entities.push_back(e);
        e->scene = this;
        e->Added();
    }
}

Camera* Scene::GetMainCamera() {
    // Reads the current scene's cameras, giving null when there is no scene or no camera.
    if (!instance || instance->cameras.empty()) return nullptr;
    return instance->cameras.front();
}

} // namespace Vantor
