#pragma once
#include "Image.h"

namespace ContentGen {

// The small pictures: the player's ship, the enemy base and its parts, the
// menu's pads and logo, and the plain white particle. Everything the game
// tints (all but the logo) is drawn in light greys, so the tint shows, with
// bevels and outlines carrying the detail.
class SpritePictures {
public:
    // 32 x 32, nose up. Centre = ship position; guns 14 px out to each side,
    // side nozzles 8 px out and 14 back, main nozzle 16 back.
    Image Ship() const;
    // 128 x 128 armoured body; the wheels sit under its corners at (+-48, +-48)
    // and the turrets on it at (+-30, -34) and (+-30, 26) from the centre.
    Image Base() const;
    Image Wheel() const;   // 28 x 28, spokes make the spin visible
    Image Turret() const;  // 12 x 20, barrel up
    Image Platform() const; // 30 x 12, drawn three times larger
    Image Logo() const;    // 60 x 60 emblem, untinted
    Image Blank() const;   // 8 x 8 white
};

} // namespace ContentGen
