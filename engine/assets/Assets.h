#pragma once

#include <string>
#include <vector>

namespace Vantor {

class Asset;
class AudioAsset;
class FontAsset;
class TextureAsset;

// The registry of loaded files, looked up by full path (content path + name,
// plain concatenation). Every request returns an object carrying one reference
// for the caller, or null when the file cannot be loaded.
class Assets {
public:
    static Assets* instance;

    // In order of first load.
    std::vector<Asset*> assets;
    std::string contentPath;

    Assets();
    // Frees whatever is still loaded (holders that outlive the store are gone
    // by then: the Game deletes its scenes and sounds first).
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    void SetContentPath(const std::string& path) { contentPath = path; }

    TextureAsset* RequestTexture(const std::string& filename);
    AudioAsset* RequestAudio(const std::string& filename, bool streamFromDisk);
    FontAsset* RequestFont(const std::string& filename);

    // Takes every entry for `asset` out of the list; used by RemoveReference.
    void RemoveAsset(Asset* asset);

private:
    // A hit takes a reference and is returned; a miss returns null.
    Asset* Find(const std::string& fullPath);
    // Appends a freshly loaded asset with its first reference.
    void Insert(Asset* asset);
};

} // namespace Vantor
