/*
 * Test doubles of the engine's Entity, Scene and Graphic log engine calls as "name.Event" into a
 * Journal held by reference. Each override logs first, before any optional std::function hook and
 * before the base call where it has one, so an entry comes ahead of everything the base class
 * does. Since slices the journal from a size noted earlier, letting a test check one step at a
 * time.
 */
#pragma once

// Scenes, entities and a drawable that write what the engine does to them into
// a shared journal, so a test can check the order of engine calls.

#include "Entity.h"
#include "Graphics.h"
#include "Scene.h"
#include "graphics/Graphic.h"

#include <functional>
#include <string>
#include <vector>

using Journal = std::vector<std::string>;

// A plain coloured rectangle centred on its entity's origin.
class QuadGraphic : public Vantor::Graphic {
public:
    // deleted may be null. When it is given, the destructor sets it, so a test can see that the
    // engine deleted the graphic.
    QuadGraphic(float width, float height, bool* deleted = nullptr) : width(width), height(height), deleted(deleted) {}
    ~QuadGraphic() override {
        if (deleted) *deleted = true;
    }

    void Update() override { ++updates; }
    // Sets alpha blend, then draws the full texture range over width x height around the origin;
    // the entity argument is not read.
    void Render(Vantor::Entity*) override {
        Vantor::Graphics::instance->SetBlend(Vantor::BLEND_ALPHA);
        Vantor::Graphics::instance->RenderQuad(width, height, {0, 0}, {1, 1}, {0, 0});
    }
    // Sizes are truncated to int.
    void GetWidthHeight(int* w, int* h) override {
        *w = static_cast<int>(width);
        *h = static_cast<int>(height);
    }

    float width;
    float height;
    int updates = 0;

private:
    bool* deleted;
};

class RecordingEntity : public Vantor::Entity {
public:
    RecordingEntity(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    // Logs ".deleted" so a test can see when the engine frees an entity.
    ~RecordingEntity() override { journal.push_back(name + ".deleted"); }

    void Update() override {
        journal.push_back(name + ".Update");
        if (onUpdate) onUpdate(*this);
        Entity::Update();
    }
    void Render() override {
        journal.push_back(name + ".Render");
        Entity::Render();
    }
    // Added and Removed only log; they do not call the base.
    void Added() override { journal.push_back(name + ".Added"); }
    void Removed() override { journal.push_back(name + ".Removed"); }
    void Destroy() override {
        journal.push_back(name + ".Destroy");
        Entity::Destroy();
    }

    // Held by reference, so the journal must outlive the entity, whose destructor writes to it.
    Journal& journal;
    std::string name;
    std::function<void(RecordingEntity&)> onUpdate;
};

class RecordingScene : public Vantor::Scene {
public:
    RecordingScene(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    ~RecordingScene() override { journal.push_back(name + ".deleted"); }

    void Begin() override {
        journal.push_back(name + ".Begin");
        if (onBegin) onBegin(*this);
    }
    void End() override {
        journal.push_back(name + ".End");
        if (onEnd) onEnd(*this);
        Scene::End();
    }
    void Update() override {
        // Counted before the hook runs, so the hook sees 1 on the first update.
        ++updates;
        journal.push_back(name + ".Update");
        if (onUpdate) onUpdate(*this);
        Scene::Update();
    }
    void Render() override {
        journal.push_back(name + ".Render");
        if (onRender) onRender(*this);
        Scene::Render();
    }

    Journal& journal;
    std::string name;
    int updates = 0;
    std::function<void(RecordingScene&)> onBegin, onEnd, onUpdate, onRender;
};

// The entries of `journal` from `first` on, for checking one frame at a time.
inline Journal Since(const Journal& journal, size_t first) {
    // first must not exceed journal.size(); the cast gives the iterator a signed offset.
    return Journal(journal.begin() + static_cast<long>(first), journal.end());
}
