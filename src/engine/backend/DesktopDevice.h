#pragma once
// The device facts of a desktop build (the window and the headless runner): a desktop of the
// system the program was compiled for.

#include "engine/Device.h"

namespace engine {

inline DeviceFacts DesktopDevice() {
    DeviceFacts facts;
#if defined(__APPLE__)
    facts.system = OperatingSystem::Mac;
#elif defined(_WIN32)
    facts.system = OperatingSystem::Windows;
#elif defined(__linux__)
    facts.system = OperatingSystem::Linux;
#endif
    return facts;
}

}  // namespace engine
