/*
 * Tests AudioSource, which reads an AudioAsset's bytes either from memory or from a file on disk,
 * on top of the temporary asset store fixture. The cases cover Seek and Tell with each origin,
 * reads cut short at the end of the data, a streamed file deleted before the source opens it, and
 * the extra asset reference the source holds while it exists. Each asset is built through
 * MakeAsset, which writes the bytes into the fixture's content directory and then requests them.
 */
#include "AudioTestHelpers.h"
#include "audio/AudioSource.h"

#include <cstdio>
#include <filesystem>
#include <numeric>

using namespace Vantor;
using namespace AudioFixtures;

namespace {

// Fills n bytes with 0, 1, 2, ... so the byte at each offset below 256 equals that offset, and any
// read can be checked against its position.
std::vector<uint8_t> CountingBytes(size_t n) {
    std::vector<uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

class AudioSourceTest : public AssetStoreTest {};

// One seek request: Seek first goes to the absolute position from, then gets offset and origin,
// and Tell must then report expected. For example {50, -20, SEEK_CUR, 30} starts at 50 and moves
// back 20 to 30.
struct SeekCase {
    uint32_t from;
    int64_t offset;
    int origin;
    uint32_t expected;
    // The request points outside the data: memory clamps it, stdio does not.
    bool outside;
};

} // namespace

// Every seek lands inside the data, and the bytes read afterwards are the file's
// own: from memory and from disk alike.
TEST_F(AudioSourceTest, SeekStaysWithinTheDataAndReadsTheFileBytes) {
    const std::vector<uint8_t> bytes = CountingBytes(100);
    const SeekCase cases[] = {
        {0, 10, SEEK_SET, 10, false},  {0, 500, SEEK_SET, 100, true}, {10, 20, SEEK_CUR, 30, false},
        {90, 500, SEEK_CUR, 100, true}, {50, -20, SEEK_CUR, 30, false}, {0, 0, SEEK_END, 100, false},
        {0, -30, SEEK_END, 70, false},  {0, 10, SEEK_END, 100, true},   {0, 1000, SEEK_END, 100, true},
    };
    // Memory runs first, then disk; the disk run skips cases marked outside, since only the memory
    // path clamps them to 100.
    for (bool stream : {false, true}) {
        AudioAsset* asset = MakeAsset(dir, stream ? "s.bin" : "m.bin", bytes, stream);
        ASSERT_NE(asset, nullptr);
        AudioSource source(asset);
        for (const SeekCase& c : cases) {
            if (stream && c.outside) continue;
            SCOPED_TRACE(testing::Message() << (stream ? "disk" : "memory") << " from " << c.from << " offset "
                                            << c.offset << " origin " << c.origin);
            // Each case seeks absolutely to from first, so it does not depend on where the
            // previous read left the position.
            source.Seek(c.from, SEEK_SET);
            EXPECT_EQ(source.Seek(c.offset, c.origin), 0);
            EXPECT_EQ(source.Tell(), static_cast<long>(c.expected));
            uint8_t got[8] = {};
            size_t n = source.Read(got, 1, sizeof got);
            // Up to 8 bytes come back, fewer near the end: at 100 the read returns 0, at 95 it
            // would return 5.
            ASSERT_EQ(n, std::min<size_t>(8, 100 - c.expected));
            for (size_t i = 0; i < n; ++i) EXPECT_EQ(got[i], bytes[c.expected + i]);
        }
    }
}

TEST_F(AudioSourceTest, MemorySourceNeverReadsPastItsData) {
    const std::vector<uint8_t> bytes = CountingBytes(10);
    AudioAsset* asset = MakeAsset(dir, "m.bin", bytes);
    AudioSource source(asset);
    // Seeking 7 past the end of 10 bytes clamps to 10, so nothing is read; then -3 from the end
    // gives position 7, the read returns bytes 7, 8 and 9, and the data is used up.
    source.Seek(7, SEEK_END);
    uint8_t got[16];
    EXPECT_EQ(source.Read(got, 1, sizeof got), 0u);
    source.Seek(-3, SEEK_END);
    EXPECT_EQ(source.Read(got, 1, sizeof got), 3u);
    EXPECT_EQ(got[0], 7);
    EXPECT_EQ(source.Read(got, 1, sizeof got), 0u);
}

TEST_F(AudioSourceTest, StreamedFileThatDisappearsReadsNothing) {
    AudioAsset* asset = MakeAsset(dir, "gone.ogg", CountingBytes(64), true);
    ASSERT_NE(asset, nullptr);
    // The file goes after the asset exists but before the source is built, so opening it fails;
    // Read then gives 0 and Seek still returns 0.
    std::filesystem::remove(dir.path() + "gone.ogg");
    AudioSource source(asset);
    uint8_t got[16];
    EXPECT_EQ(source.Read(got, 1, sizeof got), 0u);
    EXPECT_EQ(source.Seek(0, SEEK_END), 0);
    EXPECT_EQ(source.Read(got, 1, sizeof got), 0u);
}

// The source holds a reference of its own: the asset outlives the caller's
// reference until the source goes, and then leaves the store.
TEST_F(AudioSourceTest, HoldsOneAssetReferenceWhileItExists) {
    AudioAsset* asset = MakeAsset(dir, "m.bin", CountingBytes(32));
    ASSERT_EQ(asset->refCount, 1);
    {
        AudioSource source(asset);
        EXPECT_EQ(asset->refCount, 2);
        // The caller drops its reference; the asset stays in the store because the source's
        // reference keeps it alive, and reads still work.
        asset->RemoveReference();
        EXPECT_EQ(assets.assets.size(), 1u);
        uint8_t got[4];
        EXPECT_EQ(source.Read(got, 1, 4), 4u);
        EXPECT_EQ(got[3], 3);
    }
    EXPECT_TRUE(assets.assets.empty());
}
