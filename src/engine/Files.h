#pragma once

// Files of the game's data folder (settings store, save files, captures). No exceptions: every
// failure returns false / nullopt and, where asked, an error text naming the file.

#include "engine/DateTime.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // The per-game data folder: `overrideDir` (from --data-dir) when not empty, otherwise
    // $XDG_DATA_HOME/kelvarium/<game>, otherwise ~/.local/share/kelvarium/<game>, otherwise
    // (no HOME) ./kelvarium-data/<game>. The game name passes through SafeFileComponent. Pure: creates nothing.
    static std::filesystem::path ResolveDataDir(std::string_view gameName, std::string_view overrideDir = {});
    // Resolves, creates the folder and makes it the one DataDir() returns.
    static bool UseDataDir(std::string_view gameName, std::string_view overrideDir = {}, std::string* error = nullptr);
    // Makes `folder` the data folder; created on demand by DataDir().
    static void SetDataDir(const std::filesystem::path& folder);
    // The data folder (created if missing); empty until one was set.
    static const std::filesystem::path& DataDir();

    static bool CreateDirectories(const std::filesystem::path& folder, std::string* error = nullptr);
    static bool FileExists(const std::filesystem::path& path);
    // The whole file as bytes (UTF-8 text is not checked or changed).
    static std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error = nullptr);
    // Writes `<path>.tmp` in the same folder, flushes it to disk, then renames it over `path`:
    // a crash at any point leaves either the old or the new file whole.
    static bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);
    // True when the file is gone afterwards (also when it never existed).
    static bool DeleteFile(const std::filesystem::path& path, std::string* error = nullptr);
    static std::optional<DateTime> LastWriteTime(const std::filesystem::path& path);
    // Replaces the extension of the last path component (adds one when it has none). The new
    // extension may be given with or without its "."; an empty one removes the extension.
    static std::string ChangeExtension(std::string_view path, std::string_view extension);
    // Regular files directly in `folder` whose name starts with `prefix` and ends with
    // `extension` (with or without "."; empty matches all), sorted by name. Missing folder: none.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                                        std::string_view prefix = {}, std::string_view extension = {});
    // True when `path` exists and its real location (every link resolved) lies inside the real
    // location of `folder`: a link inside a folder that leads out of it does not count as inside.
    static bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);
    // A name taken from data reduced to one safe file-name component: path separators, NUL,
    // control characters and the characters <>:"|?* become "_", as do ".." and a leading ".";
    // cut to `maxBytes` (at most 200) bytes at a UTF-8 boundary; empty gives "_". A caller that
    // appends its own suffix passes the room left for the name, so the suffix always survives.
    static constexpr std::size_t kMaxComponentBytes = 200;
    static std::string SafeFileComponent(std::string_view name, std::size_t maxBytes = kMaxComponentBytes);

    // The installed game's own identity (its store id, else its name); empty when none is. Files
    // that must outlive a move or rename of the data folder are named after it.
    static void SetGameIdentity(std::string identity);
    static const std::string& GameIdentity();

    // Called with the path after every successful WriteTextAtomic and DeleteFile, so a host that
    // keeps the data folder somewhere else too (the browser's storage) can follow. One observer;
    // an empty one removes it.
    using ChangeObserver = std::function<void(const std::filesystem::path& changed)>;
    static void SetChangeObserver(ChangeObserver observer);

    // Test hook: called by WriteTextAtomic after the temporary file is on disk, before the
    // rename. Returning false stops the write there, as a crash would (the temporary file stays).
    using BeforeRenameHook = std::function<bool(const std::filesystem::path& target)>;
    static void SetBeforeRenameHookForTests(BeforeRenameHook hook);
};

}  // namespace engine
