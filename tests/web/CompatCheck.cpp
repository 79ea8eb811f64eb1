// The wasm build's stand-ins for the path and number operations its C++ library lacks, checked
// against what the full library answers. Run under node's WASI by compat.test.mjs with a
// scratch folder at /scratch; prints each mismatch and exits 1 when there was one.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The running total of mismatches: Check raises it, and main prints it and turns it into the exit
// code.
int failures = 0;

// A mismatch is printed and counted but does not stop the run, so one run shows the later
// mismatches too.
void Check(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::printf("FAILED: %s\n", what.c_str());
}

// Compares as strings rather than as paths, because path equality takes "a//b" and "a/b" as equal
// and would hide a wrong separator.
void Same(const std::string& got, const std::string& expected, const std::string& what) {
    Check(got == expected, what + ": got \"" + got + "\", expected \"" + expected + "\"");
}

// Covers the operations that work on the text of a path alone, so none of the names in the table
// has to exist on disk.
void Paths() {
    const struct {
        const char* path;
        const char* parent;
        const char* filename;
        const char* stem;
        const char* extension;
        // The expected lexically_normal() result; "a/.." expects ".", because nothing is left once
        // the two parts cancel.
        const char* normal;
    } rows[] = {
        {"a/b/c.json", "a/b", "c.json", "c", ".json", "a/b/c.json"},
        {"/game/demo", "/game", "demo", "demo", "", "/game/demo"},
        {"/game", "/", "game", "game", "", "/game"},
        {"/", "/", "", "", "", "/"},
        {"a/b/", "a/b", "", "", "", "a/b/"},
        {"file", "", "file", "file", "", "file"},
        {".hidden", "", ".hidden", ".hidden", "", ".hidden"},
        {"a/x.tar.gz", "a", "x.tar.gz", "x.tar", ".gz", "a/x.tar.gz"},
        {"a//b", "a", "b", "b", "", "a/b"},
        {"a/./b/../c", "a/./b/..", "c", "c", "", "a/c"},
        {"/game/demo/../base", "/game/demo/..", "base", "base", "", "/game/base"},
        {"../x", "..", "x", "x", "", "../x"},
        {"a/..", "a", "..", "..", "", "."},
    };
    for (const auto& row : rows) {
        const fs::path p(row.path);
        Same(p.parent_path().string(), row.parent, std::string("parent_path of ") + row.path);
        Same(p.filename().string(), row.filename, std::string("filename of ") + row.path);
        Same(p.stem().string(), row.stem, std::string("stem of ") + row.path);
        Same(p.extension().string(), row.extension, std::string("extension of ") + row.path);
        Same(p.lexically_normal().string(), row.normal, std::string("lexically_normal of ") + row.path);
    }

    Same((fs::path("a") / "b").string(), "a/b", "a / b");
    Same((fs::path("a/") / "b").string(), "a/b", "a/ / b");
    // An absolute right side discards the left side instead of being appended to it.
    Same((fs::path("a") / "/abs").string(), "/abs", "a / an absolute path");
    Same(fs::path("a/b/c").lexically_relative("a").string(), "b/c", "relative to a parent");
    Same(fs::path("a/c").lexically_relative("a/b").string(), "../c", "relative to a sibling");
    Same(fs::path("x.txt").replace_extension(".json").string(), "x.json", "replace_extension");

    std::vector<std::string> parts;
    const fs::path p("/game/demo/sprites/");
    // The root comes out as a part of its own, and the trailing separator as a last empty part,
    // which makes five parts for this path.
    for (const fs::path& part : p) parts.push_back(part.string());
    Check(parts == std::vector<std::string>{"/", "game", "demo", "sprites", ""}, "iteration of /game/demo/sprites/");
    const fs::path root("/game"), inside("/game/demo/x.png"), outside("/gamex/y");
    // The prefix test by components: when std::mismatch runs to the end of root, every part of
    // root also starts the other path. A plain string prefix test would wrongly accept "/gamex/y"
    // as lying under "/game".
    auto [rootEnd, ignored] = std::mismatch(root.begin(), root.end(), inside.begin(), inside.end());
    Check(rootEnd == root.end(), "/game is a head of /game/demo/x.png");
    auto [rootEnd2, ignored2] = std::mismatch(root.begin(), root.end(), outside.begin(), outside.end());
    Check(rootEnd2 != root.end(), "/game is no head of /gamex/y");
    // As plain strings the order would be the reverse, since '-' sorts before '/'. By components,
    // "a" is compared with "a-b" and is smaller.
    Check(fs::path("a/b") < fs::path("a-b"), "paths sort component by component");
    Check(fs::path("a/b") == fs::path("a//b"), "repeated separators compare equal");
}

// The steps build on one another in a real folder: the tree made first is listed, then renamed
// within, and the final count depends on everything created before it.
void Operations() {
    std::error_code ec;
    const fs::path base("/scratch/ops");
    // Clears what an earlier run may have left, since the create_directories check below needs to
    // find nothing there.
    fs::remove_all(base, ec);
    Check(fs::create_directories(base / "x/y", ec) && !ec, "create_directories makes every level");
    Check(fs::is_directory(base / "x"), "the middle level is a folder");
    // The result is false because nothing was created, so only ec tells this case from a failure.
    Check(!fs::create_directories(base / "x/y", ec) && !ec, "create_directories of an existing folder is no error");
    FILE* f = std::fopen((base / "x/y/a.json").c_str(), "w");
    Check(f != nullptr, "a file opens for writing");
    if (f) {
        std::fputs("12345", f);
        std::fclose(f);
    }
    Check(fs::is_regular_file(base / "x/y/a.json"), "is_regular_file");
    Check(fs::file_size(base / "x/y/a.json", ec) == 5 && !ec, "file_size");
    // A missing file is an answer, not an error: the type is not_found and ec stays clear.
    Check(fs::status(base / "missing", ec).type() == fs::file_type::not_found && !ec, "status of a missing file");

    std::vector<std::string> listed;
    for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        listed.push_back(it->path().lexically_relative(base).string());
    }
    // The order is certain because each folder here holds a single entry: x, then y inside it,
    // then the file.
    Check(!ec && listed == std::vector<std::string>{"x", "x/y", "x/y/a.json"}, "the tree is walked depth first");
    int direct = 0;
    for (fs::directory_iterator it(base / "x", ec), end; !ec && it != end; it.increment(ec)) ++direct;
    Check(direct == 1, "directory_iterator lists one level");
    fs::directory_iterator none(base / "missing", ec);
    // The failed iterator must equal a default-constructed one, or a loop that tests only against
    // the end would walk into a listing that was never read.
    Check(ec && none == fs::directory_iterator(), "listing a missing folder fails and is at its end");

    // Moves the file up two levels and changes its name, which leaves x/y empty for the steps
    // after it.
    fs::rename(base / "x/y/a.json", base / "b.json", ec);
    Check(!ec && fs::exists(base / "b.json") && !fs::exists(base / "x/y/a.json"), "rename");
    Check(fs::equivalent(base / "b.json", base / "x/../b.json", ec), "equivalent through ..");
    Same(fs::canonical(base / "x/../b.json", ec).string(), "/scratch/ops/b.json", "canonical");
    // Neither new nor c.json exists. The existing head x/.. resolves to /scratch/ops, and the
    // missing rest is appended to it.
    Same(fs::weakly_canonical(base / "x/../new/c.json", ec).string(), "/scratch/ops/new/c.json", "weakly_canonical");

    std::string pattern = (base / "t-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in the string itself, so is_directory then looks
    // at the folder it made.
    Check(::mkdtemp(pattern.data()) != nullptr && fs::is_directory(pattern), "mkdtemp makes a fresh folder");
    // The five are ops itself, x, x/y, b.json and the mkdtemp folder. A step that adds or removes
    // an entry above changes this number.
    Check(fs::remove_all(base, ec) == 5 && !ec && !fs::exists(base), "remove_all counts what it removed");
}

void Numbers() {
    const struct {
        const char* text;
        // Compared only in rows that expect success; the 0 in the refused and out-of-range rows is
        // a filler.
        double value;
        std::size_t used;  // bytes taken; 0: invalid
        // Looked at only when used is not 0. In such a row used is not compared either, only the
        // error code and the untouched value.
        bool outOfRange;
    } rows[] = {
        {"1.5", 1.5, 3, false},        {"-0.25e3", -250, 7, false},  {".5", 0.5, 2, false},
        {"5.", 5, 2, false},           {"1e", 1, 1, false},          {"1.5x", 1.5, 3, false},
        {"inf", INFINITY, 3, false},   {"-Infinity", -INFINITY, 9, false}, {"1e400", 0, 5, true},
        {"1e-400", 0, 6, true},        {"+1", 0, 0, false},          {" 1", 0, 0, false},
        {"e5", 0, 0, false},           {".", 0, 0, false},           {"0x10", 0, 1, false},
    };
    for (const auto& row : rows) {
        // No row expects 42, so finding it afterwards proves that a failed call left the variable
        // alone.
        double value = 42;
        const char* end = row.text + std::strlen(row.text);
        const auto result = std::from_chars(row.text, end, value);
        const std::string what = std::string("from_chars(\"") + row.text + "\")";
        if (row.used == 0) {
            Check(result.ec == std::errc::invalid_argument && result.ptr == row.text && value == 42, what + " is refused");
        } else if (row.outOfRange) {
            Check(result.ec == std::errc::result_out_of_range && value == 42, what + " is out of range, value untouched");
        } else {
            // The end pointer matters as much as the value: "1e" must stop after "1", and "0x10"
            // after "0", leaving the rest to the caller.
            Check(result.ec == std::errc() && static_cast<std::size_t>(result.ptr - row.text) == row.used &&
                      value == row.value,
                  what + " reads " + std::to_string(row.value));
        }
    }
    double nan = 0;
    const char* text = "nan";
    Check(std::from_chars(text, text, nan).ec == std::errc::invalid_argument, "an empty range is refused");
    // NaN compares unequal even to itself, so it cannot be a row of the table and needs isnan.
    Check(std::from_chars(text, text + 3, nan).ec == std::errc() && std::isnan(nan), "nan");
    float f = 0;
    const char* big = "3.5e38";
    // 3.5e38 lies above the largest float, about 3.4e38, yet is an ordinary double, so this fails
    // if the float overload checks its range as a double.
    Check(std::from_chars(big, big + 6, f).ec == std::errc::result_out_of_range, "a double that no float holds");
    const char* small = "0.1";
    Check(std::from_chars(small, small + 3, f).ec == std::errc() && f == 0.1f, "floats round as floats");
}

}  // namespace

int main() {
    Paths();
    Operations();
    Numbers();
    std::printf("%d failed\n", failures);
    // The script that runs this program sees success or failure through the exit code.
    return failures == 0 ? 0 : 1;
}
