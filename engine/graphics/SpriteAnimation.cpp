/*
 * Advances the current animation's frame over time and maps the frame index to a cell of a sheet
 * laid out row by row, left to right. Add stores frame ranges, Play picks one by name, Update
 * advances it, and Render rewrites the inherited textureOffset and textureScale before drawing
 * through Sprite.
 */
#include "graphics/SpriteAnimation.h"

#include "Game.h"
#include "assets/TextureAsset.h"

namespace Vantor {

namespace {
// How far past the end frame's start `frame` may go before it wraps.
constexpr double kEndFrameSpan = 0.99;
} // namespace

// The frame size becomes the sprite's width and height, that is, one cell of the sheet.
SpriteAnimation::SpriteAnimation(const std::string& filename, float frameWidth, float frameHeight)
    : Sprite(filename, frameWidth, frameHeight) {}

void SpriteAnimation::Add(const std::string& name, int endFrame, float speed) {
    // New ranges keep Animation's defaults, so they start at frame 0 and loop.
    auto animation = std::make_unique<Animation>();
    animation->name = name;
    animation->speed = speed;
    animation->endFrame = endFrame;
    animations.push_back(std::move(animation));
}

void SpriteAnimation::Play(const std::string& name) {
    // An unknown name leaves no current animation, so Update does nothing and Render shows cell 0.
    // Play does not reset `frame`, so a range resumes from where it stands.
    current = GetAnimation(name);
    if (current) current->isPlaying = true;
}

Animation* SpriteAnimation::GetAnimation(const std::string& name) {
    // When several ranges share a name, the first one added wins.
    for (const auto& animation : animations)
        if (animation->name == name) return animation.get();
    return nullptr;
}

void SpriteAnimation::Update() {
    if (!current || !current->isPlaying) return;
    current->frame = static_cast<float>(current->frame + current->speed * deltaTime);
    // For example, with endFrame 3, speed 10 and deltaTime 0.05, a frame at 3.95 moves to 4.45,
    // which exceeds 3.99 and wraps.
    if (current->frame > current->endFrame + kEndFrameSpan) {
        // Any excess is dropped: each pass starts exactly at the start frame.
        current->frame = static_cast<float>(current->startFrame);
        if (!current->loop) current->isPlaying = false;
    }
}

int SpriteAnimation::CurrentFrameIndex() const {
    if (!current || current->frame < 0.0f) return 0;
    return static_cast<int>(current->frame);
}

void SpriteAnimation::Render(Entity* entity) {
    // Without a texture, or with a non-positive cell size, the region set by an earlier call (or
    // the defaults) is kept.
    if (texture && width > 0.0f && height > 0.0f) {
        float textureWidth = static_cast<float>(texture->width);
        float textureHeight = static_cast<float>(texture->height);
        int col = 0, row = 0;
        float columns = textureWidth / width;
        // A cell wider than the sheet has no columns to count in: cell 0.
        if (current && columns >= 1.0f) {
            int index = CurrentFrameIndex();
            // For example, a 256-wide sheet with 64-wide cells has 4 columns, and index 6 gives
            // column 2, row 1.
            col = index % static_cast<int>(columns);
            row = static_cast<int>(static_cast<float>(index) / columns);
        }
        textureOffset = Vector2(col * width / textureWidth, row * height / textureHeight);
        textureScale = Vector2(width / textureWidth, height / textureHeight);
    }
    Sprite::Render(entity);
}

} // namespace Vantor
