#pragma once

#include "Vector2.h"

namespace Vantor {

class FileNode;

// Placement record shared by entities and cameras: translation, then rotation
// (degrees about the screen normal), then per-axis scale.
class Transform {
public:
    Vector2 position;
    float rotation = 0.0f;
    Vector2 scale{1.0f, 1.0f};

    virtual ~Transform() = default;
    virtual void Save(FileNode& node);
    virtual void Load(FileNode& node);
};

} // namespace Vantor
