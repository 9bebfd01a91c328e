#pragma once

#include <cstdint>
#include <string>

namespace Vantor {

enum AssetType {
    ASSET_TEXTURE = 1,
    ASSET_AUDIO = 2,
    ASSET_FONT = 3,
};

// A loaded resource shared through a reference count. Each holder (a sprite, a
// text's font, a sound decoder's data source) owns exactly one reference and
// gives it back with RemoveReference. When the count returns to zero the asset
// unloads, leaves the store and is deleted: a holder must not touch it after
// giving its reference back.
class Asset {
public:
    std::string filename;
    int32_t type = 0;
    int32_t refCount = 0;

    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // Unloads and loads the same file again with the options of the first load.
    virtual void Reload() = 0;
    // Releases the loaded data but keeps the object.
    virtual void Unload() = 0;

    void AddReference() { ++refCount; }
    void RemoveReference();

protected:
    explicit Asset(int32_t type) : type(type) {}
};

} // namespace Vantor
