#include "assets/TextureAsset.h"

#include "Graphics.h"
#include "platform/GLDevice.h"

#include <memory>
#include <stb_image.h>

namespace Vantor {

namespace {

constexpr int kRequestedComponents = 4; // always RGBA, whatever the file holds

struct StbImageDeleter {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
using ImagePixels = std::unique_ptr<stbi_uc, StbImageDeleter>;

} // namespace

TextureAsset::~TextureAsset() { Unload(); }

void TextureAsset::PremultiplyAlpha(uint8_t* rgba, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i) {
        uint8_t* p = rgba + i * 4;
        double a = p[3] / 255.0;
        p[0] = static_cast<uint8_t>(p[0] * a);
        p[1] = static_cast<uint8_t>(p[1] * a);
        p[2] = static_cast<uint8_t>(p[2] * a);
    }
}

bool TextureAsset::Load(const std::string& fullPath, FilterType filterType, bool repeatHorizontally,
                        bool repeatVertically, bool premultiply) {
    repeatY = repeatVertically;
    filter = filterType;
    repeatX = repeatHorizontally;
    filename = fullPath;
    premultiplied = premultiply;

    // Decoding comes before any GL work so that a file that cannot be used
    // leaves no texture name behind.
    int w = 0, h = 0, components = 0;
    ImagePixels pixels(stbi_load(fullPath.c_str(), &w, &h, &components, kRequestedComponents));
    if (!pixels || w <= 0 || h <= 0) return false;

    if (!Graphics::instance) return false;
    GLDevice& gl = Graphics::Device();
    GLuint name = 0;
    gl.GenTexture(&name);
    texID = name;
    // Bound through Graphics so that its record of the bound texture stays
    // true: a stale record would make the next sprite skip its own bind and
    // draw with this image.
    Graphics::instance->BindTexture(this);
    gl.Enable(GL_TEXTURE_2D);

    bool linear = filter == FILTER_LINEAR;
    gl.TexParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    gl.TexParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    gl.TexParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeatX ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    gl.TexParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeatY ? GL_REPEAT : GL_CLAMP_TO_EDGE);

    if (premultiply) PremultiplyAlpha(pixels.get(), static_cast<size_t>(w) * static_cast<size_t>(h));
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);

    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    // Made whatever the filter: nearest filtering never samples the levels,
    // but the texture stays complete if the filter is changed later.
    gl.GenerateMipmap(GL_TEXTURE_2D);
    return true;
}

void TextureAsset::Reload() {
    if (filename.empty()) return;
    Unload();
    Load(filename, filter, repeatX, repeatY, false);
}

void TextureAsset::Unload() {
    if (texID == 0) return;
    // With no Graphics the context is gone and the texture with it.
    if (Graphics::instance) {
        // Deleting the bound texture reverts the binding to 0 and frees the
        // name for reuse; the record must follow, or the next texture given
        // the same name would never be bound.
        if (Graphics::instance->boundTexture == texID)
            Graphics::instance->BindTexture(static_cast<const TextureAsset*>(nullptr));
        Graphics::Device().DeleteTexture(texID);
    }
    texID = 0;
}

} // namespace Vantor
