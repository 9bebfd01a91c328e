/*
 * Tests how audio files are matched to decoders: DecoderRegistry's extension parsing and its
 * registration of whitespace-separated extension lists, then Audio::CreateDeck choosing an
 * OggDecoder or WaveDecoder by the asset's name. CreateDeckTest adds an Audio with its decoders
 * registered on top of the temporary asset store. The deck tests also count asset references,
 * since a deck raises the count by one and gives it back when the deck or the whole Audio goes.
 */
#include "AudioTestHelpers.h"
#include "audio/Audio.h"
#include "audio/AudioDeck.h"
#include "audio/OggDecoder.h"
#include "audio/WaveDecoder.h"

#include <filesystem>
#include <typeinfo>

using namespace Vantor;
using namespace AudioFixtures;

TEST(DecoderRegistry, ExtensionIsTheLowerCasedPartAfterTheLastDot) {
    // The extension is everything after the last dot, lower-cased, even across a slash:
    // "dir.d/noext" gives "d/noext". No dot, or a dot at the very end, gives an empty extension.
    const std::pair<const char*, const char*> cases[] = {
        {"menu.ogg", "ogg"}, {"MENU.OGG", "ogg"}, {"a.b.Wave", "wave"}, {"noext", ""},
        {"dir.d/noext", "d/noext"}, {"trailing.", ""}, {"", ""},
    };
    for (auto [name, extension] : cases) EXPECT_EQ(DecoderRegistry::ExtensionOf(name), extension) << name;
}

TEST(DecoderRegistry, RegistersEachWordOfAList) {
    DecoderRegistry registry;
    // Register splits its list on whitespace, so these two calls add four entries (ogg, g2m, wav,
    // wave); leading and trailing blanks and tabs add none.
    registry.Register("ogg g2m", OggDecoder::Create);
    registry.Register("  wav\twave ", WaveDecoder::Create);
    EXPECT_EQ(registry.factories.size(), 4u);
    EXPECT_EQ(registry.Find("g2m"), &OggDecoder::Create);
    EXPECT_EQ(registry.Find("wave"), &WaveDecoder::Create);
    // Unknown and empty extensions give null, with no fallback decoder.
    EXPECT_EQ(registry.Find("mp3"), nullptr);
    EXPECT_EQ(registry.Find(""), nullptr);
}

namespace {

// An asset store and an audio system without a Game or a sound device.
class CreateDeckTest : public AssetStoreTest {
protected:
    CreateDeckTest() { audio.RegisterDecoders(); }

    Audio audio;
};

} // namespace

TEST_F(CreateDeckTest, PicksTheDecoderByExtension) {
    const auto ogg = EncodeOgg(Tone(440, 0.1, 22050, 1), 1, 22050);
    const auto wav = PcmWave(Tone(440, 0.1, 22050, 1), 1, 22050);
    struct Case {
        const char* name;
        const std::vector<uint8_t>& bytes;
        // "h.wav" holds Ogg data and still gives no deck, so a matching extension alone is not
        // enough.
        const std::type_info* decoder; // null: no deck
    } cases[] = {
        {"a.ogg", ogg, &typeid(OggDecoder)},  {"b.OGG", ogg, &typeid(OggDecoder)},   {"c.g2m", ogg, &typeid(OggDecoder)},
        {"d.Wav", wav, &typeid(WaveDecoder)}, {"e.wave", wav, &typeid(WaveDecoder)}, {"f.mp3", ogg, nullptr},
        {"noext", ogg, nullptr},              {"g.ogg.bak", ogg, nullptr},           {"h.wav", ogg, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioAsset* asset = MakeAsset(dir, c.name, c.bytes);
        ASSERT_NE(asset, nullptr);
        AudioDeck* deck = audio.CreateDeck(asset);
        // A deck raises the count to 2; a failed attempt must leave only the caller's 1.
        ASSERT_EQ(deck != nullptr, c.decoder != nullptr);
        if (deck) {
            const AudioDecoder& decoder = *deck->decoder;
            EXPECT_EQ(typeid(decoder), *c.decoder);
            EXPECT_EQ(asset->refCount, 2);
            // Each new deck is appended at the end of audio.decks.
            EXPECT_EQ(audio.decks.back().get(), deck);
        } else {
            EXPECT_EQ(asset->refCount, 1);
        }
    }
    // Null assets give null from all three calls and add no deck, so the list holds just the five
    // made above.
    EXPECT_EQ(audio.CreateDeck(nullptr), nullptr);
    EXPECT_EQ(audio.PlaySound(nullptr), nullptr);
    EXPECT_EQ(audio.PlayMusic(nullptr, 1.0f, 0), nullptr);
    EXPECT_EQ(audio.decks.size(), 5u);
}

// The extension comes from the name below the content path, so dots in the
// content directory do not count.
TEST_F(CreateDeckTest, DotsInTheContentPathDoNotMakeAnExtension) {
    // The content directory name contains a dot while the asset name "beep" has none, so no
    // decoder may match.
    const std::string dotted = dir.path() + "sounds.v2/";
    std::filesystem::create_directory(dotted);
    assets.SetContentPath(dotted);
    WriteFile(dotted + "beep", EncodeOgg(Tone(440, 0.1, 22050, 1), 1, 22050));
    AudioAsset* asset = assets.RequestAudio("beep", false);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(audio.CreateDeck(asset), nullptr);
}

// Audio goes before the asset store: its destructor frees every deck, and the
// decoders give their references back.
TEST_F(CreateDeckTest, DestroyingTheAudioSystemGivesEveryReferenceBack) {
    AudioAsset* asset = MakeAsset(dir, "a.ogg", EncodeOgg(Tone(440, 0.1, 22050, 2), 2, 22050));
    {
        Audio other;
        other.RegisterDecoders();
        other.PlaySound(asset);
        other.PlayMusic(asset, 1.0f, 100);
        other.CreateDeck(asset);
        // Three decks each hold one reference, plus the caller's: 4.
        EXPECT_EQ(asset->refCount, 4);
    }
    // Leaving the scope destroys other and with it all three decks.
    EXPECT_EQ(asset->refCount, 1);
}
