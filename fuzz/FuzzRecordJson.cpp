// Any bytes as a Json save record and as Json room data (see FuzzRecord.h).

#include <cstddef>
#include <cstdint>

#include "FuzzRecord.h"
#include "save/FileFormatHandler_Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Kelv::FileFormatHandler_Json handler;
    fuzz::Records(handler, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
