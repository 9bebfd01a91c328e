#pragma once

#include "graphics/Animation.h"
#include "graphics/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantor {

// A sprite that shows one cell at a time of a sprite sheet: equal cells of
// `width` x `height` pixels read left to right, top to bottom. Named
// animations (frame ranges with a speed) are added, and one is played.
//
// Unlike Sprite, Update does not adapt the blend mode to the texture: an
// animation draws with the blend its owner chooses.
class SpriteAnimation : public Sprite {
public:
    // In order of Add; records live as long as the animation.
    std::vector<std::unique_ptr<Animation>> animations;
    // The animation being shown, or null.
    Animation* current = nullptr;

    // `frameWidth` and `frameHeight` are the cell size (-1 takes the image's size).
    SpriteAnimation(const std::string& filename, float frameWidth, float frameHeight);
    SpriteAnimation(const SpriteAnimation&) = delete;
    SpriteAnimation& operator=(const SpriteAnimation&) = delete;

    // Appends a looping, not yet playing range from frame 0 to `endFrame`.
    // Duplicate names are allowed; lookups find the first.
    void Add(const std::string& name, int endFrame, float speed);
    // Makes the named animation current and playing, from where it stood. An
    // unknown name leaves nothing current, so nothing advances any more.
    void Play(const std::string& name);
    // The first animation with exactly this name, or null.
    Animation* GetAnimation(const std::string& name);

    // Advances the current animation by one step of deltaTime.
    void Update() override;
    // Shows the sheet cell of the current frame.
    void Render(Entity* entity) override;

protected:
    // The integer part of the current animation's frame; 0 with none current.
    int CurrentFrameIndex() const;
};

} // namespace Vantor
