/*
 * Adds the trailer to messages and hands them to the engine log. The three log methods ask
 * CanDisplay first, so a hidden message costs no text building.
 */
#include "core/KelvDebug.h"

#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <set>

namespace Kelv {

void KelvDebug::NotAvailableYet(std::string_view feature) {
    static std::set<std::string, std::less<>> said;
    // The static initialiser registers the hook on the first call only; the hook empties the set
    // so that notices can appear again.
    static const bool resetHook = [] {
        engine::Engine::AddResetHook([] { said.clear(); });
        return true;
    }();
    (void)resetHook;
    if (said.contains(feature)) return;
    // Recorded even if the filter then hides the message, so a hidden notice does not turn up
    // later when the setting changes.
    said.emplace(feature);
    Log(std::string(feature) + " is not available yet");
}

std::string KelvDebug::WithTrailer(std::string_view message) {
    std::string text(message);
    text += kTrailer;
    return text;
}

bool KelvDebug::CanDisplay(bool isInfo) {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings) return true;
    switch (settings->showDebugLogs) {
        case ShowDebugLogs::Always: return true;
        case ShowDebugLogs::OnlyWarningsOrErrors: return !isInfo;
        case ShowDebugLogs::Never: return false;
    }
    return true;
}

void KelvDebug::Log(std::string_view message, const engine::Object* context) {
    if (CanDisplay(true)) engine::Log::Info(WithTrailer(message), context);
}

void KelvDebug::LogWarning(std::string_view message, const engine::Object* context) {
    if (CanDisplay(false)) engine::Log::Warning(WithTrailer(message), context);
}

void KelvDebug::LogError(std::string_view message, const engine::Object* context) {
    if (CanDisplay(false)) engine::Log::Error(WithTrailer(message), context);
}

}  // namespace Kelv
