#pragma once

#include <map>
#include <memory>
#include <string>

namespace Vantor {

class AudioAsset;
class AudioDecoder;

// Maps lower-case file-name extensions to decoder factories. A factory returns
// null for a file it cannot decode.
class DecoderRegistry {
public:
    using Factory = std::unique_ptr<AudioDecoder> (*)(AudioAsset* asset);

    std::map<std::string, Factory> factories;

    // Registers `factory` under each whitespace-separated extension of `extensions`.
    void Register(const std::string& extensions, Factory factory);
    // Null when no decoder is registered for `extension`.
    Factory Find(const std::string& extension) const;

    // The lower-cased part of `name` after its last "."; empty when the name
    // has no dot, so that such a name never finds a decoder.
    static std::string ExtensionOf(const std::string& name);
};

} // namespace Vantor
