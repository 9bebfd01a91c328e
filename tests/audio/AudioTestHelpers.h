#pragma once

#include "AudioFixtures.h"
#include "assets/Assets.h"
#include "assets/AudioAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Writes a sound file into `dir` and requests it from the asset store (whose
// content path must be `dir`), returning the asset with the caller's reference.
inline Vantor::AudioAsset* MakeAsset(const AudioFixtures::TempDir& dir, const std::string& name,
                                     const std::vector<uint8_t>& bytes, bool streamFromDisk = false) {
    AudioFixtures::WriteFile(dir.path() + name, bytes);
    return Vantor::Assets::instance->RequestAudio(name, streamFromDisk);
}

// An asset store over a fresh temporary content directory, for tests that need
// no Game.
class AssetStoreTest : public ::testing::Test {
protected:
    AssetStoreTest() { assets.SetContentPath(dir.path()); }

    AudioFixtures::TempDir dir;
    Vantor::Assets assets;
};
