/*
 * Keeps typed values in a sorted map and converts them to and from an escaped, tab-separated text
 * file. The typed setters build a fresh entry and hand it to Set, which drops unchanged values and
 * passes real changes to Changed; that either writes through Flush at once or marks the store
 * dirty. Open goes the other way, from file text through Parse into the map, and remembers a file
 * it could not read so that Flush moves it aside before writing. Game ties one process-wide store
 * to the current data folder, and FlushGameIfDue paces its writes.
 */
#include "engine/SettingsStore.h"

#include <cstring>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/NumberText.h"

#include <system_error>

namespace engine {
namespace {

constexpr std::string_view Header = "kelvarium-settings 1";

// Leaves no raw tab or line feed in the output, which lets Parse split lines and fields before it
// unescapes anything.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\0': out += "\\0"; break;
            default: out.push_back(c);
        }
    }
}

// Reads left to right and takes two characters per escape, so a doubled backslash followed by n
// gives a backslash and the letter n, not a line feed. A lone backslash at the end or an unknown
// escape returns false, with out left partly filled.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\': out.push_back('\\'); break;
            case 't': out.push_back('\t'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case '0': out.push_back('\0'); break;
            default: return false;
        }
    }
    return true;
}

}  // namespace

bool SettingsStore::Open(const std::filesystem::path& file) {
    // Close discards held changes without writing them, so a write-behind store has to be saved
    // before it is opened again. The path set next stays set on failure, so later writes still go
    // to this file.
    Close();
    path = file;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return true;
    if (status.type() != std::filesystem::file_type::regular) {
        // Writes will fail too; never move a folder or device aside.
        lastError = "settings file " + file.string() + " is not a regular file";
        return false;
    }
    std::string readError;
    const auto text = Files::ReadText(file, &readError);
    if (!text) {
        lastError = readError;
        // Flush acts on this flag before its next write; setting it here, rather than renaming
        // now, leaves the disk untouched if nothing is ever written.
        keepCorruptCopy = true;
        return false;
    }
    std::string parseError;
    if (!Parse(*text, parseError)) {
        lastError = "settings file " + file.string() + " " + parseError + "; starting empty";
        keepCorruptCopy = true;
        return false;
    }
    return true;
}

// Leaves writeBehind alone, so the game store goes on holding its writes after it is closed and
// reopened.
void SettingsStore::Close() {
    path.clear();
    dirty = false;
    dirtySince = -1.0;
    entries.clear();
    lastError.clear();
    keepCorruptCopy = false;
}

bool SettingsStore::HasKey(std::string_view key) const { return entries.find(key) != entries.end(); }

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = entries.find(key);
    return it != entries.end() && it->second.kind == Kind::Int ? it->second.intValue : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = entries.find(key);
    return it != entries.end() && it->second.kind == Kind::Float ? it->second.floatValue : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = entries.find(key);
    return it != entries.end() && it->second.kind == Kind::String ? it->second.stringValue : std::string(defaultValue);
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    Entry entry;
    entry.kind = Kind::Int;
    entry.intValue = value;
    return Set(key, std::move(entry));
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    Entry entry;
    entry.kind = Kind::Float;
    entry.floatValue = value;
    return Set(key, std::move(entry));
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    Entry entry;
    entry.kind = Kind::String;
    entry.stringValue = std::string(value);
    return Set(key, std::move(entry));
}

namespace {

// Floats compare by their bits, so 0 and -0 differ and a NaN equals itself.
template <class E>
bool SameValue(const E& a, const E& b) {
    if (a.kind != b.kind) return false;
    // The value fields can be compared whatever the kind, because the setters and Parse start from
    // a default Entry and fill one field, leaving the others equal.
    return a.intValue == b.intValue && std::memcmp(&a.floatValue, &b.floatValue, sizeof a.floatValue) == 0 &&
           a.stringValue == b.stringValue;
}

}  // namespace

bool SettingsStore::Set(std::string_view key, Entry entry) {
    const auto it = entries.find(key);
    if (it != entries.end()) {
        // A value written again unchanged writes nothing (the game saves its options profile at
        // every start; that must not cost a file write a second into every session).
        if (SameValue(it->second, entry)) return true;
        it->second = std::move(entry);
    } else {
        entries.emplace(std::string(key), std::move(entry));
    }
    return Changed();
}

bool SettingsStore::DeleteKey(std::string_view key) {
    const auto it = entries.find(key);
    if (it == entries.end()) return true;
    entries.erase(it);
    return Changed();
}

bool SettingsStore::DeleteAll() {
    entries.clear();
    return Changed();
}

bool SettingsStore::Changed() {
    if (!writeBehind) return Flush();
    // The clock is reset only on the step from clean to dirty. Later changes leave it running, so
    // a value changed every frame cannot put off its write forever. FlushGameIfDue fills in the
    // time, as none is known here.
    if (!dirty) dirtySince = -1.0;
    dirty = true;
    return true;
}

void SettingsStore::SetWriteBehind(bool on) {
    writeBehind = on;
    if (!on) SaveIfDirty();
}

bool SettingsStore::SaveIfDirty() {
    if (!dirty) return true;
    // On failure dirty stays set, so the held changes are tried again on a later call.
    if (!Flush()) return false;
    dirty = false;
    dirtySince = -1.0;
    return true;
}

namespace {

struct GameStore {
    SettingsStore store;
    std::filesystem::path folder;  // the data folder it was opened for
    bool hooked = false;
};

GameStore& GameState() {
    static GameStore state;
    return state;
}

void FlushAndCloseGame() {
    GameStore& state = GameState();
    // The error has to be logged before Close, which clears LastError.
    if (!state.store.SaveIfDirty()) Log::Error("settings were not written: " + state.store.LastError());
    state.store.Close();
    state.folder.clear();
}

}  // namespace

SettingsStore& SettingsStore::Game() {
    GameStore& state = GameState();
    if (!state.hooked) {
        state.hooked = true;
        state.store.SetWriteBehind(true);
        Engine::AddResetHook(FlushAndCloseGame);
    }
    const std::filesystem::path& folder = Files::DataDir();
    // FlushAndCloseGame runs before the new folder is stored, so held changes go to the old
    // folder's file. At an engine reset it also empties the stored folder, which makes the next
    // call here load the file again when a data folder is set.
    if (folder != state.folder) {
        FlushAndCloseGame();
        state.folder = folder;
        if (!folder.empty() && !state.store.Open(folder / "settings.txt")) Log::Warning(state.store.LastError());
    }
    return state.store;
}

void SettingsStore::FlushGameIfDue(double realtimeNow) {
    GameStore& state = GameState();
    SettingsStore& store = state.store;
    if (!store.dirty) return;
    // The first call after a change only stamps the time. With an interval of 1.0, a change
    // stamped at 10.0 is still held at 10.5 and is written at 11.0.
    if (store.dirtySince < 0.0) {
        store.dirtySince = realtimeNow;
        return;
    }
    if (realtimeNow - store.dirtySince < kGameFlushInterval) return;
    if (!store.SaveIfDirty()) {
        Log::Error("settings were not written: " + store.LastError());
        store.dirtySince = realtimeNow;  // try again one interval later, not every frame
    }
}

bool SettingsStore::Save() {
    if (!Flush()) return false;
    dirty = false;
    dirtySince = -1.0;
    return true;
}

bool SettingsStore::Flush() {
    if (!IsPersistent()) return true;
    if (keepCorruptCopy) {
        // Set the unreadable file aside instead of overwriting it; refuse to write when that
        // fails, so a file we could not read is never destroyed.
        std::filesystem::path aside = path;
        aside += ".corrupt";
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        // A failed rename matters only while the file is still there; if it has vanished there is
        // nothing to preserve and the write goes ahead.
        if (ec && std::filesystem::exists(path)) {
            lastError = "cannot keep a copy of the unreadable settings file " + path.string() + ": " + ec.message();
            return false;
        }
        // Cleared only once the move is settled, so a refused write tries the move again next
        // time.
        keepCorruptCopy = false;
    }
    std::string error;
    if (!Files::WriteTextAtomic(path, Serialize(), &error)) {
        lastError = error;
        return false;
    }
    lastError.clear();
    return true;
}

std::string SettingsStore::Serialize() const {
    std::string out(Header);
    out.push_back('\n');
    for (const auto& [key, entry] : entries) {
        // The enumerators of Kind are the letters stored in the file, so changing one makes
        // existing files unreadable to Parse.
        out.push_back(static_cast<char>(entry.kind));
        out.push_back('\t');
        AppendEscaped(out, key);
        out.push_back('\t');
        switch (entry.kind) {
            case Kind::Int: out += FormatInt(entry.intValue); break;
            case Kind::Float: out += FormatFloatRoundTrip(entry.floatValue); break;
            case Kind::String: AppendEscaped(out, entry.stringValue); break;
        }
        out.push_back('\n');
    }
    return out;
}

bool SettingsStore::Parse(std::string_view text, std::string& error) {
    // Entries are emptied first and replaced only after the last line has parsed, so a failure on
    // any line leaves the store empty, never half filled.
    entries.clear();
    if (text.empty()) return true;
    std::map<std::string, Entry, std::less<>> parsed;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const auto fail = [&](std::string_view what) {
            error = "line " + std::to_string(lineNumber) + ": " + std::string(what);
            return false;
        };
        if (lineNumber == 1) {
            if (line != Header) return fail("not a settings file (expected \"" + std::string(Header) + "\")");
            continue;
        }
        if (line.empty()) continue;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        // Exactly two tabs are allowed, the first right after a one-character kind. For i, tab,
        // vol, tab, -12 the tabs are at 1 and 5, so the key is the 3 characters from 2 and the
        // value starts at 6.
        if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos || tab1 != 1)
            return fail("expected kind, key and value separated by tabs");
        std::string key;
        if (!Unescape(line.substr(2, tab2 - 2), key)) return fail("bad escape in key");
        const std::string_view value = line.substr(tab2 + 1);
        Entry entry;
        switch (line[0]) {
            case 'i': {
                const auto number = ParseInt(value);
                if (!number) return fail("not an integer: " + std::string(value));
                entry.kind = Kind::Int;
                entry.intValue = *number;
                break;
            }
            case 'f': {
                const auto number = ParseFloat(value);
                if (!number) return fail("not a float: " + std::string(value));
                entry.kind = Kind::Float;
                entry.floatValue = *number;
                break;
            }
            case 's':
                entry.kind = Kind::String;
                if (!Unescape(value, entry.stringValue)) return fail("bad escape in text");
                break;
            default: return fail("unknown kind '" + std::string(1, line[0]) + "'");
        }
        // A key that occurs twice keeps its last value.
        parsed.insert_or_assign(std::move(key), std::move(entry));
    }
    entries = std::move(parsed);
    return true;
}

}  // namespace engine
