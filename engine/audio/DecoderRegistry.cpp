/*
 * A table from extension to factory: Register fills it, and callers look up a file name's
 * ExtensionOf with Find.
 */
#include "audio/DecoderRegistry.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace Vantor {

// Keys are stored exactly as given, so they must be lower case to match ExtensionOf; an extension
// registered twice keeps the later factory.
void DecoderRegistry::Register(const std::string& extensions, Factory factory) {
    std::istringstream words(extensions);
    std::string extension;
    while (words >> extension) factories[extension] = factory;
}

DecoderRegistry::Factory DecoderRegistry::Find(const std::string& extension) const {
    auto it = factories.find(extension);
    return it == factories.end() ? nullptr : it->second;
}

std::string DecoderRegistry::ExtensionOf(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    // "Track.OGG" gives "ogg", "a.tar.gz" gives "gz", and a name ending in a dot gives an empty
    // string.
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace Vantor
