/*
 * Checks an address, records and logs it, then passes it to the installed handler. The handler and
 * the record share one process-wide state, but an Engine reset clears only the record.
 */
#include "engine/AddressOpener.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {

struct State {
    AddressOpener::Handler handler;
    std::vector<std::string> opened;
};

State& Get() {
    // The handler belongs to the process (the backend sets it once); the record to the run.
    static State* state = [] {
        auto* s = new State();
        Engine::AddResetHook([s] { s->opened.clear(); });
        return s;
    }();
    return *state;
}

bool SchemeChar(char c, bool first) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return letter;
    return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

// For example, "market:x" passes, while ":x", "market:" and "1a:x" are refused.
bool AddressOpener::IsOpenable(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == address.size()) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!SchemeChar(address[i], i == 0)) return false;
    }
    for (char c : address) {
        // Unsigned, so that bytes above 0x7f pass instead of possibly comparing as negative
        // numbers below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool AddressOpener::Open(std::string_view address) {
    if (!IsOpenable(address)) {
        Log::Warning("open address: refused '" + std::string(address) + "' (expected scheme:rest without blanks)");
        return false;
    }
    State& s = Get();
    s.opened.emplace_back(address);
    Log::Info("open address: " + s.opened.back());
    // The address is already recorded, so it stays in the record even when the handler fails;
    // without a handler the result is true.
    return s.handler ? s.handler(s.opened.back()) : true;
}

void AddressOpener::SetHandler(Handler handler) { Get().handler = std::move(handler); }

const std::vector<std::string>& AddressOpener::Opened() { return Get().opened; }

}  // namespace engine
