#pragma once
// The framework's only logging path. Every message gets the trailer below and goes to the
// engine log at the matching level, filtered by the settings' showDebugLogs.
//
// CanDisplay reads ViriZeredoz::settingsManager(), whose lookup never logs, so a missing
// "References" asset cannot make the logger recurse.

#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace Kelv {

class KelvDebug {
public:
    static constexpr std::string_view kTrailer = "\n\n -> Kelv debug logger";

    static void Log(std::string_view message, const engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    static void LogError(std::string_view message, const engine::Object* context = nullptr);

    // No settings manager: everything shows. Otherwise showDebugLogs: Always shows all,
    // OnlyWarningsOrErrors hides infos, Never hides all.
    static bool CanDisplay(bool isInfo);
    // message + trailer.
    static std::string WithTrailer(std::string_view message);
    // Logs "<feature> is not available yet" the first time a step needs a subsystem that is not
    // built yet, so the step is never left out silently; later calls for it say nothing (until
    // the next Engine).
    static void NotAvailableYet(std::string_view feature);
};

}  // namespace Kelv
