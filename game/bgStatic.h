#pragma once

#include "Entity.h"

namespace Vantor {
class SpriteSequenceAnimation;
}

namespace Dorn {

// The animated TV static behind the city. It stays centred on the camera and,
// on every slow beat of its main scene, takes a new random tint whose brightest
// channel is `brightness` (the ship dims it while a gun is held).
class bgStatic : public Vantor::Entity {
public:
    // Also the entity's graphic, and freed with it.
    Vantor::SpriteSequenceAnimation* animation = nullptr;
    // The brightest channel at the next recolouring.
    float brightness = 0.5f;

    bgStatic();
    void Update() override;

private:
    void TakeNewTint();
};

} // namespace Dorn
