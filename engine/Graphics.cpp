/*
 * Fixed-function OpenGL state and drawing through a GLDevice, which starts headless until
 * SetDevice replaces it. The bound texture and the blend mode are cached so that repeated requests
 * skip the device calls. Resize sets a projection with its origin at the top-left of the window
 * and a uniform scale from the window width; ApplyCamera then builds the view from that scale, the
 * canvas centre and the camera. Quads and text are sent in immediate mode between Begin and End.
 */
#include "Graphics.h"

#include "Camera.h"
#include "Platform.h"
#include "assets/FontAsset.h"
#include "assets/TextureAsset.h"
#include "platform/GLDevice.h"
#include "platform/HeadlessGLDevice.h"

#include <cstdlib>

namespace Vantor {

Graphics* Graphics::instance = nullptr;

// Each construction makes this object the instance; the destructor clears it only if it is still
// this one.
Graphics::Graphics() : device(std::make_unique<HeadlessGLDevice>()) { instance = this; }

Graphics::~Graphics() {
    if (instance == this) instance = nullptr;
}

void Graphics::SetDevice(std::unique_ptr<GLDevice> newDevice) {
    device = std::move(newDevice);
    // The new device's state is unknown, so both caches go back to 0 and the next texture or blend
    // request reaches it.
    boundTexture = 0;
    blend = 0;
}

void Graphics::Init() {
    // Without the extensions the process exits with status 1.
    if (!device->LoadExtensions()) std::exit(1);
    device->Enable(GL_BLEND);
    device->Disable(GL_LIGHTING);
    device->Enable(GL_TEXTURE_2D);
    device->CullFace(GL_BACK);
    device->ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    device->ClearDepth(1.0);
    device->Disable(GL_DEPTH_TEST);
    device->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A single swap shows the cleared frame before any scene draws.
    if (Platform::instance) Platform::instance->SwapBuffers();
    // The virtual canvas defaults to 800 by 600.
    Resize(800, 600);
}

void Graphics::Resize(int width, int height) {
    virtualWidth = width;
    virtualHeight = height;
    int windowWidth = Platform::instance ? Platform::instance->width : 0;
    int windowHeight = Platform::instance ? Platform::instance->height : 0;

    // Window pixel (0, 0) is the top-left corner.
    device->MatrixMode(GL_PROJECTION);
    device->LoadIdentity();
    device->Ortho(0.0, windowWidth, windowHeight, 0.0, -1.0, 1.0);
    device->MatrixMode(GL_MODELVIEW);
    device->LoadIdentity();

    // Only the width decides the scale: the canvas keeps its aspect and fills
    // the window's width, so a wide window shows fewer virtual rows.
    float s = static_cast<float>(windowWidth) / static_cast<float>(width);
    resolutionScale = {s, s};
    // Example: a 1600-pixel-wide window over an 800-wide canvas gives s = 2. The centre uses
    // integer halves, so a width of 801 gives 400.
    screenCenter = {static_cast<float>(width / 2), static_cast<float>(height / 2)};
}

void Graphics::ApplyCamera(const Camera& camera) {
    device->LoadIdentity();
    // Read the calls in reverse for what happens to a point: minus the camera position, then the
    // camera scale, the camera rotation, the shift to the canvas centre, and last the scale to
    // window pixels. The zero z scale flattens every depth to 0.
    device->Scale(resolutionScale.x, resolutionScale.y, 0.0f);
    device->Translate(screenCenter.x, screenCenter.y, 0.0f);
    device->Rotate(camera.rotation, 0.0f, 0.0f, 1.0f);
    device->Scale(camera.scale.x, camera.scale.y, 1.0f);
    device->Translate(-camera.position.x, -camera.position.y, 0.0f);
}

void Graphics::SetBackgroundColor(const Color& color) { device->ClearColor(color.r, color.g, color.b, color.a); }

void Graphics::BindTextureName(uint32_t name) {
    // Skips the device call when the name is already bound.
    if (name == boundTexture) return;
    device->BindTexture(GL_TEXTURE_2D, name);
    boundTexture = name;
}

void Graphics::SetBlend(int blendType) {
    // An unchanged blend type makes no device call.
    if (blendType == blend) return;
    switch (blendType) {
    case BLEND_ALPHA: device->BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
    case BLEND_PREMULTIPLIED: device->BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case BLEND_ADDITIVE: device->BlendFunc(GL_SRC_ALPHA, GL_ONE); break;
    case BLEND_MULTIPLY: device->BlendFunc(GL_ZERO, GL_SRC_COLOR); break;
    default: break; // recorded, but the driver's blend function stays as it was
    }
    blend = blendType;
}

void Graphics::SetColor(const Color& c) {
    // Example: colour (1, 0.5, 0, 0.5) is sent as (0.5, 0.25, 0, 0.5).
    if (blend == BLEND_PREMULTIPLIED)
        device->Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    else
        device->Color(c.r, c.g, c.b, c.a);
}

void Graphics::RenderQuad(float width, float height, Vector2 offset, Vector2 scale, Vector2 position) {
    // The quad is centred on `position`; offset and scale choose the texture region, so offset
    // (0.5, 0) with scale (0.5, 1) maps the right half of the texture.
    float hw = width / 2.0f;
    float hh = height / 2.0f;
    device->Begin(GL_QUADS);
    device->TexCoord(offset.x, offset.y);
    device->Vertex(position.x - hw, position.y - hh, 0.0f);
    device->TexCoord(offset.x + scale.x, offset.y);
    device->Vertex(position.x + hw, position.y - hh, 0.0f);
    device->TexCoord(offset.x + scale.x, offset.y + scale.y);
    device->Vertex(position.x + hw, position.y + hh, 0.0f);
    device->TexCoord(offset.x, offset.y + scale.y);
    device->Vertex(position.x - hw, position.y + hh, 0.0f);
    device->End();
}

void Graphics::Translate(float x, float y, float z) { device->Translate(x, y, z); }
void Graphics::Translate(const Vector2& v) { device->Translate(v.x, v.y, 0.0f); }
void Graphics::Rotate(float degrees, float x, float y, float z) { device->Rotate(degrees, x, y, z); }
void Graphics::Scale(const Vector2& v) { device->Scale(v.x, v.y, 1.0f); }

void Graphics::BindTexture(const TextureAsset* texture) { BindTextureName(texture ? texture->texID : 0); }

void Graphics::BindTexture(const FontAsset* font) { BindTextureName(font ? font->GetTextureName() : 0); }

void Graphics::RenderText(const FontAsset* font, const std::string& text) {
    if (!font) return;
    float x = 0.0f, y = 0.0f; // the baseline starts at the current origin
    float verts[4], texCoords[4];
    // One Begin/End pair covers the whole string, and an empty string sends an empty batch. No
    // texture is bound here, so the glyphs draw with whatever texture is currently bound.
    device->Begin(GL_QUADS);
    for (char c : text) {
        // Control characters and every byte from 128 up have no glyph.
        if (static_cast<signed char>(c) < 32) continue;
        // x and y are passed by pointer for every glyph of the string.
        font->GetGlyphData(c, &x, &y, verts, texCoords);
        // The two corners (verts[0], verts[1]) and (verts[2], verts[3]) span each glyph quad,
        // whose vertices go out in the same order as the corners in RenderQuad.
        device->TexCoord(texCoords[0], texCoords[1]);
        device->Vertex(verts[0], verts[1]);
        device->TexCoord(texCoords[2], texCoords[1]);
        device->Vertex(verts[2], verts[1]);
        device->TexCoord(texCoords[2], texCoords[3]);
        device->Vertex(verts[2], verts[3]);
        device->TexCoord(texCoords[0], texCoords[3]);
        device->Vertex(verts[0], verts[3]);
    }
    device->End();
}

} // namespace Vantor
