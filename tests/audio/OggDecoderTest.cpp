/*
 * Tests OggDecoder on tones encoded by the fixtures, reading through AudioDecoder::ReadData in the
 * deck's chunk size. DecodeAll gathers 16-bit samples until the decoder sets finished or a byte
 * limit is reached. The cases check the reported format and length, identical output from memory
 * and disk, repeated plays through loopsRemaining, the endless loop, seeking mid-stream through
 * seekMs, and damaged files that either fail to open or end early, with the asset reference
 * returned either way.
 */
#include "AudioTestHelpers.h"
#include "audio/OggDecoder.h"

#include <cstdlib>

using namespace Vantor;
using namespace AudioFixtures;

namespace {

constexpr int kRate = 22050;

// Decodes until the decoder reports its end (or `limit` bytes), in the deck's
// chunk size.
std::vector<int16_t> DecodeAll(AudioDecoder& decoder, size_t limit = 50'000'000) {
    std::vector<int16_t> pcm;
    std::vector<uint8_t> chunk(576 * 4);
    size_t bytes = 0;
    while (!decoder.finished && bytes < limit) {
        uint32_t n = decoder.ReadData(static_cast<uint32_t>(chunk.size()), chunk.data());
        // A zero-byte read without finished would repeat forever, so it ends the loop.
        if (n == 0 && !decoder.finished) break;
        // Joins each byte pair, low byte first, into one sample; an odd trailing byte is dropped.
        for (uint32_t i = 0; i + 1 < n; i += 2) pcm.push_back(static_cast<int16_t>(chunk[i] | (chunk[i + 1] << 8)));
        bytes += n;
    }
    return pcm;
}

class OggDecoderTest : public AssetStoreTest {};

} // namespace

TEST_F(OggDecoderTest, DecodesEveryFrameOnceFromMemoryAndFromDisk) {
    for (int channels : {1, 2}) {
        const std::vector<int16_t> tone = Tone(440, 0.75, kRate, channels);
        const std::vector<uint8_t> file = EncodeOgg(tone, channels, kRate);
        std::vector<int16_t> decoded[2];
        for (bool stream : {false, true}) {
            SCOPED_TRACE(testing::Message() << channels << " channels, " << (stream ? "disk" : "memory"));
            // Each channel count and mode writes its own file name.
            AudioAsset* asset = MakeAsset(dir, std::to_string(channels) + (stream ? "s.ogg" : "m.ogg"), file, stream);
            OggDecoder decoder(asset);
            EXPECT_EQ(decoder.channels, channels);
            EXPECT_EQ(decoder.sampleRate, kRate);
            EXPECT_EQ(decoder.bitsPerSample, 16);
            const size_t frames = tone.size() / channels;
            // Integer division drops a partial millisecond: 16537 frames would give 749, not 750.
            EXPECT_EQ(decoder.lengthMs, static_cast<uint32_t>(frames * 1000 / kRate));
            decoded[stream] = DecodeAll(decoder);
            EXPECT_TRUE(decoder.finished);
            EXPECT_EQ(decoded[stream].size(), tone.size());
        }
        // decoded is indexed by the bool stream, so [0] is memory and [1] is disk.
        EXPECT_EQ(decoded[0], decoded[1]);
    }
}

TEST_F(OggDecoderTest, PlaysLoopsRemainingMoreTimesInARow) {
    const std::vector<int16_t> tone = Tone(300, 0.2, kRate, 2);
    AudioAsset* asset = MakeAsset(dir, "loop.ogg", EncodeOgg(tone, 2, kRate));
    OggDecoder once(asset);
    const std::vector<int16_t> single = DecodeAll(once);
    for (int loops : {1, 2}) {
        OggDecoder decoder(asset);
        decoder.loopsRemaining = loops;
        std::vector<int16_t> all = DecodeAll(decoder);
        // loopsRemaining counts extra plays: 1 gives two copies, 2 gives three, back to back with
        // nothing between them.
        ASSERT_EQ(all.size(), single.size() * (loops + 1)) << loops;
        for (int play = 0; play <= loops; ++play)
            EXPECT_TRUE(std::equal(single.begin(), single.end(), all.begin() + play * single.size())) << play;
        // Each restart uses up one loop, ending at 0.
        EXPECT_EQ(decoder.loopsRemaining, 0);
    }
}

TEST_F(OggDecoderTest, EndlessLoopNeverFinishes) {
    AudioAsset* asset = MakeAsset(dir, "loop.ogg", EncodeOgg(Tone(300, 0.1, kRate, 1), 1, kRate));
    OggDecoder decoder(asset);
    decoder.loopsRemaining = AudioDecoder::kEndlessLoops;
    // Byte limit for ten plays of 0.1 s mono: 10 * 2205 frames * 2 bytes = 44100 bytes.
    const size_t tenPlays = 10 * static_cast<size_t>(0.1 * kRate) * 2;
    std::vector<int16_t> pcm = DecodeAll(decoder, tenPlays);
    // The byte limit stopped the loop: an endless loop never sets finished.
    EXPECT_FALSE(decoder.finished);
    EXPECT_GE(pcm.size() * 2, tenPlays);
}

TEST_F(OggDecoderTest, SeekContinuesFromTheRequestedTime) {
    // Two different tones back to back, so a wrong position shows in the samples.
    const std::vector<int16_t> sweep = Concat({Tone(200, 0.3, kRate, 1), Tone(900, 0.3, kRate, 1)});
    AudioAsset* asset = MakeAsset(dir, "sweep.ogg", EncodeOgg(sweep, 1, kRate));
    OggDecoder plain(asset);
    const std::vector<int16_t> reference = DecodeAll(plain);
    for (int32_t ms : {0, 120, 450}) {
        OggDecoder decoder(asset);
        std::vector<uint8_t> chunk(1000);
        // One 1000-byte chunk is read first so the seek happens mid-stream, not at the start.
        decoder.ReadData(static_cast<uint32_t>(chunk.size()), chunk.data());
        decoder.seekMs = ms;
        std::vector<int16_t> after = DecodeAll(decoder);
        // Once applied, seekMs goes back to kNoSeek.
        EXPECT_EQ(decoder.seekMs, AudioDecoder::kNoSeek);
        // Sample index of the seek time, truncated: 450 ms gives 0.45 * 22050 = 9922.
        const size_t start = static_cast<size_t>(ms / 1000.0 * kRate);
        ASSERT_EQ(after.size(), reference.size() - start) << ms;
        // Only the first 200 samples after the seek are compared, each allowed to differ by up to
        // 2.
        for (size_t i = 0; i < 200; ++i) EXPECT_NEAR(after[i], reference[start + i], 2) << ms << " at " << i;
    }
}

// What vorbisfile cannot open gives a decoder that runs out at once and lets
// go of its asset; what ends early plays what is there, and stops.
TEST_F(OggDecoderTest, DamagedFilesEndEarlyWithoutHarm) {
    const std::vector<int16_t> noise = Noise(1.0, kRate, 2);
    const std::vector<uint8_t> good = EncodeOgg(noise, 2, kRate);
    std::vector<uint8_t> garbage(4000);
    // Fills 4000 bytes with a fixed pattern that is not an Ogg stream.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 7919 >> 3);
    // The first 60 bytes of a valid file, which do not open.
    std::vector<uint8_t> headersOnly(good.begin(), good.begin() + 60);
    std::vector<uint8_t> half(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> corrupted = good;
    // Flips 400 bytes from a third of the way in, leaving the start intact; the file still opens.
    for (size_t i = corrupted.size() / 3; i < corrupted.size() / 3 + 400; ++i) corrupted[i] ^= 0x5A;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool opens;
    } cases[] = {{"garbage", garbage, false}, {"headers cut", headersOnly, false}, {"half", half, true},
                 {"corrupted", corrupted, true}};
    for (const Case& c : cases) {
        for (bool stream : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (stream ? " from disk" : " in memory"));
            AudioAsset* asset = MakeAsset(dir, std::string(c.name) + (stream ? "-s" : "-m") + ".ogg", c.bytes, stream);
            ASSERT_NE(asset, nullptr);
            {
                OggDecoder decoder(asset);
                // stream is null exactly when opening failed, and only an opened decoder keeps a
                // reference.
                EXPECT_EQ(decoder.stream != nullptr, c.opens);
                EXPECT_EQ(asset->refCount, c.opens ? 2 : 1);
                std::vector<int16_t> pcm = DecodeAll(decoder);
                EXPECT_TRUE(decoder.finished);
                if (c.opens) {
                    // An opened damaged file plays more than a fifth of the noise but never more
                    // than all of it.
                    EXPECT_GT(pcm.size(), noise.size() / 5);
                    EXPECT_LE(pcm.size(), noise.size());
                } else {
                    EXPECT_TRUE(pcm.empty());
                }
            }
            // Once the decoder's scope ends, the count is back at the caller's 1, opened or not.
            EXPECT_EQ(asset->refCount, 1);
        }
    }
}
