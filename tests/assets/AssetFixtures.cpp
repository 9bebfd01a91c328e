/*
 * Backs the asset tests' fixtures. A per-instance temporary content folder is filled with PNGs and
 * font bytes the tests make themselves, using helpers that encode PNGs with stb_image_write and
 * shift a TrueType font's tables. FontMetrics scales a font's own outline metrics the way a
 * 64-pixel bake does. RecordingDevice forwards each call to the headless device first and then
 * logs it. Tests install that device into the running Game's Graphics, write files into a
 * ContentDir and request assets. They then inspect the logged uploads, parameters, translations
 * and live texture names.
 */
#include "AssetFixtures.h"

#include "Graphics.h"

#include <atomic>
#include <fstream>
#include <stb_image_write.h>
#include <stdexcept>
#include <unistd.h>

namespace assettest {

namespace fs = std::filesystem;

ContentDir::ContentDir() {
    // The process id keeps parallel test processes apart, and the counter keeps several folders in
    // one process apart: the second ContentDir made in a process gets the suffix -<pid>-1.
    static std::atomic<int> counter{0};
    root = fs::temp_directory_path() /
           ("krestovani-assets-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Clears anything left behind by an earlier run that had the same process id.
    fs::remove_all(root);
    fs::create_directories(root);
}

ContentDir::~ContentDir() {
    // The error_code overload keeps remove_all from throwing out of a destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void ContentDir::WritePng(const std::string& name, int width, int height, const std::vector<Rgba>& pixels) const {
    WriteBytes(name, EncodePng(width, height, pixels));
}

void ContentDir::WriteBytes(const std::string& name, const Bytes& bytes) const {
    fs::path path = root / name;
    // Lets names with subfolders, such as base/base.png, be written without making the folder
    // first.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state catches both a failed open and a failed write.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void ContentDir::CopyFrom(const std::string& source, const std::string& name) const {
    WriteBytes(name, ReadFile(source));
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    // Binary mode and istreambuf_iterator keep every byte, with no whitespace skipped and no line
    // ends translated.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes EncodePng(int width, int height, const std::vector<Rgba>& pixels) {
    // Each Rgba is one pixel, so a 2 x 2 image needs exactly 4 entries.
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::invalid_argument("pixel count does not match the size");
    Bytes png;
    // stb_image_write may call this several times, and each call appends its piece of the encoded
    // stream to png.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<Bytes*>(context);
        auto* bytes = static_cast<uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // Four components and a row stride of width * 4 bytes match the tightly packed Rgba vector. A
    // zero return means encoding failed.
    if (!stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4))
        throw std::runtime_error("PNG encoding failed");
    return png;
}

namespace {
// Big-endian reads and writes, the byte order of TrueType tables.
uint32_t Get32(const Bytes& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
} // namespace

Bytes PadFontTables(const Bytes& font, uint32_t padding) {
    // numTables sits at bytes 4 and 5 of the TrueType offset table. The 12-byte header is followed
    // by one 16-byte record per table, so 8 tables end the directory at byte 140.
    size_t tableCount = (font[4] << 8) | font[5];
    size_t directoryEnd = 12 + 16 * tableCount;
    Bytes padded(font.begin(), font.begin() + static_cast<long>(directoryEnd));
    for (size_t i = 0; i < tableCount; ++i) {
        // The offset field lies 8 bytes into each record. Each table moves back by the padding:
        // offset 300 becomes 300 + 1048576 for 1 MiB.
        size_t offsetField = 12 + 16 * i + 8;
        uint32_t offset = Get32(font, offsetField);
        // A table that starts inside the directory could not be moved with the rest, so such a
        // font is refused.
        if (offset < directoryEnd) throw std::runtime_error("table inside the directory");
        Put32(padded, offsetField, offset + padding);
    }
    // Zero bytes fill the gap after the copied directory, and the original tables follow
    // unchanged.
    padded.resize(directoryEnd + padding, 0);
    padded.insert(padded.end(), font.begin() + static_cast<long>(directoryEnd), font.end());
    return padded;
}

// data is declared before info, so the bytes are read first. stbtt_InitFont points into them
// without copying, so they must live as long as info.
FontMetrics::FontMetrics(const std::string& path) : data(ReadFile(path)) {
    if (!stbtt_InitFont(&info, data.data(), 0)) throw std::runtime_error("not a font: " + path);
    // Scales font units so the ascent-to-descent span is 64 pixels.
    scale = stbtt_ScaleForPixelHeight(&info, 64.0f);
}

float FontMetrics::Advance(char c) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
    return advance * scale;
}

void FontMetrics::Box(char c, float& left, float& top, float& right, float& bottom) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBox(&info, c, &x0, &y0, &x1, &y1);
    // stb_truetype's y grows upwards, so top comes from the negated upper edge and bottom from the
    // negated lower edge. A box from -10 to 50 units gives top -50 * scale and bottom 10 * scale.
    left = x0 * scale, right = x1 * scale, top = -y1 * scale, bottom = -y0 * scale;
}

void RecordingDevice::GenTexture(GLuint* name) {
    HeadlessGLDevice::GenTexture(name);
    liveTextures.insert(*name);
}

void RecordingDevice::DeleteTexture(GLuint name) {
    HeadlessGLDevice::DeleteTexture(name);
    liveTextures.erase(name);
}

void RecordingDevice::TexParameter(GLenum target, GLenum name, GLint value) {
    HeadlessGLDevice::TexParameter(target, name, value);
    // Filed under whichever texture the base device has bound at the time of the call.
    parameters[boundTexture][name] = value;
}

void RecordingDevice::TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                                 GLenum format, GLenum type, const void* pixels) {
    HeadlessGLDevice::TexImage2D(target, level, internalFormat, width, height, format, type, pixels);
    // Only RGBA counts as 4 bytes per pixel, and any other format is copied as 1 byte per pixel.
    // The 512 x 512 GL_ALPHA font atlas gives 262144 bytes.
    size_t bytesPerPixel = format == GL_RGBA ? 4 : 1;
    auto* first = static_cast<const uint8_t*>(pixels);
    uploads.push_back({boundTexture, internalFormat, width, height, format,
                       Bytes(first, first + static_cast<size_t>(width) * height * bytesPerPixel)});
}

void RecordingDevice::Translate(float x, float y, float z) {
    HeadlessGLDevice::Translate(x, y, z);
    translations.push_back({x, y, z});
}

const RecordingDevice::Upload* RecordingDevice::LastUploadOf(GLuint texture) const {
    // Searching from the newest upload makes a texture uploaded twice report its latest pixels.
    // The result is nullptr if the texture never got an upload.
    for (auto it = uploads.rbegin(); it != uploads.rend(); ++it)
        if (it->texture == texture) return &*it;
    return nullptr;
}

RecordingDevice* InstallRecordingDevice() {
    auto device = std::make_unique<RecordingDevice>();
    RecordingDevice* raw = device.get();
    // Graphics takes ownership. The returned pointer stays usable while Graphics keeps this
    // device.
    Vantor::Graphics::instance->SetDevice(std::move(device));
    return raw;
}

} // namespace assettest
