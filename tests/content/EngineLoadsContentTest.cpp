// The engine's own loaders take every generated file: textures through the
// asset store, sounds through the audio system's decoders.
#include "ContentFixtures.h"
#include "TestGame.h"

#include "assets/Assets.h"
#include "assets/AudioAsset.h"
#include "assets/TextureAsset.h"
#include "audio/Audio.h"
#include "audio/AudioDeck.h"

#include <gtest/gtest.h>

using namespace ContentFixtures;
using namespace Vantor;

// Each picture is read twice, once through the engine's asset store and once by the fixture's own
// decoder, and the two sizes must agree.
TEST(EngineLoadsContent, EveryPictureBecomesATextureOfItsSize) {
    TestGame game;
    Assets::instance->SetContentPath("../Content/");
    for (const std::string& name : PictureNames()) {
        SCOPED_TRACE(name);
        TextureAsset* texture = Assets::instance->RequestTexture(name);
        ASSERT_NE(texture, nullptr);
        const Picture picture = LoadPicture(name);
        EXPECT_EQ(static_cast<int>(texture->width), picture.width);
        EXPECT_EQ(static_cast<int>(texture->height), picture.height);
        // Gives back the reference this RequestTexture call handed out before the next name is
        // requested.
        texture->RemoveReference();
    }
}

TEST(EngineLoadsContent, EverySoundGetsADeckWithItsFormatAndLength) {
    TestGame game;
    Assets::instance->SetContentPath("../Content/");
    for (const std::string& name : SoundNames()) {
        SCOPED_TRACE(name);
        const Sound header = SoundHeader(name);
        // Each sound is tried both ways, loaded whole (false) and streamed (true), and both
        // decoders must report the same format and length.
        for (bool stream : {false, true}) {
            AudioAsset* asset = Assets::instance->RequestAudio(name, stream);
            ASSERT_NE(asset, nullptr);
            AudioDeck* deck = Audio::instance->CreateDeck(asset);
            ASSERT_NE(deck, nullptr);
            EXPECT_EQ(deck->decoder->channels, header.channels);
            EXPECT_EQ(deck->decoder->sampleRate, 44100);
            // Whole milliseconds, truncated: 88200 declared frames give 88200 * 1000 / 44100 =
            // 2000 ms.
            EXPECT_EQ(deck->decoder->lengthMs, static_cast<uint32_t>(header.declaredFrames * 1000 / 44100));
            // The deck goes first, then the asset it was created from, the reverse of their
            // creation.
            Audio::instance->DestroyDeck(deck);
            asset->RemoveReference();
        }
    }
}
