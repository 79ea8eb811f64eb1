// Any bytes as a Binary save record and as Binary room data (see FuzzRecord.h).

#include <cstddef>
#include <cstdint>

#include "FuzzRecord.h"
#include "save/FileFormatHandler_Binary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Kelv::FileFormatHandler_Binary handler;
    fuzz::Records(handler, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
