#pragma once

#include "Color.h"
#include "Vector2.h"

#include <cstdint>
#include <string>

namespace Vantor {

// One node of a structured text file, as seen by Transform/Entity Save and Load.
// The engine ships no concrete node; a level editor or save format would.
class FileNode {
public:
    virtual ~FileNode() = default;
    virtual void Write(const std::string& key, const Color& value) = 0;
    virtual void Write(const std::string& key, const Vector2& value) = 0;
    virtual void Write(const std::string& key, const std::string& value) = 0;
    virtual void Write(const std::string& key, float value) = 0;
    virtual void Write(const std::string& key, int32_t value) = 0;
    // Reads leave `value` untouched when the key is missing.
    virtual void Read(const std::string& key, Color& value) = 0;
    virtual void Read(const std::string& key, Vector2& value) = 0;
    virtual void Read(const std::string& key, std::string& value) = 0;
    virtual void Read(const std::string& key, float& value) = 0;
    virtual void Read(const std::string& key, int32_t& value) = 0;
};

} // namespace Vantor
