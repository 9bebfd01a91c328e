#pragma once

#include "Game.h"
#include "TestGame.h"
#include "assets/Assets.h"
#include "platform/HeadlessGLDevice.h"

#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// Fixtures for the asset and drawable tests: a throw-away content folder that
// the tests fill with files they make themselves, and a headless device that
// also keeps what was uploaded, so pixel values can be checked without a window.
namespace assettest {

using Bytes = std::vector<uint8_t>;

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// The TrueType font the project uses (Debian fonts-dejavu-core).
inline const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A fresh folder under the system's temporary directory, removed afterwards.
class ContentDir {
public:
    ContentDir();
    ~ContentDir();
    ContentDir(const ContentDir&) = delete;
    ContentDir& operator=(const ContentDir&) = delete;

    // With a trailing separator, ready to be a content path.
    std::string Path() const { return root.string() + "/"; }
    std::string Full(const std::string& name) const { return Path() + name; }

    void WritePng(const std::string& name, int width, int height, const std::vector<Rgba>& pixels) const;
    void WriteBytes(const std::string& name, const Bytes& bytes) const;
    void CopyFrom(const std::string& source, const std::string& name) const;

private:
    std::filesystem::path root;
};

Bytes ReadFile(const std::string& path);
// A valid PNG of one colour, in memory.
Bytes EncodePng(int width, int height, const std::vector<Rgba>& pixels);
// The same font with 1 MiB of padding between its table directory and its
// tables: every glyph lies beyond the first MiB of the file.
Bytes PadFontTables(const Bytes& font, uint32_t padding);

// A font's own design metrics, read straight from the file and scaled the way
// a bake at 64 pixels scales them: the yardstick for where baked glyphs land.
class FontMetrics {
public:
    explicit FontMetrics(const std::string& path);
    float Advance(char c) const;
    // Ink box with y growing downwards from the baseline, for a pen at 0.
    void Box(char c, float& left, float& top, float& right, float& bottom) const;

private:
    Bytes data;
    stbtt_fontinfo info;
    float scale = 0;
};

// A headless device that also records uploads, texture parameters,
// translations and which texture names are alive.
class RecordingDevice : public Vantor::HeadlessGLDevice {
public:
    struct Upload {
        GLuint texture;
        GLint internalFormat;
        GLsizei width, height;
        GLenum format;
        Bytes pixels;
    };
    struct Translation {
        float x, y, z;
    };

    std::vector<Upload> uploads;
    // Per texture name, the last value set for each parameter.
    std::map<GLuint, std::map<GLenum, GLint>> parameters;
    std::vector<Translation> translations;
    std::set<GLuint> liveTextures;

    void GenTexture(GLuint* name) override;
    void DeleteTexture(GLuint name) override;
    void TexParameter(GLenum target, GLenum name, GLint value) override;
    void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                    GLenum type, const void* pixels) override;
    void Translate(float x, float y, float z) override;

    const Upload* LastUploadOf(GLuint texture) const;
};

// Installs a RecordingDevice in the running Game's Graphics and returns it.
RecordingDevice* InstallRecordingDevice();

// A headless Game with a recording device and an empty content folder as
// the content path; update steps of the game's fixed length.
class AssetTest : public ::testing::Test {
protected:
    AssetTest() {
        assets.SetContentPath(content.Path());
        Vantor::deltaTime = Vantor::Game::kStepSeconds;
    }

    TestGame game;
    RecordingDevice* gl = InstallRecordingDevice();
    ContentDir content;
    Vantor::Assets& assets = *Vantor::Assets::instance;
};

} // namespace assettest
