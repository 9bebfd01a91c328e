/*
 * Generates the game's content folder. It creates the output folders, then renders and encodes the
 * sounds on a background task while the calling thread draws and saves the pictures and copies the
 * font and its licence. Each saved picture is also collected onto a contact sheet. Failures are
 * printed to stderr under one mutex. Run returns false if any step failed.
 */
#include "ContentGenerator.h"

#include "CityPictures.h"
#include "ContactSheet.h"
#include "GameMusic.h"
#include "Image.h"
#include "MenuMusic.h"
#include "OggWriter.h"
#include "SoundEffects.h"
#include "SpritePictures.h"
#include "StaticPictures.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <mutex>

namespace ContentGen {

namespace {

// Serialises stderr reports and the setting of failed, because the sound jobs and the picture
// thread can report at the same time.
std::mutex reportMutex;

// The menu's static frames are numbered from 270, the main scene's from 000.
constexpr int MENU_STATIC_FIRST = 270;
// Menu frames are named 270..277, and the main scene's frames 000..004.
constexpr int MENU_STATIC_FRAMES = 8;
constexpr int MAIN_STATIC_FRAMES = 5;

// ("static/staticthree", 270) gives "static/staticthree270.png", and 0 gives "000". Names longer
// than the 64-byte buffer are truncated.
std::string Numbered(const char* prefix, int number) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%03d.png", prefix, number);
    return name;
}

} // namespace

ContentGenerator::ContentGenerator(Options options) : options(std::move(options)) {
    // By default the sheet goes next to the output folder: an outputDir of "build/Content" gives
    // "build/contact-sheet.png".
    if (this->options.contactSheetPath.empty())
        this->options.contactSheetPath =
            (std::filesystem::path(this->options.outputDir).parent_path() / "contact-sheet.png").string();
}

std::string ContentGenerator::PathOf(const std::string& name) const {
    return (std::filesystem::path(options.outputDir) / name).string();
}

void ContentGenerator::Fail(const std::string& what) {
    std::lock_guard lock(reportMutex);
    std::cerr << "contentgen: " << what << "\n";
    failed = true;
}

bool ContentGenerator::Run() {
    std::error_code error;
    // The empty name creates outputDir itself. Folders that already exist leave error unset.
    for (const char* folder : {"", "base", "static"}) {
        std::filesystem::create_directories(PathOf(folder), error);
        if (error) {
            Fail("cannot create " + PathOf(folder) + ": " + error.message());
            return false;
        }
    }
    // Sounds take most of the time; draw the pictures meanwhile.
    auto sounds = std::async(std::launch::async, &ContentGenerator::WriteSounds, this);
    WritePictures();
    CopyFont();
    // WriteSound does not set failed itself; a sound failure only arrives through this return
    // value.
    if (!sounds.get()) failed = true;
    return !failed;
}

bool ContentGenerator::WritePicture(const std::string& name, const Image& picture) {
    // The picture is recorded before it is saved, so it still appears on the contact sheet when
    // its file cannot be written.
    sheetPictures.push_back(picture);
    if (picture.SavePng(PathOf(name))) return true;
    Fail("cannot write " + PathOf(name));
    return false;
}

bool ContentGenerator::WritePictures() {
    const SpritePictures sprites;
    const CityPictures city;
    const StaticPictures tv;
    // Using &= rather than stopping early means every picture is attempted even after one fails.
    bool ok = true;
    ok &= WritePicture("ship.png", sprites.Ship());
    ok &= WritePicture("base/base.png", sprites.Base());
    ok &= WritePicture("base/wheel.png", sprites.Wheel());
    ok &= WritePicture("base/turret.png", sprites.Turret());
    ok &= WritePicture("platform.png", sprites.Platform());
    ok &= WritePicture("logo.png", sprites.Logo());
    ok &= WritePicture("blank.png", sprites.Blank());
    ok &= WritePicture("roadStraight.png", city.RoadStraight());
    ok &= WritePicture("roadCorner.png", city.RoadCorner());
    ok &= WritePicture("road3way.png", city.Road3Way());
    ok &= WritePicture("roadIntersection.png", city.RoadIntersection());
    ok &= WritePicture("yellow.png", city.Plaza());
    ok &= WritePicture("purple.png", city.Block());
    ok &= WritePicture("green.png", city.Park());
    ok &= WritePicture("red.png", city.Roof());
    for (int i = 0; i < MENU_STATIC_FRAMES; ++i)
        ok &= WritePicture(Numbered("static/staticthree", MENU_STATIC_FIRST + i), tv.Frame(3, i, MENU_STATIC_FRAMES));
    for (int i = 0; i < MAIN_STATIC_FRAMES; ++i)
        ok &= WritePicture(Numbered("static/staticone", i), tv.Frame(1, i, MAIN_STATIC_FRAMES));

    ContactSheet sheet;
    for (const Image& picture : sheetPictures) sheet.Add(picture);
    sheet.AddCityPreview(city);
    // A sheet failure does not change ok, but Fail sets failed, so Run still reports it.
    if (!sheet.Save(options.contactSheetPath)) Fail("cannot write " + options.contactSheetPath);
    return ok;
}

bool ContentGenerator::WriteSound(const std::string& name, const SoundBuffer& sound) const {
    // A fresh OggWriter is created for each file, so no encoder is shared between the parallel
    // jobs.
    if (OggWriter(OGG_QUALITY).Write(sound, PathOf(name))) return true;
    std::lock_guard lock(reportMutex);
    std::cerr << "contentgen: cannot write " << PathOf(name) << "\n";
    return false;
}

bool ContentGenerator::WriteSounds() {
    // Each job renders and encodes one file; they share nothing but the output folder.
    std::vector<std::future<bool>> jobs;
    // The lambda captures jobs by reference. It is only called on this thread, before any job is
    // collected.
    const auto launch = [&](std::function<bool()> job) { jobs.push_back(std::async(std::launch::async, std::move(job))); };
    launch([this] { return WriteSound("menu.ogg", MenuMusic().Render()); });
    launch([this] {
        const SoundEffects effects;
        // The non-short-circuit & writes every effect even after an earlier one fails.
        return WriteSound("onPad.ogg", effects.PadTone()) & WriteSound("alarm.ogg", effects.Alarm()) &
               WriteSound("crash.ogg", effects.Scrape()) & WriteSound("exploSmall.ogg", effects.SmallExplosion()) &
               WriteSound("exploBig.ogg", effects.BigExplosion());
    });
    const std::vector<NamedSound> tracks = GameMusic().Render();
    // Each job holds a reference into tracks. This is valid because every job is joined below,
    // before tracks goes out of scope.
    for (const NamedSound& track : tracks) launch([this, &track] { return WriteSound(track.fileName, track.sound); });

    bool ok = true;
    for (auto& job : jobs) ok &= job.get();
    return ok;
}

bool ContentGenerator::CopyFont() {
    std::error_code error;
    // Existing files are overwritten. A font copy that fails returns before the licence is copied.
    const auto copy = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(options.fontPath, PathOf(FONT_FILE), copy, error);
    if (error) {
        Fail("cannot copy the font " + options.fontPath + ": " + error.message());
        return false;
    }
    std::filesystem::copy_file(options.fontLicencePath, PathOf(FONT_LICENCE_FILE), copy, error);
    if (error) {
        Fail("cannot copy the font licence " + options.fontLicencePath + ": " + error.message());
        return false;
    }
    return true;
}

} // namespace ContentGen
