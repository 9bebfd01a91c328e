/*
 * Checks that the WAVE decoder accepts only plain PCM files of the supported shapes and plays
 * exactly the bytes of their data chunk, whether the asset is held in memory or streamed from
 * disk. A table of built files drives the main test. Each row pairs a file with the bytes it must
 * play, or marks it for rejection. Whether the decoder refuses the file or is destroyed after
 * playing it, the asset's reference count must end back at 1. Two smaller tests check the text of
 * a rejection and how a finished decoder answers seeks.
 */
#include "AudioTestHelpers.h"
#include "audio/WaveDecoder.h"

using namespace Vantor;
using namespace AudioFixtures;

namespace {

constexpr int kRate = 8000;

// Reads 1152 bytes at a time until the decoder sets finished, keeping only the n bytes each read
// reports. The 10,000,000-byte stop ends the loop if a decoder never finishes.
std::vector<uint8_t> ReadEverything(AudioDecoder& decoder) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> chunk(576 * 2);
    while (!decoder.finished) {
        uint32_t n = decoder.ReadData(static_cast<uint32_t>(chunk.size()), chunk.data());
        out.insert(out.end(), chunk.begin(), chunk.begin() + n);
        if (out.size() > 10'000'000) break;
    }
    return out;
}

class WaveDecoderTest : public AssetStoreTest {};

// valid says whether Create must return a decoder; channels and bits are the format it must then
// report, and stay 0 for rejected rows.
struct WaveCase {
    const char* name;
    std::vector<uint8_t> file;
    // Empty when the file must be rejected.
    std::vector<uint8_t> played;
    bool valid;
    int channels = 0;
    int bits = 0;
};

std::vector<WaveCase> Cases() {
    const std::vector<uint8_t> pcm = PcmBytes(Tone(500, 0.05, kRate, 1));
    const std::vector<uint8_t> stereoPcm = PcmBytes(Tone(500, 0.05, kRate, 2));
    // 400 bytes make 200 whole frames for the 8-bit stereo row.
    const std::vector<uint8_t> bytes8(400, 0x90);
    const std::vector<uint8_t> list = Chunk("LIST", std::vector<uint8_t>(40, 'x'));
    const auto fmt16 = Chunk("fmt ", FormatBody(1, 1, kRate, 16));
    // The third argument declares 5000 more bytes than follow, so the decoder must stop at the
    // real end of the file and play just pcm.
    std::vector<uint8_t> oversized = RiffWave({fmt16, Chunk("data", pcm, pcm.size() + 5000)});
    std::vector<uint8_t> truncatedHeader = RiffWave({fmt16, Chunk("data", pcm)});
    // 30 bytes hold the 12-byte RIFF header and only part of the fmt chunk.
    truncatedHeader.resize(30);
    std::vector<uint8_t> notRiff = RiffWave({fmt16, Chunk("data", pcm)});
    // Byte 0 starts the RIFF tag and byte 8 the WAVE form type, so each of these copies breaks
    // just one of the two.
    notRiff[0] = 'X';
    std::vector<uint8_t> notWave = RiffWave({fmt16, Chunk("data", pcm)});
    notWave[8] = 'X';

    return {
        {"mono 16-bit", RiffWave({fmt16, Chunk("data", pcm)}), pcm, true, 1, 16},
        {"stereo 16-bit", RiffWave({Chunk("fmt ", FormatBody(1, 2, kRate, 16)), Chunk("data", stereoPcm)}), stereoPcm,
         true, 2, 16},
        {"stereo 8-bit", RiffWave({Chunk("fmt ", FormatBody(1, 2, kRate, 8)), Chunk("data", bytes8)}), bytes8, true, 2,
         8},
        {"fmt with extension bytes", RiffWave({Chunk("fmt ", FormatBody(1, 1, kRate, 16, 2)), Chunk("data", pcm)}), pcm,
         true, 1, 16},
        {"list chunk after the samples", RiffWave({fmt16, Chunk("data", pcm), list}), pcm, true, 1, 16},
        {"data size larger than the file", oversized, pcm, true, 1, 16},
        {"empty data", RiffWave({fmt16, Chunk("data", {})}), {}, true, 1, 16},
        {"chunk between fmt and data", RiffWave({fmt16, list, Chunk("data", pcm)}), {}, false},
        {"short fmt", RiffWave({Chunk("fmt ", std::vector<uint8_t>(14, 1)), Chunk("data", pcm)}), {}, false},
        {"float samples", RiffWave({Chunk("fmt ", FormatBody(3, 1, kRate, 32)), Chunk("data", pcm)}), {}, false},
        {"extensible", RiffWave({Chunk("fmt ", FormatBody(0xFFFE, 1, kRate, 16, 24)), Chunk("data", pcm)}), {}, false},
        {"24-bit", RiffWave({Chunk("fmt ", FormatBody(1, 1, kRate, 24)), Chunk("data", pcm)}), {}, false},
        {"six channels", RiffWave({Chunk("fmt ", FormatBody(1, 6, kRate, 16)), Chunk("data", pcm)}), {}, false},
        {"truncated header", truncatedHeader, {}, false},
        {"not RIFF", notRiff, {}, false},
        {"not WAVE", notWave, {}, false},
        {"no data chunk", RiffWave({fmt16}), {}, false},
    };
}

} // namespace

// A playable file plays exactly its data chunk; anything else is turned away,
// giving its asset reference back.
TEST_F(WaveDecoderTest, PlaysExactlyTheDataChunkOrRejectsTheFile) {
    int n = 0;
    for (const WaveCase& c : Cases()) {
        // Each file is tried fully loaded and streamed; n gives every run its own file name.
        for (bool stream : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (stream ? " from disk" : " in memory"));
            AudioAsset* asset = MakeAsset(dir, std::to_string(n++) + ".wav", c.file, stream);
            ASSERT_NE(asset, nullptr);
            std::unique_ptr<AudioDecoder> decoder = WaveDecoder::Create(asset);
            ASSERT_EQ(decoder != nullptr, c.valid);
            if (!decoder) {
                // A refused file must give back any reference Create took.
                EXPECT_EQ(asset->refCount, 1);
                continue;
            }
            EXPECT_EQ(decoder->channels, c.channels);
            EXPECT_EQ(decoder->bitsPerSample, c.bits);
            EXPECT_EQ(decoder->sampleRate, kRate);
            EXPECT_EQ(ReadEverything(*decoder), c.played);
            // Destroying the decoder must release its hold on the asset.
            decoder.reset();
            EXPECT_EQ(asset->refCount, 1);
        }
    }
}

TEST_F(WaveDecoderTest, RejectionSaysWhy) {
    const auto pcm = PcmBytes(Tone(500, 0.01, kRate, 1));
    AudioAsset* asset = MakeAsset(dir, "between.wav",
                                  RiffWave({Chunk("fmt ", FormatBody(1, 1, kRate, 16)), Chunk("LIST", {1, 2}),
                                            Chunk("data", pcm)}));
    WaveDecoder decoder(asset);
    ASSERT_FALSE(decoder.IsValid());
    // The LIST chunk sits where the data chunk is expected, so the failure is reported as a bad
    // data chunk ID.
    EXPECT_STREQ(decoder.error, " does not have a valid data chunk ID.");
}

// WAVE sounds play once, but a request to start over (what Play does on a
// stopped deck) goes back to the first sample; any other seek is ignored.
TEST_F(WaveDecoderTest, PlaysOnceAndStartsOverOnlyFromTheBeginning) {
    const auto pcm = PcmBytes(Tone(500, 0.05, kRate, 1));
    AudioAsset* asset = MakeAsset(dir, "once.wav", PcmWave(Tone(500, 0.05, kRate, 1), 1, kRate));
    std::unique_ptr<AudioDecoder> decoder = WaveDecoder::Create(asset);
    // Even with loops requested, the file plays through only once.
    decoder->loopsRemaining = 3;
    EXPECT_EQ(ReadEverything(*decoder), pcm);
    // Once playback has finished, a seek to 20 ms yields no bytes and is cleared to kNoSeek.
    decoder->seekMs = 20;
    std::vector<uint8_t> chunk(64);
    EXPECT_EQ(decoder->ReadData(64, chunk.data()), 0u);
    EXPECT_EQ(decoder->seekMs, AudioDecoder::kNoSeek);
    // A seek to 0 plus clearing finished plays the whole file again from its first sample.
    decoder->seekMs = 0;
    decoder->finished = false;
    EXPECT_EQ(ReadEverything(*decoder), pcm);
}
