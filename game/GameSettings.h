#pragma once

namespace Dorn {

// What both scenes set up the same way at the start of their Begin.
constexpr int kCanvasWidth = 512;
constexpr int kCanvasHeight = 320;
// Relative to the working directory: the game runs from the build's bin folder.
inline constexpr const char* kContentPath = "../Content/";
inline constexpr const char* kFontFile = "font.ttf";

} // namespace Dorn
