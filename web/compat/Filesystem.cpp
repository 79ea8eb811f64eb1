/*
 * Implements std::filesystem paths and file operations over POSIX calls, floating-point from_chars
 * over strtof and strtod, and mkdtemp. A path is one string, text_: its member functions only cut
 * and join that text, while the free functions hand it to stat, mkdir, opendir and the like.
 * Failures are taken from errno into an error_code, and the overloads without that parameter
 * discard it instead of throwing. Both directory iterators read their listing in the constructor,
 * so stepping through one never goes back to the disk.
 */
#include <filesystem>

#include <charconv>
#include <cstring>
#include <string>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace std::filesystem {
namespace {

// Must be called before another library call can overwrite errno. The generic category lets
// callers compare the result with std::errc values.
std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

// Empty components vanish, so "/a//b/" gives just "a" and "b". Callers that care about the leading
// or trailing slash have to ask is_absolute() or look at text_ itself.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    // For "a/" the position reaches text.size(); find then gives npos, the empty tail is not
    // pushed, and the break ends the loop.
    while (at <= text.size()) {
        const std::size_t slash = text.find('/', at);
        const std::size_t end = slash == std::string::npos ? text.size() : slash;
        if (end > at) parts.push_back(text.substr(at, end - at));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    return parts;
}

// The index where the last component starts (after the last "/"), npos when there is none.
std::size_t FilenameStart(const std::string& text) {
    if (text.empty() || text.back() == '/') return std::string::npos;
    const std::size_t slash = text.rfind('/');
    // Without a slash the whole text is the name and starts at 0; in "a/b" it starts at 2.
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

path& path::operator/=(const path& other) {
    // An absolute right side replaces the left one. An empty left side takes the right side as it
    // is, which also keeps text_.back() below from being called on an empty string.
    if (other.is_absolute() || text_.empty()) {
        text_ = other.text_;
        return *this;
    }
    if (text_.back() != '/' && !other.text_.empty()) text_ += '/';
    text_ += other.text_;
    return *this;
}

// Drops the leading slashes only; a path of nothing but slashes gives an empty path.
path path::relative_path() const {
    const std::size_t start = text_.find_first_not_of('/');
    return start == std::string::npos ? path() : path(text_.substr(start));
}

path path::filename() const {
    const std::size_t start = FilenameStart(text_);
    return start == std::string::npos ? path() : path(text_.substr(start));
}

path path::parent_path() const {
    if (text_.empty()) return {};
    // "a/b/" has the parent "a/b"; "a/b" has "a"; separators before the last part are dropped.
    std::size_t cut = text_.size() - 1;
    if (text_.back() != '/') {
        const std::size_t slash = text_.rfind('/');
        if (slash == std::string::npos) return {};
        cut = slash;
    }
    // Steps back over repeated separators: in "a//b" the last slash is at 2, the search stops at
    // 0, and "a" is left.
    const std::size_t end = text_.find_last_not_of('/', cut);
    // Only slashes remain, so "/game" and "/" both have the parent "/". The root is its own
    // parent, and a loop that climbs with parent_path() must stop on that.
    if (end == std::string::npos) return path("/");
    return path(text_.substr(0, end + 1));
}

path path::stem() const {
    const std::string name = filename().text_;
    if (name == "." || name == "..") return path(name);
    // Splits at the last dot, so "x.tar.gz" has the stem "x.tar". A dot at index 0 belongs to the
    // name, which keeps ".hidden" whole.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? path(name) : path(name.substr(0, dot));
}

// Uses the same cases as stem(), so stem and extension joined give the filename back; change the
// two together.
path path::extension() const {
    const std::string name = filename().text_;
    if (name == "." || name == "..") return {};
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? path() : path(name.substr(dot));
}

// Keeps the separator: "a/b" becomes "a/". A path that already ends in "/" has no filename and
// stays as it is.
path& path::remove_filename() {
    const std::size_t start = FilenameStart(text_);
    if (start != std::string::npos) text_.resize(start);
    return *this;
}

path& path::replace_filename(const path& name) {
    remove_filename();
    // The slash that remove_filename() left is reused, so "a/b" with "c" becomes "a/c". An
    // absolute name replaces the whole path.
    return *this /= name;
}

path& path::replace_extension(const path& ext) {
    const std::string old = extension().text_;
    // An extension is the tail of text_, so shortening the text by its length removes exactly
    // that; with no extension nothing is cut.
    text_.resize(text_.size() - old.size());
    // The dot is optional for the caller: "json" and ".json" give the same result, and an empty
    // ext just removes the old one.
    if (!ext.empty() && ext.text_[0] != '.') text_ += '.';
    text_ += ext.text_;
    return *this;
}

std::vector<std::string> path::Parts() const { return Split(text_); }

// Resolves "." and ".." on the text alone, using kept as a stack. "a/./b/../c" pushes a, skips
// ".", pushes b, pops it at "..", pushes c, and gives "a/c".
path path::lexically_normal() const {
    if (text_.empty()) return {};
    std::vector<std::string> kept;
    for (const std::string& part : Parts()) {
        if (part == ".") continue;
        // A ".." cancels only a real name. Without the last test the second ".." of "../../x"
        // would remove the first, and the path would climb one level too few.
        if (part == ".." && !kept.empty() && kept.back() != "..") {
            kept.pop_back();
            continue;
        }
        // Nothing lies above the root, so "/../a" becomes "/a".
        if (part == ".." && is_absolute()) continue;
        kept.push_back(part);
    }
    std::string out = is_absolute() ? "/" : "";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) out += '/';
        out += kept[i];
    }
    const std::string last = Parts().empty() ? std::string() : Parts().back();
    // A path ending in a slash, "." or ".." names a folder and keeps a trailing slash, so "a/b/.."
    // becomes "a/". The next line leaves it out after a kept ".." and when no part is left, where
    // "/" would be doubled.
    const bool endsInFolder = text_.back() == '/' || last == "." || last == "..";
    if (endsInFolder && !kept.empty() && kept.back() != "..") out += '/';
    // Everything cancelled out, as in "a/..". An empty path would mean no path at all, so the
    // current folder is written as ".".
    if (out.empty()) out = ".";
    return path(out);
}

// For "a/c" against "a/b" the shared head is "a"; the one part left in base gives "..", then "c"
// is appended, which makes "../c".
path path::lexically_relative(const path& base) const {
    // The text alone gives no route between an absolute and a relative path, so the result is
    // empty.
    if (is_absolute() != base.is_absolute()) return {};
    const std::vector<std::string> a = lexically_normal().Parts();
    const std::vector<std::string> b = base.lexically_normal().Parts();
    std::size_t same = 0;
    while (same < a.size() && same < b.size() && a[same] == b[same]) ++same;
    std::string out;
    for (std::size_t i = same; i < b.size(); ++i) {
        // A base that normalises to "." is the starting folder itself, so there is no level to
        // climb out of.
        if (b[i] == ".") continue;
        out += out.empty() ? ".." : "/..";
    }
    for (std::size_t i = same; i < a.size(); ++i) {
        if (!out.empty()) out += '/';
        out += a[i];
    }
    return path(out.empty() ? "." : out);
}

// Comparing the split parts makes "a//b" equal to "a/b". Comparing text_ directly would also
// reverse the order of "a/b" and "a-b", since '-' sorts before '/'.
int path::compare(const path& other) const {
    // Component by component, so "a/b" sorts before "a-b" as it does natively.
    const std::vector<std::string> a = Parts();
    const std::vector<std::string> b = other.Parts();
    if (is_absolute() != other.is_absolute()) return is_absolute() ? -1 : 1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int c = a[i].compare(b[i]);
        if (c != 0) return c;
    }
    // All shared parts are equal here, so the path that is a head of the other sorts first.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

// Builds the full list of parts once, and copies of the iterator share it. The list is a snapshot:
// later changes to the path do not show in it.
path::iterator path::begin() const {
    auto parts = std::make_shared<std::vector<path>>();
    if (is_absolute()) parts->emplace_back("/");
    for (std::string& part : Parts()) parts->emplace_back(std::move(part));
    // A trailing slash yields a last empty part, as in "/game/" giving "/", "game" and "". The
    // path "/" is left out because its slash is already the root part.
    if (!text_.empty() && text_.back() == '/' && text_ != "/") parts->emplace_back("");
    iterator it;
    it.owner_ = this;
    it.parts_ = std::move(parts);
    return it;
}

// Builds a second list of its own, so begin() and end() hold different parts_ pointers, and each
// call costs a full split. Only owner_ and the position can match between them.
path::iterator path::end() const {
    iterator it = begin();
    it.at_ = it.parts_->size();
    return it;
}

file_status status(const path& p, std::error_code& ec) {
    struct stat info {};
    if (::stat(p.c_str(), &info) != 0) {
        // Absence is an answer rather than a failure: ec is cleared and the type says not_found.
        // canonical() relies on this and sets its own error for a missing path.
        if (errno == ENOENT || errno == ENOTDIR) {
            ec.clear();
            return file_status(file_type::not_found);
        }
        ec = LastError();
        return file_status(file_type::none);
    }
    ec.clear();
    if (S_ISREG(info.st_mode)) return file_status(file_type::regular);
    if (S_ISDIR(info.st_mode)) return file_status(file_type::directory);
    if (S_ISLNK(info.st_mode)) return file_status(file_type::symlink);
    return file_status(file_type::unknown);
}

file_status status(const path& p) {
    std::error_code ec;
    return status(p, ec);
}

// lstat describes a link itself, not its target. That is why remove() and remove_all() delete a
// link instead of reaching into the folder it points to.
file_status symlink_status(const path& p, std::error_code& ec) {
    struct stat info {};
    if (::lstat(p.c_str(), &info) != 0) {
        ec = errno == ENOENT ? std::error_code() : LastError();
        return file_status(errno == ENOENT ? file_type::not_found : file_type::none);
    }
    ec.clear();
    if (S_ISLNK(info.st_mode)) return file_status(file_type::symlink);
    if (S_ISREG(info.st_mode)) return file_status(file_type::regular);
    if (S_ISDIR(info.st_mode)) return file_status(file_type::directory);
    return file_status(file_type::unknown);
}

// This and the type queries below go through status(), so they follow links. A missing path gives
// false with ec clear.
bool exists(const path& p, std::error_code& ec) { return exists(status(p, ec)); }
bool exists(const path& p) { return exists(status(p)); }
bool is_regular_file(const path& p, std::error_code& ec) { return is_regular_file(status(p, ec)); }
bool is_regular_file(const path& p) { return is_regular_file(status(p)); }
bool is_directory(const path& p, std::error_code& ec) { return is_directory(status(p, ec)); }
bool is_directory(const path& p) { return is_directory(status(p)); }

std::uintmax_t file_size(const path& p, std::error_code& ec) {
    struct stat info {};
    if (::stat(p.c_str(), &info) != 0) {
        ec = LastError();
        // Zero is a valid size, so failure returns the largest value. Unlike in status(), a
        // missing file is an error here.
        return static_cast<std::uintmax_t>(-1);
    }
    ec.clear();
    return static_cast<std::uintmax_t>(info.st_size);
}

bool create_directory(const path& p, std::error_code& ec) {
    if (::mkdir(p.c_str(), 0755) == 0) {
        ec.clear();
        return true;
    }
    // EEXIST also comes when a file has the name, so only an existing folder counts as no error.
    // False with ec clear means it was already there.
    if (errno == EEXIST && is_directory(p)) {
        ec.clear();
        return false;
    }
    ec = LastError();
    return false;
}

// Recurses up to the nearest existing folder and creates the levels on the way back. For
// /scratch/ops/x/y with only /scratch present, it makes ops, then x, then y.
bool create_directories(const path& p, std::error_code& ec) {
    ec.clear();
    if (p.empty()) return false;
    if (is_directory(p)) return false;
    const path parent = p.lexically_normal().parent_path();
    // A single relative name has an empty parent and the root is its own parent; both tests end
    // the climb.
    if (!parent.empty() && parent != p && !is_directory(parent)) {
        create_directories(parent, ec);
        if (ec) return false;
    }
    return create_directory(p, ec);
}

bool create_directories(const path& p) {
    std::error_code ec;
    return create_directories(p, ec);
}

bool remove(const path& p, std::error_code& ec) {
    ec.clear();
    const file_status s = symlink_status(p, ec);
    // Removing something that is not there returns false without an error.
    if (ec || s.type() == file_type::not_found) return false;
    // rmdir takes only an empty folder, so a folder with contents fails here and needs
    // remove_all().
    const int result = s.type() == file_type::directory ? ::rmdir(p.c_str()) : ::unlink(p.c_str());
    if (result != 0) {
        ec = LastError();
        return false;
    }
    return true;
}

bool remove(const path& p) {
    std::error_code ec;
    return remove(p, ec);
}

// Deletes children before their folder, because rmdir refuses a folder that still has entries. The
// count includes p itself.
std::uintmax_t remove_all(const path& p, std::error_code& ec) {
    ec.clear();
    std::uintmax_t count = 0;
    const file_status s = symlink_status(p, ec);
    if (ec || s.type() == file_type::not_found) return 0;
    if (s.type() == file_type::directory) {
        // The iterator already holds the whole listing, so deleting entries during the loop does
        // not disturb it.
        for (directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
            count += remove_all(it->path(), ec);
            // Must come before the loop's increment, which clears ec and would lose the failure.
            if (ec) return count;
        }
        if (ec) return count;
    }
    if (remove(p, ec)) ++count;
    return count;
}

void rename(const path& from, const path& to, std::error_code& ec) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        ec = LastError();
        return;
    }
    ec.clear();
}

void rename(const path& from, const path& to) {
    std::error_code ec;
    rename(from, to, ec);
}

path current_path(std::error_code& ec) {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) {
        ec = LastError();
        return {};
    }
    ec.clear();
    return path(buffer);
}

path current_path() {
    std::error_code ec;
    return current_path(ec);
}

path absolute(const path& p, std::error_code& ec) {
    ec.clear();
    if (p.is_absolute()) return p;
    // If the current folder cannot be read, the left side is empty and the result is p unchanged,
    // with ec set; callers have to check ec.
    return current_path(ec) / p;
}

path absolute(const path& p) {
    std::error_code ec;
    return absolute(p, ec);
}

path canonical(const path& p, std::error_code& ec) {
    if (!exists(p, ec)) {
        // exists() leaves ec clear for a missing path, but canonical requires it to exist, so the
        // error is set here.
        if (!ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
        return {};
    }
    // wasi-libc has no realpath; the game's files in the browser hold no links, so the
    // normalised absolute form is the real location.
    const path whole = absolute(p, ec);
    return ec ? path() : whole.lexically_normal();
}

// Moves missing names from the end of head to tail until head exists, then resolves only head. For
// /scratch/ops/x/../new/c.json the tail becomes new/c.json and the head x/.. resolves to
// /scratch/ops.
path weakly_canonical(const path& p, std::error_code& ec) {
    ec.clear();
    path head = p;
    path tail;
    while (!head.empty() && !exists(head)) {
        tail = tail.empty() ? head.filename() : head.filename() / tail;
        const path parent = head.parent_path();
        // The root is its own parent, so without this the loop would not end if even the root
        // could not be found.
        if (parent == head) break;
        head = parent;
    }
    // No part of a relative path exists, so all of it is placed under the current folder.
    if (head.empty()) return absolute(p, ec).lexically_normal();
    const path real = canonical(head, ec);
    if (ec) return {};
    return (tail.empty() ? real : real / tail).lexically_normal();
}

path weakly_canonical(const path& p) {
    std::error_code ec;
    return weakly_canonical(p, ec);
}

bool equivalent(const path& a, const path& b, std::error_code& ec) {
    struct stat first {};
    struct stat second {};
    // Both paths must exist. The second stat is skipped when the first fails, so errno belongs to
    // the call that failed.
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) {
        ec = LastError();
        return false;
    }
    ec.clear();
    // The same device and inode mean the same file, whatever the two paths look like.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Takes an unset or empty TMPDIR as absent. The folder is not checked for existence.
path temp_directory_path(std::error_code& ec) {
    ec.clear();
    const char* folder = std::getenv("TMPDIR");
    return path(folder != nullptr && folder[0] != '\0' ? folder : "/tmp");
}

// Reads the whole folder and closes it before returning, so no handle stays open while callers
// iterate. When opendir fails, entries_ stays null.
directory_iterator::directory_iterator(const path& folder, std::error_code& ec) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        ec = LastError();
        return;
    }
    ec.clear();
    entries_ = std::make_shared<std::vector<directory_entry>>();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Following these two would send remove_all() and the recursive walk back into the same
        // folder or its parent.
        if (name == "." || name == "..") continue;
        entries_->emplace_back(folder / path(name));
    }
    ::closedir(dir);
}

directory_iterator::directory_iterator(const path& folder) {
    std::error_code ec;
    *this = directory_iterator(folder, ec);
}

// Only moves the position in the list already read, so it cannot fail and clears any earlier error
// in ec.
directory_iterator& directory_iterator::increment(std::error_code& ec) {
    ec.clear();
    ++at_;
    return *this;
}

recursive_directory_iterator::recursive_directory_iterator(const path& folder, std::error_code& ec) {
    entries_ = std::make_shared<std::vector<directory_entry>>();
    std::function<void(const path&)> walk = [&](const path& at) {
        for (directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
            // The entry goes in before its contents are walked, so a folder comes ahead of its
            // children. Siblings keep the order in which readdir gives them.
            entries_->push_back(*it);
            // A separate code, so a failed type query does not overwrite the walk's own ec; such
            // an entry is listed but not entered.
            std::error_code typeError;
            // A link to a folder is listed but not followed, so a link pointing upwards cannot
            // make the walk endless.
            if (symlink_status(it->path(), typeError).type() == file_type::directory) walk(it->path());
        }
    };
    walk(folder);
    if (ec) entries_.reset();
}

recursive_directory_iterator::recursive_directory_iterator(const path& folder) {
    std::error_code ec;
    *this = recursive_directory_iterator(folder, ec);
}

recursive_directory_iterator& recursive_directory_iterator::increment(std::error_code& ec) {
    ec.clear();
    ++at_;
    return *this;
}

}  // namespace std::filesystem

namespace std {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only the input is folded to lower case, so word must be given in lower case. The test against
// last comes before each read, so a short range gives false.
bool StartsWithNoCase(const char* first, const char* last, const char* word) {
    for (; *word != '\0'; ++word, ++first) {
        if (first == last) return false;
        char c = *first;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *word) return false;
    }
    return true;
}

// The end of the longest number from_chars takes at `first`, or `first` when there is none.
const char* NumberEnd(const char* first, const char* last, chars_format format) {
    const char* at = first;
    // Only a minus is taken; "+1" finds no digit after this and is refused.
    if (at != last && *at == '-') ++at;
    // The longer word has to be tried first, or "-Infinity" would end after "-Inf".
    if (StartsWithNoCase(at, last, "infinity")) return at + 8;
    if (StartsWithNoCase(at, last, "inf")) return at + 3;
    if (StartsWithNoCase(at, last, "nan")) return at + 3;
    const char* digits = at;
    while (at != last && IsDigit(*at)) ++at;
    bool any = at != digits;
    if (at != last && *at == '.') {
        const char* fraction = ++at;
        while (at != last && IsDigit(*at)) ++at;
        // Digits on one side of the point are enough: "5." and ".5" are numbers, "." alone is not.
        any = any || at != fraction;
        if (!any) return first;
    }
    if (!any) return first;
    const bool exponentAllowed = format != chars_format::fixed;
    if (exponentAllowed && at != last && (*at == 'e' || *at == 'E')) {
        // The exponent is read ahead with a separate pointer and counts only with a digit, so "1e"
        // and "1e+" both end after the "1".
        const char* mark = at + 1;
        if (mark != last && (*mark == '+' || *mark == '-')) ++mark;
        const char* start = mark;
        while (mark != last && IsDigit(*mark)) ++mark;
        if (mark != start) return mark;
        // The scientific format demands an exponent, so a bare "1" is refused; the fixed format
        // never looks for one and reads "1e5" as 1.
        if (format == chars_format::scientific) return first;
    } else if (format == chars_format::scientific) {
        return first;
    }
    return at;
}

// NumberEnd decides how much text is the number, and strtof or strtod only converts it. value is
// written on success alone, so callers keep their old value after an error.
template <class T>
from_chars_result ParseFloating(const char* first, const char* last, T& value, chars_format format) {
    const char* end = NumberEnd(first, last, format);
    if (end == first) return {first, errc::invalid_argument};
    // The copy supplies the terminator the C functions need and hides what follows the number: for
    // "0x10" strtod sees just "0" and cannot read it as hexadecimal.
    const string text(first, end);
    // The C functions set errno on a range error but do not reset it, so an old ERANGE would look
    // like a new one.
    errno = 0;
    char* stop = nullptr;
    // A float is parsed by strtof, which rounds once from the text and reports ERANGE for 3.5e38,
    // a value strtod would accept.
    const T parsed = std::is_same_v<T, float> ? static_cast<T>(strtof(text.c_str(), &stop))
                                              : static_cast<T>(strtod(text.c_str(), &stop));
    if (stop != text.c_str() + text.size()) return {first, errc::invalid_argument};
    // The pointer still moves past the number, so the caller can tell how much text was out of
    // range.
    if (errno == ERANGE) return {end, errc::result_out_of_range};
    value = parsed;
    return {end, errc()};
}

}  // namespace

from_chars_result from_chars(const char* first, const char* last, float& value, chars_format format) {
    return ParseFloating(first, last, value, format);
}

from_chars_result from_chars(const char* first, const char* last, double& value, chars_format format) {
    return ParseFloating(first, last, value, format);
}

}  // namespace std

// Creates a fresh folder from a pattern ending in "XXXXXX", as the POSIX call does.
extern "C" char* mkdtemp(char* pattern) {
    const std::size_t length = std::strlen(pattern);
    // The length is tested first, so pattern + length - 6 cannot point before the start of the
    // string.
    if (length < 6 || std::strcmp(pattern + length - 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return nullptr;
    }
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The counter changes on each attempt, so a retry gets a new seed even if std::rand
        // repeats its sequence from run to run.
        unsigned seed = static_cast<unsigned>(std::rand()) ^ (++counter * 2654435761u);
        for (std::size_t i = length - 6; i < length; ++i) {
            // Writes the seed as six base-36 digits, lowest first, over the X's in the caller's
            // string: a seed of 37 gives "bbaaaa".
            pattern[i] = kLetters[seed % 36];
            seed /= 36;
        }
        if (::mkdir(pattern, 0700) == 0) return pattern;
        // Only a name already taken is worth another attempt; an error such as a missing parent
        // folder would come back each time.
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}
