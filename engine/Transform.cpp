/*
 * Saves position, rotation and scale only when they differ from zero, zero and one, so a default
 * transform writes nothing.
 */
#include "Transform.h"

#include "FileNode.h"

namespace Vantor {

void Transform::Save(FileNode& node) {
    if (position != Vector2::zero) node.Write("position", position);
    if (rotation != 0.0f) node.Write("rotation", rotation);
    if (scale != Vector2::one) node.Write("scale", scale);
}

void Transform::Load(FileNode& node) {
    node.Read("position", position);
    node.Read("rotation", rotation);
    node.Read("scale", scale);
}

} // namespace Vantor
