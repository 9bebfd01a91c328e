/*
 * Draws a textured quad for an entity and looks after the sprite's texture reference: the
 * constructor obtains the texture, the copy constructor adds a reference, and the destructor gives
 * one back. Update keeps the blend mode in step with the texture's alpha before Render uses it.
 */
#include "graphics/Sprite.h"

#include "Entity.h"
#include "assets/Assets.h"
#include "assets/TextureAsset.h"
#include "platform/GLDevice.h"

namespace Vantor {

Sprite::Sprite(const std::string& filename, float w, float h) : width(w), height(h) {
    // Without an Assets instance, no texture is requested, and the sprite draws untextured at the
    // size it was given.
    if (Assets::instance) texture = Assets::instance->RequestTexture(filename);
    // For example, Sprite("a.png", 32) with a 64×48 image ends up 64×48, and the 32 is ignored.
    if (texture && (width == -1.0f || height == -1.0f)) {
        width = static_cast<float>(texture->width);
        height = static_cast<float>(texture->height);
    }
}

Sprite::Sprite(const Sprite& other) : Graphic(other), texture(other.texture), width(other.width),
    height(other.height), textureOffset(other.textureOffset), textureScale(other.textureScale),
    offset(other.offset), scale(other.scale), blend(other.blend) {
    if (texture) texture->AddReference();
}

Sprite::~Sprite() {
    if (texture) texture->RemoveReference();
    texture = nullptr;
}

void Sprite::Update() {
    if (!texture) return;
    if (blend == BLEND_ALPHA && texture->premultiplied)
        blend = BLEND_PREMULTIPLIED;
    else if (blend == BLEND_PREMULTIPLIED && !texture->premultiplied)
        blend = BLEND_ALPHA;
}

void Sprite::Render(Entity* entity) {
    Graphics& graphics = *Graphics::instance;
    GLDevice& gl = Graphics::Device();
    // The push/pop pair keeps this translate, rotate and scale from carrying over into later
    // drawing.
    gl.PushMatrix();
    gl.Translate(position.x + offset.x, position.y - offset.y, 0.0f);
    gl.Rotate(rotation, 0.0f, 0.0f, 1.0f);
    gl.Scale(scale.x, scale.y, 1.0f);
    graphics.BindTexture(texture);
    graphics.SetBlend(blend);
    // With no entity, the sprite draws in white.
    graphics.SetColor(entity ? entity->color : Color::white);
    graphics.RenderQuad(width, height, textureOffset, textureScale, Vector2::zero);
    gl.PopMatrix();
    // Fixed-function drawing for whatever comes next.
    gl.UseProgram(0);
}

void Sprite::GetWidthHeight(int* w, int* h) {
    if (!texture) return;
    *w = static_cast<int>(texture->width);
    *h = static_cast<int>(texture->height);
}

} // namespace Vantor
