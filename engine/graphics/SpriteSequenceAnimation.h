#pragma once

#include "graphics/SpriteAnimation.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantor {

// An animation that shows one whole image per frame: frame 0 is the image
// given to the constructor, frame i the image of the i-th sprite given to
// AddFrame. Always drawn 640 x 640, whatever the images' sizes. An animation
// named "default" spans all frames at one frame per second.
//
// Ownership: the animation owns the frame sprites it is given and deletes them
// with itself, so game code hands them over with AddFrame and forgets them.
// Each frame sprite keeps its own texture reference; the animation's
// reference stays the one for its constructor's image, however `texture`
// switches between the frames' images while it plays.
class SpriteSequenceAnimation : public SpriteAnimation {
public:
    static constexpr float kSize = 640.0f;

    explicit SpriteSequenceAnimation(const std::string& filename);
    ~SpriteSequenceAnimation() override;

    // Takes ownership of `frame` (ignored if null) and extends "default" by one frame.
    void AddFrame(Sprite* frame);
    // Frames in all, the constructor's image included.
    int FrameCount() const { return 1 + static_cast<int>(frames.size()); }
    // The frame whose image is being shown.
    int CurrentFrame() const { return currentFrame; }

    // Shows the image of the current frame (an index past the last frame
    // keeps the image shown before), over the whole texture.
    void Render(Entity* entity) override;

private:
    TextureAsset* ImageOfFrame(int index) const;

    // The image given to the constructor: the reference this animation holds.
    TextureAsset* firstImage = nullptr;
    // Frames 1 onwards.
    std::vector<std::unique_ptr<Sprite>> frames;
    int currentFrame = 0;
};

} // namespace Vantor
