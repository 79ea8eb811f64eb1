#pragma once
// The system libraries a window or an audio device brings in (the GL driver, the desktop bus,
// the sound server) keep allocations of their one-time set-up until the process ends; they are
// not ours to free, so the leak checker of sanitized builds is told to look away while they are
// made. Hold one of these around such a set-up.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

class SystemSetUp {
public:
#if defined(__SANITIZE_ADDRESS__)
    SystemSetUp() { __lsan_disable(); }
    ~SystemSetUp() { __lsan_enable(); }
#else
    SystemSetUp() = default;
#endif
    SystemSetUp(const SystemSetUp&) = delete;
    SystemSetUp& operator=(const SystemSetUp&) = delete;
};

}  // namespace engine
