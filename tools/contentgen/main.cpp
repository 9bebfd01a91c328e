// contentgen: draws and renders the game's content.
//
//   contentgen <outdir> [--font FILE] [--font-licence FILE] [--contact-sheet FILE]
//
// Writes every picture, sound and the font into <outdir> (the game's
// "../Content/"), and a contact sheet of all pictures (by default next to
// <outdir>). Exit code 0 on success, 1 on any failure, 2 on bad arguments.
#include "ContentGenerator.h"

#include <chrono>
#include <cstring>
#include <iostream>

namespace {

int Usage() {
    std::cerr << "usage: contentgen <outdir> [--font FILE] [--font-licence FILE] [--contact-sheet FILE]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    ContentGen::ContentGenerator::Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--font") == 0 && hasValue) options.fontPath = argv[++i];
        else if (std::strcmp(argv[i], "--font-licence") == 0 && hasValue) options.fontLicencePath = argv[++i];
        else if (std::strcmp(argv[i], "--contact-sheet") == 0 && hasValue) options.contactSheetPath = argv[++i];
        else if (argv[i][0] != '-' && options.outputDir.empty()) options.outputDir = argv[i];
        else return Usage();
    }
    if (options.outputDir.empty()) return Usage();

    const auto start = std::chrono::steady_clock::now();
    ContentGen::ContentGenerator generator(options);
    const bool ok = generator.Run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::cout << "contentgen: " << (ok ? "wrote" : "FAILED writing") << " content to " << options.outputDir << " in "
              << took.count() << " s\n";
    return ok ? 0 : 1;
}
