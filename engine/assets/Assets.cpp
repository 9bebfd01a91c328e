#include "assets/Assets.h"

#include "assets/Asset.h"
#include "assets/AudioAsset.h"

#include <algorithm>
#include <memory>

namespace Vantor {

Assets* Assets::instance = nullptr;

Assets::Assets() { instance = this; }

Assets::~Assets() {
    std::vector<Asset*> remaining;
    remaining.swap(assets);
    for (Asset* a : remaining) {
        a->Unload();
        delete a;
    }
    if (instance == this) instance = nullptr;
}

void Asset::RemoveReference() {
    if (--refCount != 0) return;
    Unload();
    if (Assets::instance) Assets::instance->RemoveAsset(this);
    delete this;
}

Asset* Assets::Find(const std::string& fullPath) {
    for (Asset* a : assets) {
        if (a->filename == fullPath) {
            a->AddReference();
            return a;
        }
    }
    return nullptr;
}

void Assets::Insert(Asset* asset) {
    asset->refCount = 1;
    assets.push_back(asset);
}

void Assets::RemoveAsset(Asset* asset) { assets.erase(std::remove(assets.begin(), assets.end(), asset), assets.end()); }

AudioAsset* Assets::RequestAudio(const std::string& filename, bool streamFromDisk) {
    std::string fullPath = contentPath + filename;
    if (Asset* hit = Find(fullPath)) return dynamic_cast<AudioAsset*>(hit);
    auto audio = std::make_unique<AudioAsset>();
    if (!audio->Load(fullPath, streamFromDisk)) return nullptr;
    AudioAsset* loaded = audio.release();
    Insert(loaded);
    return loaded;
}

} // namespace Vantor
