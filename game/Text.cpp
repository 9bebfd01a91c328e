/*
 * Draws one string with a baked font under its own position, scale and rotation, and gives back
 * the font reference it was handed when destroyed.
 */
#include "Text.h"

#include "Graphics.h"
#include "assets/FontAsset.h"
#include "platform/GLDevice.h"

namespace Dorn {

using namespace Vantor;

Text::Text(const std::string& text, FontAsset* font) : font(font), text(text) {}

Text::~Text() {
    if (font) font->RemoveReference();
    font = nullptr;
}

void Text::Render() {
    if (!font) return;
    GLDevice& gl = Graphics::Device();
    Graphics& graphics = *Graphics::instance;
    // Push and pop keep this text's transform from reaching whatever draws next.
    gl.PushMatrix();
    gl.Translate(position.x, position.y, 0.0f);
    gl.Scale(scale.x, scale.y, 1.0f);
    gl.Rotate(rotation, 0.0f, 0.0f, 1.0f);
    graphics.SetBlend(BLEND_ALPHA);
    graphics.SetColor(color);
    graphics.BindTexture(font);
    graphics.RenderText(font, text);
    gl.PopMatrix();
}

} // namespace Dorn
