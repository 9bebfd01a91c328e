#include "graphics/SpriteSequenceAnimation.h"

namespace Vantor {

namespace {
const char* const kDefaultAnimation = "default";
constexpr float kDefaultSpeed = 1.0f;
} // namespace

SpriteSequenceAnimation::SpriteSequenceAnimation(const std::string& filename)
    : SpriteAnimation(filename, kSize, kSize), firstImage(texture) {
    Add(kDefaultAnimation, 0, kDefaultSpeed);
}

SpriteSequenceAnimation::~SpriteSequenceAnimation() {
    // The Sprite destructor gives back `texture`: make that the reference this
    // animation took, not a frame's image it happens to show.
    texture = firstImage;
}

void SpriteSequenceAnimation::AddFrame(Sprite* frame) {
    if (!frame) return;
    frames.emplace_back(frame);
    if (Animation* all = GetAnimation(kDefaultAnimation)) ++all->endFrame;
}

TextureAsset* SpriteSequenceAnimation::ImageOfFrame(int index) const {
    return index == 0 ? firstImage : frames[static_cast<size_t>(index - 1)]->texture;
}

void SpriteSequenceAnimation::Render(Entity* entity) {
    if (current) {
        int index = CurrentFrameIndex();
        if (index < FrameCount() && index != currentFrame) {
            currentFrame = index;
            texture = ImageOfFrame(index);
        }
    }
    Sprite::Render(entity);
}

} // namespace Vantor
