#pragma once

#include "Color.h"
#include "Vector2.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vantor {

class Camera;
class FontAsset;
class GLDevice;
class TextureAsset;

enum BlendType {
    BLEND_ALPHA = 1,
    BLEND_PREMULTIPLIED = 2,
    BLEND_ADDITIVE = 3,
    BLEND_MULTIPLY = 4,
};

// The thin layer over fixed-function OpenGL: maps the game's virtual canvas onto
// the window, builds camera matrices, and caches the bound texture and blend
// mode. The cache is only true while every bind and blend change goes through
// here, so drawables must never call the device for those directly.
class Graphics {
public:
    static Graphics* instance;

    // Window pixels per virtual pixel; both components are window width / virtual width.
    Vector2 resolutionScale;
    Vector2 screenCenter;
    int32_t virtualWidth = 0;
    int32_t virtualHeight = 0;
    uint32_t boundTexture = 0;
    int blend = 0;

    Graphics();
    ~Graphics();

    // The device all drawing goes through (headless until the window exists).
    static GLDevice& Device() { return *instance->device; }
    void SetDevice(std::unique_ptr<GLDevice> newDevice);

    void Init();
    void Resize(int width, int height);
    void ApplyCamera(const Camera& camera);
    void SetBackgroundColor(const Color& color);
    void BindTexture(const TextureAsset* texture);
    void BindTexture(const FontAsset* font);
    void SetBlend(int blendType);
    void SetColor(const Color& color);
    void RenderQuad(float width, float height, Vector2 textureOffset, Vector2 textureScale, Vector2 position);
    // Draws a line of text from the current origin along its baseline; the caller
    // has bound the font's atlas and set blend, colour and transform.
    void RenderText(const FontAsset* font, const std::string& text);
    void Translate(float x, float y, float z);
    void Translate(const Vector2& v);
    void Rotate(float degrees, float x, float y, float z);
    void Scale(const Vector2& v);

private:
    void BindTextureName(uint32_t name);

    std::unique_ptr<GLDevice> device;
};

} // namespace Vantor
