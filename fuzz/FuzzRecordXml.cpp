// Any bytes as a Xml save record and as Xml room data (see FuzzRecord.h).

#include <cstddef>
#include <cstdint>

#include "FuzzRecord.h"
#include "save/FileFormatHandler_Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Kelv::FileFormatHandler_Xml handler;
    fuzz::Records(handler, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
