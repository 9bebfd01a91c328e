/*
 * Implements the reference-counted store: each request builds the full path, reuses a loaded asset
 * of that path with a new reference, or loads a fresh one and inserts it with a count of 1. A
 * failed load is not stored, and its unique_ptr frees it, so the next request tries the file
 * again. RemoveReference lives here because the last reference takes the asset out of the store
 * before deleting it.
 */
#include "assets/Assets.h"

#include "assets/Asset.h"
#include "assets/AudioAsset.h"
#include "assets/TTFFontAsset.h"
#include "assets/TextureAsset.h"

#include <algorithm>
#include <memory>

namespace Vantor {

namespace {

// Every font requested through the store is baked at this height.
constexpr float kFontPixelHeight = 64.0f;

// A hit of another kind than requested (the game never asks for one file as
// two kinds) is refused, and the reference Find took for it is given back.
template <class Kind>
Kind* TakeAs(Asset* hit) {
    if (auto* asset = dynamic_cast<Kind*>(hit)) return asset;
    hit->RemoveReference();
    return nullptr;
}

} // namespace

Assets* Assets::instance = nullptr;

Assets::Assets() { instance = this; }

Assets::~Assets() {
    std::vector<Asset*> remaining;
    // The list is swapped out first, so the store is already empty while its assets are unloaded
    // and deleted.
    remaining.swap(assets);
    for (Asset* a : remaining) {
        a->Unload();
        delete a;
    }
    if (instance == this) instance = nullptr;
}

void Asset::RemoveReference() {
    // Each call drops one count; only the call that reaches exactly zero unloads, unregisters and
    // deletes.
    if (--refCount != 0) return;
    Unload();
    // Without a store the asset is still deleted, only not unregistered.
    if (Assets::instance) Assets::instance->RemoveAsset(this);
    delete this;
}

Asset* Assets::Find(const std::string& fullPath) {
    // Linear search by exact full-path match; a second request for the same name takes another
    // reference on the first object.
    for (Asset* a : assets) {
        if (a->filename == fullPath) {
            a->AddReference();
            return a;
        }
    }
    return nullptr;
}

void Assets::Insert(Asset* asset) {
    // The count is set rather than raised, so the caller's reference is the first one.
    asset->refCount = 1;
    assets.push_back(asset);
}

void Assets::RemoveAsset(Asset* asset) { assets.erase(std::remove(assets.begin(), assets.end(), asset), assets.end()); }

AudioAsset* Assets::RequestAudio(const std::string& filename, bool streamFromDisk) {
    std::string fullPath = contentPath + filename;
    if (Asset* hit = Find(fullPath)) return TakeAs<AudioAsset>(hit);
    auto audio = std::make_unique<AudioAsset>();
    if (!audio->Load(fullPath, streamFromDisk)) return nullptr;
    AudioAsset* loaded = audio.release();
    Insert(loaded);
    return loaded;
}

TextureAsset* Assets::RequestTexture(const std::string& filename) {
    std::string fullPath = contentPath + filename;
    if (Asset* hit = Find(fullPath)) return TakeAs<TextureAsset>(hit);
    auto texture = std::make_unique<TextureAsset>();
    // Textures always load with these fixed options; a cached texture keeps whatever options it
    // was first loaded with.
    if (!texture->Load(fullPath, FILTER_NONE, false, false, true)) return nullptr;
    TextureAsset* loaded = texture.release();
    Insert(loaded);
    return loaded;
}

FontAsset* Assets::RequestFont(const std::string& filename) {
    std::string fullPath = contentPath + filename;
    if (Asset* hit = Find(fullPath)) return TakeAs<FontAsset>(hit);
    // Every font is loaded as a TrueType font, whatever the file name.
    auto font = std::make_unique<TTFFontAsset>();
    if (!font->Load(fullPath, kFontPixelHeight)) return nullptr;
    TTFFontAsset* loaded = font.release();
    Insert(loaded);
    return loaded;
}

} // namespace Vantor
