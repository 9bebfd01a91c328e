#pragma once
#include "Image.h"

#include <string>
#include <vector>

namespace ContentGen {

class SoundBuffer;

// Writes the game's whole content folder: every picture, sound and the font
// with its licence, plus a contact sheet of the pictures. Output depends only
// on the generator's source (all randomness is seeded), so every build
// produces identical files.
class ContentGenerator {
public:
    struct Options {
        std::string outputDir;
        std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        std::string fontLicencePath = "/usr/share/doc/fonts-dejavu-core/copyright";
        std::string contactSheetPath; // empty: "<outputDir>/../contact-sheet.png"
    };

    static constexpr const char* FONT_FILE = "font.ttf";
    static constexpr const char* FONT_LICENCE_FILE = "font-licence.txt";
    // Vorbis quality (-0.1 .. 1): about 128 kbit/s for stereo music.
    static constexpr float OGG_QUALITY = 0.4f;

    explicit ContentGenerator(Options options);
    // Returns false (after reporting on stderr) if any file could not be written.
    bool Run();

private:
    bool WritePictures();
    bool WriteSounds();
    bool CopyFont();
    bool WritePicture(const std::string& name, const Image& picture);
    bool WriteSound(const std::string& name, const SoundBuffer& sound) const;
    std::string PathOf(const std::string& name) const;
    void Fail(const std::string& what);

    Options options;
    std::vector<Image> sheetPictures;
    bool failed = false;
};

} // namespace ContentGen
