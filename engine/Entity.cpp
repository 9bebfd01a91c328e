/*
 * Entity transforms, rendering, collider ownership and saving. GetWorldPosition rebuilds on the
 * CPU the same translate-rotate-scale chain that Render applies through ApplyHierarchy, walking
 * from the root ancestor down, so the two agree. Camera following reads the current scene's active
 * or main camera. Colliders replaced by SetCollider or dropped by RemoveSelf are parked in
 * detachedColliders until the entity is deleted. Save writes only values that differ from their
 * defaults, and Load reads them back.
 */
#include "Entity.h"

#include "Camera.h"
#include "Collider.h"
#include "FileNode.h"
#include "Graphics.h"
#include "Scene.h"
#include "graphics/Graphic.h"
#include "platform/GLDevice.h"

#include <cmath>
#include <sstream>

namespace Vantor {

namespace {

// A 2D affine transform [a c tx; b d ty], composed like the OpenGL model-view
// matrix so that GetWorldPosition agrees with what Render draws.
struct Affine {
    // Starts as the identity; a, b, c, d are the linear part and tx, ty the translation.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The offset is taken in the current local frame, so earlier rotation and scale apply to it.
    // Example: after Scale(2, 2), Translate(3, 0) adds 6 to tx.
    void Translate(float x, float y) {
        tx += a * x + c * y;
        ty += b * x + d * y;
    }
    void Rotate(float degrees) {
        // Same conversion as OpenGL's glRotatef about +z.
        double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        float cs = static_cast<float>(std::cos(r));
        float sn = static_cast<float>(std::sin(r));
        // Right-multiplies by the rotation [cs -sn; sn cs], which turns both axis columns.
        float na = a * cs + c * sn, nb = b * cs + d * sn;
        float nc = -a * sn + c * cs, nd = -b * sn + d * cs;
        a = na, b = nb, c = nc, d = nd;
    }
    void Scale(float sx, float sy) {
        a *= sx, b *= sx;
        c *= sy, d *= sy;
    }
};

} // namespace

Entity::Entity() = default;

Entity::~Entity() {
    // Normally Destroy has already run; an entity deleted outside a scene
    // still must not leak what it owns.
    delete collider;
    delete graphic;
}

bool Entity::GetTranslation(float& x, float& y, float& z) const {
    if (followCamera == Vector2::zero) {
        x = position.x, y = position.y, z = depth;
        return true;
    }
    // The active camera wins over the main one; with no scene or no camera no translation is
    // applied at all.
    Scene* current = Scene::instance;
    Camera* camera = current ? (current->activeCamera ? current->activeCamera : current->mainCamera) : nullptr;
    if (!camera) return false;
    // Example: position.x 100, camera x 40 and followCamera.x 0.25 give 100 * 0.75 + 40 * 0.25 =
    // 85. Depth is dropped to 0 while following.
    x = position.x * (1.0f - followCamera.x) + camera->position.x * followCamera.x;
    y = position.y * (1.0f - followCamera.y) + camera->position.y * followCamera.y;
    z = 0.0f;
    return true;
}

void Entity::ApplyMatrix() const {
    GLDevice& gl = Graphics::Device();
    float x, y, z;
    if (GetTranslation(x, y, z)) gl.Translate(x, y, z);
    if (rotation != 0.0f) gl.Rotate(rotation, 0.0f, 0.0f, 1.0f);
    gl.Scale(scale.x, scale.y, 1.0f);
}

std::vector<const Entity*> Entity::ChainFromRoot() const {
    std::vector<const Entity*> chain;
    // Inserting at the front puts the root first and this entity last.
    for (const Entity* e = this; e; e = e->parent) chain.insert(chain.begin(), e);
    return chain;
}

void Entity::ApplyHierarchy() const {
    for (const Entity* e : ChainFromRoot()) e->ApplyMatrix();
}

Vector2 Entity::GetWorldPosition(const Vector2& local) const {
    Affine m;
    for (const Entity* e : ChainFromRoot()) {
        float x, y, z;
        if (e->GetTranslation(x, y, z)) m.Translate(x, y);
        if (e->rotation != 0.0f) m.Rotate(e->rotation);
        m.Scale(e->scale.x, e->scale.y);
    }
    // The local point is taken in the final frame, so the whole chain rotates and scales it before
    // tx, ty are read.
    m.Translate(local.x, local.y);
    return {m.tx, m.ty};
}

void Entity::Render() {
    GLDevice& gl = Graphics::Device();
    gl.PushMatrix();
    ApplyHierarchy();
    if (graphic) {
        // The graphic sets its own blend, texture and colour; this is the colour
        // it inherits, premultiplied when that is the current blend mode.
        Graphics::instance->SetColor(color);
        graphic->Render(this);
    }
    gl.PopMatrix();
}

void Entity::Update() {
    if (graphic) graphic->Update();
}

void Entity::Enable() { isEnabled = true; }

void Entity::Disable() { isEnabled = false; }

void Entity::Destroy() {
    // Nulling each pointer after the delete keeps the destructor from freeing them a second time.
    delete collider;
    collider = nullptr;
    delete graphic;
    graphic = nullptr;
}

// The copy gets transform, drawing attributes and tags, but no graphic, collider, parent or scene.
Entity* Entity::Clone() const {
    Entity* e = new Entity();
    e->position = position;
    e->rotation = rotation;
    e->scale = scale;
    e->depth = depth;
    e->isVisible = isVisible;
    e->followCamera = followCamera;
    e->color = color;
    e->layer = layer;
    for (const Tag& t : tags) e->AddTag(t.name, t.save);
    return e;
}

void Entity::AddTag(const std::string& name, bool save) {
    // A duplicate name is ignored, keeping the first save flag.
    if (HasTag(name)) return;
    tags.push_back({name, save});
}

bool Entity::HasTag(const std::string& name) const {
    for (const Tag& t : tags)
        if (t.name == name) return true;
    return false;
}

void Entity::SetCollider(Collider* newCollider) {
    // The old collider is parked, not deleted; passing the current collider again parks nothing.
    if (collider && collider != newCollider) detachedColliders.emplace_back(collider);
    // Re-attaching a collider detached earlier takes it back from the keep-alive list.
    for (auto it = detachedColliders.begin(); it != detachedColliders.end(); ++it) {
        if (it->get() == newCollider) {
            // release hands ownership back, so erasing the entry does not delete the collider
            // being attached.
            it->release();
            detachedColliders.erase(it);
            break;
        }
    }
    collider = newCollider;
    if (collider) collider->entity = this;
}

void Entity::RemoveSelf() {
    Disable();
    if (collider) {
        // The collider is parked so pointers to it stay valid; without a scene the entity is only
        // disabled.
        detachedColliders.emplace_back(collider);
        collider = nullptr;
    }
    if (scene) scene->toRemove.push_back(this);
}

void Entity::Save(FileNode& node) {
    Transform::Save(node);
    if (layer != 0) node.Write("layer", layer);
    if (color != Color::white) node.Write("color", color);
    if (!tags.empty()) {
        std::string saved;
        for (const Tag& t : tags)
            if (t.save) saved += t.name + " ";
        if (!saved.empty()) node.Write("tags", saved);
    }
    if (followCamera != Vector2::zero) node.Write("followCamera", followCamera);
}

void Entity::Load(FileNode& node) {
    Transform::Load(node);
    // The zeroed temporary makes a missing key reset the layer to 0, whereas a missing colour
    // keeps the current one.
    int32_t loadedLayer = 0;
    node.Read("layer", loadedLayer);
    layer = loadedLayer;
    node.Read("color", color);
    std::string saved;
    node.Read("tags", saved);
    std::istringstream words(saved);
    // Loaded tags are flagged for saving, so a later Save writes them again.
    for (std::string word; words >> word;) AddTag(word, true);
    node.Read("followCamera", followCamera);
}

} // namespace Vantor
