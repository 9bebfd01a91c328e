#pragma once

#include <memory>
#include <vector>

namespace Vantor {

class Camera;
class Entity;
class Game;

// An ordered list of entities (join order is update and drawing order) with
// additions and removals deferred to the end of the update step, so entity
// code may add and remove entities, itself included, while the list is walked.
class Scene {
public:
    // The most recently constructed scene; after a switch, the current one.
    static Scene* instance;

    Game* game = nullptr;
    std::vector<Entity*> entities;
    std::vector<Entity*> toAdd;
    std::vector<Entity*> toRemove;
    std::vector<Camera*> cameras;
    Camera* activeCamera = nullptr;
    Camera* mainCamera = nullptr;

    Scene();
    // Frees every entity still held and the cameras. Does not run End.
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    virtual void Begin() {}
    virtual void End();
    virtual void Update();
    virtual void Render();

    void Add(Entity* entity);
    void RemoveAll();
    void ResolveEntityChanges();

    static Camera* GetMainCamera();

private:
    std::vector<std::unique_ptr<Camera>> ownedCameras;
};

} // namespace Vantor
