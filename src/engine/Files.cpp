/*
 * Carries out the data folder's file work with POSIX calls and std::filesystem. One static record
 * holds the chosen folder, the game identity and two callbacks. A write fills a temporary file,
 * syncs it, asks the before-rename callback, renames it over the target, syncs the folder and then
 * tells the change observer. ChangeExtension and SafeFileComponent work on text alone and touch no
 * disk.
 */
#include "engine/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

struct FilesState {
    fs::path dataDir;
    std::string gameIdentity;
    Files::BeforeRenameHook beforeRename;
    Files::ChangeObserver changed;
};

FilesState& TheFiles() {
    static FilesState state;
    return state;
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

void Changed(const fs::path& path) {
    if (TheFiles().changed) TheFiles().changed(path);
}

std::string Reason(int code) { return std::system_category().message(code); }

// write may take fewer bytes than asked, so the loop advances by what was taken: 4 of 10 bytes
// written leaves 6 to go. An empty text succeeds without a call.
bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal interrupted the call before any byte was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; failure only weakens durability, never correctness.
void SyncFolder(const fs::path& file) {
    fs::path folder = file.parent_path();
    // A bare name such as "a.txt" has an empty parent, which open would reject; "." is the folder
    // it lies in.
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

fs::path Files::ResolveDataDir(std::string_view gameName, std::string_view overrideDir) {
    if (!overrideDir.empty()) return fs::path(overrideDir);
    // The name must stay one folder level: "a/b" becomes "a_b" instead of two nested folders.
    const std::string game = SafeFileComponent(gameName);
    // XDG asks to ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "kelvarium" / game;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local" / "share" / "kelvarium" / game;
    return fs::path("kelvarium-data") / game;
}

bool Files::UseDataDir(std::string_view gameName, std::string_view overrideDir, std::string* error) {
    const fs::path folder = ResolveDataDir(gameName, overrideDir);
    // The stored folder changes only after creation succeeds, so a failure leaves the previous one
    // in use.
    if (!CreateDirectories(folder, error)) return false;
    SetDataDir(folder);
    return true;
}

void Files::SetDataDir(const fs::path& folder) { TheFiles().dataDir = folder; }

const fs::path& Files::DataDir() {
    const fs::path& folder = TheFiles().dataDir;
    // Tried on each call, so a folder removed while the game runs comes back. With no folder set,
    // nothing is created.
    if (!folder.empty()) CreateDirectories(folder);
    return folder;
}

bool Files::CreateDirectories(const fs::path& folder, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The second test catches a path that exists but is no folder. It reuses ec, so the message
    // below carries the system's text if there is one and "not a folder" otherwise.
    if (ec || !fs::is_directory(folder, ec)) {
        SetError(error, "cannot create folder " + folder.string() + ": " + (ec ? ec.message() : "not a folder"));
        return false;
    }
    return true;
}

bool Files::FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadText(const fs::path& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot read " + path.string() + ": " + Reason(errno));
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may overwrite errno.
            const int code = errno;
            ::close(fd);
            SetError(error, "cannot read " + path.string() + ": " + Reason(code));
            return std::nullopt;
        }
        // A result of 0 means the end of the file, so an empty file gives an empty string and not
        // nullopt.
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

bool Files::WriteTextAtomic(const fs::path& path, std::string_view text, std::string* error) {
    // A rename cannot cross file systems, so the temporary file sits beside its target: "a.dat" is
    // first written as "a.dat.tmp". O_TRUNC clears what an earlier stopped write left there.
    fs::path temporary = path;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot write " + path.string() + ": " + Reason(errno));
        return false;
    }
    // The contents must reach the disk before the rename; otherwise the new name could be stored
    // first and a crash would leave a partial file under it.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        SetError(error, "cannot write " + path.string() + ": " + Reason(code));
        return false;
    }
    // close can report a delayed write error, so the target is replaced only if it succeeds.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        SetError(error, "cannot write " + path.string() + ": " + Reason(code));
        return false;
    }
    const BeforeRenameHook& hook = TheFiles().beforeRename;
    if (hook && !hook(path)) {
        SetError(error, "write of " + path.string() + " stopped before the rename");
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        SetError(error, "cannot replace " + path.string() + ": " + Reason(code));
        return false;
    }
    SyncFolder(path);
    Changed(path);
    return true;
}

bool Files::DeleteFile(const fs::path& path, std::string* error) {
    std::error_code ec;
    // A missing file sets no error here, so it counts as success and the observer is told as well.
    fs::remove(path, ec);
    if (ec) {
        SetError(error, "cannot delete " + path.string() + ": " + ec.message());
        return false;
    }
    Changed(path);
    return true;
}

std::optional<DateTime> Files::LastWriteTime(const fs::path& path) {
    struct stat info {};
    // stat follows symbolic links, so a link gives the time of its target. The fraction of a
    // second is dropped.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return DateTime::FromUnixTime(static_cast<std::int64_t>(info.st_mtim.tv_sec));
}

std::string Files::ChangeExtension(std::string_view path, std::string_view extension) {
    const std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder name. In "a.b/c" the dot is at 1 and
    // nameStart is 4, so nothing is cut and the extension "txt" gives "a.b/c.txt".
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    std::string out(path.substr(0, dot != std::string_view::npos && dot >= nameStart ? dot : path.size()));
    if (!extension.empty()) {
        if (extension.front() != '.') out.push_back('.');
        out.append(extension);
    }
    return out;
}

std::vector<fs::path> Files::ListFiles(const fs::path& folder, std::string_view prefix, std::string_view extension) {
    std::string suffix;
    if (!extension.empty()) {
        if (extension.front() != '.') suffix.push_back('.');
        suffix.append(extension);
    }
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        // The size test comes first because it keeps the subtraction below from wrapping, and it
        // stops prefix and suffix from sharing characters: "a." and ".b" do not match "a.b", since
        // 3 is less than 4.
        if (name.size() < prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        found.push_back(it->path());
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(found.begin(), found.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return found;
}

bool Files::IsInside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    if (ec) return false;
    const fs::path root = fs::canonical(folder, ec);
    if (ec) return false;
    // Compares whole path components, not characters, so "/data/game2" is not inside "/data/game".
    // A folder counts as inside itself.
    auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    (void)realAt;
    return rootEnd == root.end();
}

std::string Files::SafeFileComponent(std::string_view name, std::size_t maxBytes) {
    maxBytes = std::clamp<std::size_t>(maxBytes, 1, kMaxComponentBytes);
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // strchr also finds the NUL that ends its set, so a NUL byte in the name is replaced too.
        const bool unsafe = byte < 0x20 || byte == 0x7f || std::strchr("/\\<>:\"|?*", c) != nullptr;
        out.push_back(unsafe ? '_' : c);
    }
    // Replaces the first dot of a pair and searches again from the same place: "..." becomes "_.."
    // and then "__.".
    for (std::size_t at = out.find(".."); at != std::string::npos; at = out.find("..", at)) out[at] = '_';
    if (!out.empty() && out.front() == '.') out.front() = '_';
    if (out.size() > maxBytes) {
        // out[cut] is the first byte dropped. While it is a UTF-8 continuation byte, the cut moves
        // back to the start of that character: "abcé" is 5 bytes, so a limit of 4 moves the cut to
        // 3 and keeps "abc".
        std::size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    // The cut can also empty the name, as when the limit is 1 and the first character takes two
    // bytes.
    if (out.empty()) out = "_";
    return out;
}

void Files::SetGameIdentity(std::string identity) { TheFiles().gameIdentity = std::move(identity); }

const std::string& Files::GameIdentity() { return TheFiles().gameIdentity; }

void Files::SetChangeObserver(ChangeObserver observer) { TheFiles().changed = std::move(observer); }

void Files::SetBeforeRenameHookForTests(BeforeRenameHook hook) { TheFiles().beforeRename = std::move(hook); }

}  // namespace engine
