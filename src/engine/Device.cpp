/*
 * Holds one process-wide record that starts with the struct's defaults and is overwritten whole.
 */
#include "engine/Device.h"

namespace engine {

namespace {

DeviceFacts& Current() {
    static DeviceFacts facts;
    return facts;
}

}  // namespace

const DeviceFacts& Device::Facts() { return Current(); }

void Device::Set(const DeviceFacts& facts) { Current() = facts; }

}  // namespace engine
