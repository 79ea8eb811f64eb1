#pragma once
// A font file known by path; the backend rasterises it. Sizes are chosen per text element.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Resources.h"

namespace engine {

class Font final : public Asset {
public:
    Font(std::string name, std::string path);
    std::string_view KindName() const override { return "Font"; }
    const std::string& path() const { return filePath; }

    // A TrueType or OpenType file, named after the file's stem. A missing file or one that is not
    // a font gives null and an error text.
    static std::unique_ptr<Font> LoadFromFile(const std::string& path, std::string& error);

private:
    std::string filePath;
};

}  // namespace engine
