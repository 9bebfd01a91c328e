#pragma once

#include "Transform.h"

namespace Vantor {

// A view onto the scene. `viewport` is a rectangle in fractions of the window's
// client size; an invisible camera still sets its viewport but draws nothing.
class Camera : public Transform {
public:
    struct Viewport {
        float x = 0.0f;
        float y = 0.0f;
        float width = 1.0f;
        float height = 1.0f;
    };

    bool isVisible = true;
    Viewport viewport;
};

} // namespace Vantor
