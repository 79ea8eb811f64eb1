#pragma once
// Device: what kind of machine the game runs on, as game data can ask it (a desktop, a touch
// screen, a web page, and the operating system). The backend that drives the Engine states it
// when it starts, from what it was built for: the desktop window and the headless runner are
// desktops of the system they were compiled on; the web build is a touch-screen web page. Until a
// backend says so, a desktop of an unknown system is assumed. The facts outlive Engine resets,
// since the build does not change while it runs.

namespace engine {

enum class OperatingSystem { Windows, Mac, Linux, iOS, Android, Other };

struct DeviceFacts {
    bool desktop = true;
    bool touchScreen = false;
    bool web = false;
    OperatingSystem system = OperatingSystem::Other;
};

class Device {
public:
    static const DeviceFacts& Facts();
    static void Set(const DeviceFacts& facts);
};

}  // namespace engine
