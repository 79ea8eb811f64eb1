/*
 * Answers a yes-or-no question about the device by matching the chosen platform type against the
 * facts that engine::Device reports.
 */
#include "actions/PlatformActions.h"

#include "actions/ActionRegistration.h"
#include "engine/Device.h"

namespace Kelv {

ActionPlatformCheck::ActionPlatformCheck() {
    category = ActionCategory::Engine;
    title = "Check platform";
}

bool ActionPlatformCheck::CheckCondition() {
    using engine::OperatingSystem;
    const engine::DeviceFacts& device = engine::Device::Facts();
    // The first three cases read separate flags and the rest compare the operating system, so more
    // than one type can hold on the same device, such as Desktop and Windows.
    switch (platformType) {
        case PlatformType::Desktop: return device.desktop;
        case PlatformType::TouchScreen: return device.touchScreen;
        case PlatformType::WebPlayer: return device.web;
        case PlatformType::Windows: return device.system == OperatingSystem::Windows;
        case PlatformType::Mac: return device.system == OperatingSystem::Mac;
        case PlatformType::Linux: return device.system == OperatingSystem::Linux;
        case PlatformType::iOS: return device.system == OperatingSystem::iOS;
        case PlatformType::Android: return device.system == OperatingSystem::Android;
    }
    // A platform type outside the enum counts as no match.
    return false;
}

void RegisterPlatformActions() {
    RegisterAction<ActionPlatformCheck>("ActionPlatformCheck")
        .Summary("Check platform: whether the game runs on a desktop, a touch screen, a web page or a given system.");
}

}  // namespace Kelv
