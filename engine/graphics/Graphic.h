#pragma once

#include "Vector2.h"

namespace Vantor {

class Entity;

// The abstract drawable an Entity owns. The entity's transform is already on
// the model-view matrix when Render runs; `entity` supplies the colour.
class Graphic {
public:
    Vector2 position;
    float rotation = 0.0f;

    // Entities delete their graphic through this base, so it must be virtual.
    virtual ~Graphic() = default;
    virtual void Update() = 0;
    virtual void Render(Entity* entity) = 0;
    // The pixel size of the image behind the drawable; outputs untouched if none.
    virtual void GetWidthHeight(int* width, int* height) = 0;
};

} // namespace Vantor
