#pragma once

#include "Color.h"
#include "Transform.h"
#include "Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vantor {

class Collider;
class Graphic;
class Scene;

// The unit of game content: a transform, drawing attributes, an optional
// graphic and collider (both owned), an optional parent (not owned) and tags.
// Scenes own their entities and delete them on removal.
class Entity : public Transform {
public:
    struct Tag {
        std::string name;
        bool save = false;
    };

    float depth = 0.0f;
    bool isVisible = true;
    // Per-axis blend between the entity's own position (0) and the camera's (1).
    Vector2 followCamera;
    Color color;
    Scene* scene = nullptr;
    bool isEnabled = true;
    Entity* parent = nullptr;
    // Set only through SetCollider.
    Collider* collider = nullptr;
    // Owned; assigned directly by whoever builds the entity.
    Graphic* graphic = nullptr;
    std::vector<Tag> tags;
    int32_t layer = 0;

    Entity();
    // Frees a graphic or collider that Destroy has not freed yet, so an entity
    // deleted outside a scene leaks nothing. A subclass destructor that frees
    // `graphic` itself must set it to null.
    ~Entity() override;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    void Save(FileNode& node) override;
    void Load(FileNode& node) override;
    virtual Entity* Clone() const;
    virtual void Enable();
    virtual void Disable();
    virtual void Update();
    virtual void Render();
    virtual void Added() {}
    virtual void Removed() {}
    // Called by the scene just before deletion: frees the collider and the graphic.
    virtual void Destroy();

    void AddTag(const std::string& name, bool save = false);
    bool HasTag(const std::string& name) const;
    // Attaches `newCollider` (may be null). A replaced collider is kept alive until
    // the entity is deleted, since game code may still hold a pointer to it.
    void SetCollider(Collider* newCollider);
    // Queues the entity for removal from its scene at the next resolve.
    void RemoveSelf();

    // A local point after the whole parent chain (camera-following included),
    // in canvas coordinates before the camera. Computed on the CPU, so game
    // logic and collision never need an OpenGL context.
    Vector2 GetWorldPosition(const Vector2& local = Vector2::zero) const;
    // Multiplies the current model-view matrix by this entity's own transform.
    void ApplyMatrix() const;
    // Multiplies the current model-view matrix by the whole chain, root first.
    void ApplyHierarchy() const;

private:
    // Translation of ApplyMatrix: own position, or blended with the camera's.
    bool GetTranslation(float& x, float& y, float& z) const;
    std::vector<const Entity*> ChainFromRoot() const;

    std::vector<std::unique_ptr<Collider>> detachedColliders;
};

} // namespace Vantor
