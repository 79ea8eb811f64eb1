#include "engine/loader/TypeShape.h"

namespace engine::loader {

std::string ShortName(std::string_view fullName) {
    // Template arguments may hold dots of their own: cut before the first '<'.
    const std::size_t angle = fullName.find('<');
    const std::size_t dot = fullName.substr(0, angle).rfind('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

}  // namespace engine::loader
