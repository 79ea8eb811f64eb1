// Any bytes given to the PNG decoder give a picture of the size it announces, or an error.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/media/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto image = engine::PngDecoder::Decode({data, size}, error);
    if (image) {
        const auto expected = static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4;
        if (image->width < 1 || image->height < 1 || image->rgba.size() != expected) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // every refusal says why
    }
    return 0;
}
