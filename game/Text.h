#pragma once

#include "Entity.h"

#include <string>

namespace Vantor {
class FontAsset;
}

namespace Dorn {

// One line of text drawn with a baked font: every word on the screen (pad
// labels, credit line, countdown, heads-up texts) is a Text. It has no graphic;
// it draws the string itself, with the left end of the baseline at `position`.
class Text : public Vantor::Entity {
public:
    // Not owned by the text alone: it holds the one reference that the
    // caller's Assets::RequestFont gave it, and gives it back on destruction.
    // May be null; a text without a font draws nothing.
    Vantor::FontAsset* font = nullptr;
    // Scenes assign it directly.
    std::string text;

    // Takes over the caller's reference to `font` (one RequestFont per text).
    Text(const std::string& text, Vantor::FontAsset* font);
    ~Text() override;

    // Scales before it rotates, so a rotated heads-up text keeps its proportions
    // on screen; the parent chain, followCamera and depth play no part.
    void Render() override;
};

} // namespace Dorn
