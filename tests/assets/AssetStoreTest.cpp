// The store: lookup by full path, shared references, release at zero, and the
// files it must refuse without leaving anything behind.
#include "AssetFixtures.h"

#include "assets/AudioAsset.h"
#include "assets/FontAsset.h"
#include "assets/TTFFontAsset.h"
#include "assets/TextureAsset.h"

#include <filesystem>
#include <functional>

using namespace Vantor;
using namespace assettest;

namespace {

// Four opaque red pixels, enough for the 2 x 2 images written below.
const std::vector<Rgba> kRedPixels(4, Rgba{255, 0, 0, 255});

class AssetStore : public AssetTest {
protected:
    // Every test in this suite starts with a.png already in the content folder.
    AssetStore() { content.WritePng("a.png", 2, 2, kRedPixels); }
};

TEST_F(AssetStore, TwoRequestsForOneNameShareOneLoadedAsset) {
    TextureAsset* first = assets.RequestTexture("a.png");
    TextureAsset* second = assets.RequestTexture("a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refCount, 2);
    // The store lists the asset once, however many references it has.
    EXPECT_EQ(assets.assets.size(), 1u);
    EXPECT_EQ(gl->uploads.size(), 1u) << "a hit must not read the file again";
}

TEST_F(AssetStore, FullPathIsThePlainConcatenationOfContentPathAndName) {
    content.WritePng("base/base.png", 2, 2, kRedPixels);
    // The content path already ends in a separator; the name starts with one.
    TextureAsset* texture = assets.RequestTexture("/base/base.png");
    ASSERT_NE(texture, nullptr);
    // The stored name keeps the doubled separator, because the joined path is not normalised.
    EXPECT_EQ(texture->filename, content.Path() + "/base/base.png");
    EXPECT_EQ(texture->type, ASSET_TEXTURE);
    // Lookup is by the exact string: the same file under another spelling is another asset.
    TextureAsset* other = assets.RequestTexture("base/base.png");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, texture);
}

TEST_F(AssetStore, RequestAfterContentPathChangeLooksUpTheNewFullPath) {
    ContentDir elsewhere;
    elsewhere.WritePng("a.png", 1, 1, {Rgba{0, 0, 255, 255}});
    // Requested before the path changes, so it is loaded from the first folder.
    TextureAsset* old = assets.RequestTexture("a.png");
    assets.SetContentPath(elsewhere.Path());
    TextureAsset* fresh = assets.RequestTexture("a.png");
    ASSERT_NE(old, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(old->filename, content.Path() + "a.png") << "loaded assets keep their full paths";
    // A width of 1 shows that the second request read the 1 x 1 blue image from the new folder.
    EXPECT_EQ(fresh->width, 1u);
    // Loading the new file took no reference from the old asset.
    EXPECT_EQ(old->refCount, 1);
    ASSERT_EQ(assets.assets.size(), 2u);
    EXPECT_EQ(assets.assets[0], old) << "the list keeps the order of first load";
    EXPECT_EQ(assets.assets[1], fresh);
}

TEST_F(AssetStore, LastReferenceUnloadsAndRemovesAndTheNextRequestLoadsAgain) {
    TextureAsset* first = assets.RequestTexture("a.png");
    assets.RequestTexture("a.png");
    ASSERT_NE(first, nullptr);
    GLuint name = first->texID;

    // With two references, removing one only lowers the count, and the texture stays alive.
    first->RemoveReference();
    EXPECT_EQ(first->refCount, 1);
    EXPECT_EQ(assets.assets.size(), 1u);
    EXPECT_TRUE(gl->liveTextures.count(name));

    first->RemoveReference(); // the object is gone now
    EXPECT_TRUE(assets.assets.empty());
    // Its texture name has been deleted on the device.
    EXPECT_FALSE(gl->liveTextures.count(name));

    TextureAsset* again = assets.RequestTexture("a.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->refCount, 1);
    // Two uploads in all: the first load's and this one.
    EXPECT_EQ(gl->uploads.size(), 2u) << "the file is loaded afresh";
    EXPECT_EQ(assets.assets, std::vector<Asset*>{again});
}

TEST_F(AssetStore, MissingFileIsTriedAgainOnTheNextRequest) {
    // A failed load is not kept in the store, so the later request tries the file again.
    EXPECT_EQ(assets.RequestTexture("late.png"), nullptr);
    content.WritePng("late.png", 2, 2, kRedPixels);
    TextureAsset* texture = assets.RequestTexture("late.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->refCount, 1);
}

TEST_F(AssetStore, RequestOfAnotherKindForALoadedPathIsRefusedWithoutTakingAReference) {
    content.CopyFrom(kFontFile, "font.ttf");
    TextureAsset* texture = assets.RequestTexture("a.png");
    FontAsset* font = assets.RequestFont("font.ttf");
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(font, nullptr);

    // A path that is already loaded as one kind returns null when asked for as another kind. The
    // counts below show that no reference was taken.
    EXPECT_EQ(assets.RequestFont("a.png"), nullptr);
    EXPECT_EQ(assets.RequestAudio("a.png", false), nullptr);
    EXPECT_EQ(assets.RequestTexture("font.ttf"), nullptr);
    EXPECT_EQ(texture->refCount, 1);
    EXPECT_EQ(font->refCount, 1);
    EXPECT_EQ(assets.assets.size(), 2u);
}

// --- files that must be refused ---------------------------------------------

Bytes Text() {
    std::string s = "This is a note, not a picture or a font.\n";
    return Bytes(s.begin(), s.end());
}

// 8 x 8 pixels, so 64 entries.
Bytes ValidPng() { return EncodePng(8, 8, std::vector<Rgba>(64, Rgba{10, 200, 30, 255})); }

Bytes PngWithGarbledImageData() {
    Bytes png = ValidPng();
    // Chunks follow the 8-byte signature: length, type, data, CRC.
    size_t at = 8;
    while (at + 8 <= png.size()) {
        // The length is big-endian. The first chunk, IHDR, has length 13, so the next chunk starts
        // at 8 + 12 + 13 = 33.
        uint32_t length = (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        if (std::string(png.begin() + at + 4, png.begin() + at + 8) == "IDAT") {
            // Only the data bytes are replaced with a fixed pattern. The chunk length and the
            // stored CRC stay as they were.
            for (uint32_t i = 0; i < length; ++i) png[at + 8 + i] = static_cast<uint8_t>(0xA5 ^ (i * 37));
            return png;
        }
        at += 12 + length;
    }
    // Reached only if the encoder wrote no image data chunk.
    throw std::runtime_error("no IDAT chunk");
}

Bytes FirstBytes(Bytes bytes, size_t count) {
    // Cuts the bytes down to count. The 33-byte case keeps the signature and the whole IHDR chunk
    // but no image data.
    bytes.resize(count);
    return bytes;
}

Bytes Noise(size_t count) {
    Bytes bytes(count);
    // The fixed seed makes the 32-bit xorshift below give the same bytes on every run, so a
    // failure can be reproduced.
    uint32_t state = 2463534242u;
    for (uint8_t& b : bytes) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        // Each byte is the low byte of the state after one step.
        b = static_cast<uint8_t>(state);
    }
    return bytes;
}

enum class Kind { Texture, Font };

struct UnusableFile {
    const char* name;
    Kind kind;
    // Writes the file into the folder; null leaves it missing.
    std::function<void(const ContentDir&, const std::string&)> make;
};

// Wraps a byte maker into a writer, so the bytes are made only when the case runs.
std::function<void(const ContentDir&, const std::string&)> Writes(std::function<Bytes()> bytes) {
    return [bytes](const ContentDir& dir, const std::string& name) { dir.WriteBytes(name, bytes()); };
}

TEST_F(AssetStore, UnusableFilesAreRefusedAndLeaveNothingBehind) {
    // Texture cases cover missing, empty, cut-short, corrupt and non-image files. Font cases add
    // random bytes, a PNG, a 64 KiB prefix of the real font, the bare directory of 8 table
    // records, and a file one byte over the size limit.
    const UnusableFile cases[] = {
        {"missing.png", Kind::Texture, nullptr},
        {"empty.png", Kind::Texture, Writes([] { return Bytes(); })},
        {"signature-and-header-only.png", Kind::Texture, Writes([] { return FirstBytes(ValidPng(), 33); })},
        {"half.png", Kind::Texture, Writes([] { return FirstBytes(ValidPng(), ValidPng().size() / 2); })},
        {"garbled.png", Kind::Texture, Writes(PngWithGarbledImageData)},
        {"note.png", Kind::Texture, Writes(Text)},
        {"missing.ttf", Kind::Font, nullptr},
        {"empty.ttf", Kind::Font, Writes([] { return Bytes(); })},
        {"noise.ttf", Kind::Font, Writes([] { return Noise(4096); })},
        {"note.ttf", Kind::Font, Writes(Text)},
        {"picture.ttf", Kind::Font, Writes(ValidPng)},
        {"first-64k.ttf", Kind::Font, Writes([] { return FirstBytes(ReadFile(kFontFile), 65536); })},
        {"directory-only.ttf", Kind::Font, Writes([] { return FirstBytes(ReadFile(kFontFile), 12 + 16 * 8); })},
        {"oversized.ttf", Kind::Font,
         [](const ContentDir& dir, const std::string& name) {
             // A real font followed by a hole up to one byte past the limit.
             dir.CopyFrom(kFontFile, name);
             // resize_file extends the copy with zero bytes up to kMaxFileBytes + 1.
             std::filesystem::resize_file(dir.Full(name), TTFFontAsset::kMaxFileBytes + 1);
         }},
    };

    // A loaded asset that every case must leave untouched, still with its single reference.
    TextureAsset* kept = assets.RequestTexture("a.png");
    ASSERT_NE(kept, nullptr);
    for (const UnusableFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Missing cases write nothing, so the request finds no file.
        if (c.make) c.make(content, c.name);
        // The snapshots are taken per case, so each check sees only what this request changed.
        std::set<GLuint> liveBefore = gl->liveTextures;
        size_t uploadsBefore = gl->uploads.size();

        // Both results are cast to Asset* so the two request kinds fit one conditional expression.
        Asset* result = c.kind == Kind::Texture ? static_cast<Asset*>(assets.RequestTexture(c.name))
                                                : static_cast<Asset*>(assets.RequestFont(c.name));
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(assets.assets, std::vector<Asset*>{kept});
        EXPECT_EQ(gl->liveTextures, liveBefore);
        EXPECT_EQ(gl->uploads.size(), uploadsBefore);
    }
    EXPECT_EQ(kept->refCount, 1);
}

TEST_F(AssetStore, AFontOfExactlyTheLimitIsStillRead) {
    // The limit refuses only what lies above it.
    content.CopyFrom(kFontFile, "limit.ttf");
    // Extended with zeros to exactly kMaxFileBytes.
    std::filesystem::resize_file(content.Full("limit.ttf"), TTFFontAsset::kMaxFileBytes);
    EXPECT_NE(assets.RequestFont("limit.ttf"), nullptr);
}

} // namespace
