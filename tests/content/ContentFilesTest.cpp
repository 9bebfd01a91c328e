// Every file the game names is in the generated content folder, where the game
// looks for it, and decodes.
#include "ContentFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace ContentFixtures;

namespace {

std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(ContentFiles, TheGameFindsTheContentFolderFromItsWorkingDirectory) {
    // Tests run in <build>/bin, like the game, which reads "../Content/".
    ASSERT_TRUE(std::filesystem::is_directory("../Content")) << "working directory " << std::filesystem::current_path();
    EXPECT_TRUE(std::filesystem::equivalent("../Content", KRESTOVANI_CONTENT_DIR));
}

TEST(ContentFiles, EveryPictureExistsAndDecodes) {
    for (const std::string& name : PictureNames()) {
        SCOPED_TRACE(name);
        const Picture picture = LoadPicture(name);
        EXPECT_TRUE(picture.Loaded()) << ContentPath(name);
    }
}

TEST(ContentFiles, EverySoundIs44kHzOggVorbisThatDecodesToItsDeclaredLength) {
    for (const std::string& name : SoundNames()) {
        SCOPED_TRACE(name);
        const Sound sound = DecodeSound(name);
        ASSERT_TRUE(sound.Loaded()) << ContentPath(name);
        EXPECT_EQ(sound.rate, 44100);
        EXPECT_GT(sound.Frames(), 0u);
        // The last page's granule position must give the exact sample count,
        // or loops drift apart and the music clock mis-counts.
        EXPECT_EQ(static_cast<int64_t>(sound.Frames()), sound.declaredFrames);
    }
}

TEST(ContentFiles, FontIsTheBoldDejaVuWithItsLicenceBesideIt) {
    const std::vector<char> font = ReadBytes(ContentPath("font.ttf"));
    ASSERT_GE(font.size(), 4u);
    // A TrueType file (version 1.0 outline tag), small enough for the engine's 1 MiB read.
    EXPECT_EQ(std::string(font.data(), 4), std::string("\x00\x01\x00\x00", 4));
    EXPECT_LE(font.size(), 1024u * 1024u);
    const std::string system = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (std::filesystem::exists(system)) {
        EXPECT_EQ(font, ReadBytes(system)) << "not a copy of " << system;
    }

    const std::vector<char> licence = ReadBytes(ContentPath("font-licence.txt"));
    const std::string text(licence.begin(), licence.end());
    EXPECT_NE(text.find("DejaVu"), std::string::npos);
    EXPECT_NE(text.find("Bitstream"), std::string::npos) << "the Bitstream Vera terms must travel with the font";
}
