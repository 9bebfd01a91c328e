#pragma once
#include "Image.h"

#include <string>
#include <vector>

namespace ContentGen {

class CityPictures;

// Every picture on one PNG, for a person to judge at a glance: small ones
// enlarged (nearest neighbour, as the game draws them) on a checkerboard that
// shows their transparency, then the road tiles assembled with the game's
// rotations into a little street map, so misaligned roads stand out.
class ContactSheet {
public:
    void Add(const Image& picture);
    void AddCityPreview(const CityPictures& city);
    bool Save(const std::string& path) const;

private:
    std::vector<Image> entries;
};

} // namespace ContentGen
