#pragma once

// The settings store: ints, floats and texts by key, one file per game. Reads come from memory;
// every write rewrites the file atomically (Files::WriteTextAtomic), so a crash never loses the
// previous state. Without a path the store lives in memory only (tests).
//
// Each key holds one value of one kind; setting it with another kind replaces it, and setting it
// to the value it holds changes nothing (no file write, the store does not become dirty). Reading a key
// that is absent, or holds another kind, gives 0 / 0.0 / "" (or the given default).
//
// File format (UTF-8 text, one entry per line, sorted by key):
//   kelvarium-settings 1
//   i<TAB>key<TAB>-12
//   f<TAB>key<TAB>0.25          (round-trip float text of NumberText)
//   s<TAB>key<TAB>any text
// In keys and texts "\" is written "\\", TAB "\t", LF "\n", CR "\r" and NUL "\0"; nothing else
// is escaped, so any byte survives. A file that does not parse gives an error naming the file and
// line; the store then starts empty and, before its first write, keeps the bad file as
// "<file>.corrupt" so nothing is lost silently.
//
// Write-behind: a store may hold its writes in memory (SetWriteBehind) and write the file only
// when asked (SaveIfDirty). The game's own store (Game()) does: a volume slider dragged across
// the screen changes a value every frame, and rewriting the file each time would cost a disk
// write per frame. Its held changes reach the file at most once per kGameFlushInterval seconds
// of real time (FlushGameIfDue, called once at the end of every frame) and at the end of the
// run (every Engine reset flushes and closes it). A crash loses at most that last interval.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    // In memory only.
    SettingsStore() = default;

    // Loads `path` (a missing file is an empty store). Returns false when the file could not be
    // read or parsed; LastError() then says why. The store is usable either way.
    bool Open(const std::filesystem::path& path);
    // Back to an empty in-memory store.
    void Close();

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Each write returns false when the file could not be written (the value is kept in memory).
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Writes the file again (e.g. on exit); true for an in-memory store.
    bool Save();

    // With write-behind on, writes change memory only and mark the store dirty; turning it off
    // writes what is held.
    void SetWriteBehind(bool on);
    bool IsDirty() const { return dirty; }
    // Writes the file when writes are held; true when nothing was held or the write worked.
    bool SaveIfDirty();

    // The game's store: "settings.txt" in the data folder (Files::DataDir), write-behind,
    // reopened when the data folder changes; in memory only while no data folder is set.
    static SettingsStore& Game();
    static constexpr double kGameFlushInterval = 1.0;
    // Writes the game store's held changes when the oldest is kGameFlushInterval old or more.
    // Allocates nothing when nothing is held.
    static void FlushGameIfDue(double realtimeNow);

    const std::filesystem::path& Path() const { return path; }
    bool IsPersistent() const { return !path.empty(); }
    const std::string& LastError() const { return lastError; }
    std::size_t Count() const { return entries.size(); }

    // The file text for the current entries, and its reader (exposed for tests and fuzzing).
    std::string Serialize() const;
    bool Parse(std::string_view text, std::string& error);

private:
    enum class Kind : char { Int = 'i', Float = 'f', String = 's' };
    struct Entry {
        Kind kind = Kind::Int;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };

    bool Set(std::string_view key, Entry entry);
    // After a change: writes the file, or with write-behind marks the store dirty.
    bool Changed();
    bool Flush();

    std::filesystem::path path;
    std::map<std::string, Entry, std::less<>> entries;
    std::string lastError;
    bool keepCorruptCopy = false;
    bool writeBehind = false;
    bool dirty = false;
    double dirtySince = -1.0;  // real time of the oldest held write, -1 when unknown
};

}  // namespace engine
