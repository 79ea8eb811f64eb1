/*
 * Reads a game folder and its optional base folder into one GameSource: game.json, the resource
 * files and the scenes of the build list, each kept as text with its parsed document. Problems are
 * collected in a list while reading goes on, and a file that can't be read or parsed still gets an
 * entry, with an empty document. ReadGameSource fixes the order: game.json comes first because
 * ReadInfo fills the scene list that the last step walks. GameJsonSchemaBody states the rules of
 * ReadInfo as a schema, so a change to one needs the same change in the other.
 */
#include "engine/loader/GameSource.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>

#include "engine/Files.h"
#include "engine/media/InputMap.h"
#include "engine/serial/ReadContext.h"
#include "engine/serial/ReadRecord.h"

namespace engine::loader {

namespace fs = std::filesystem;
using serial::DataKind;
using serial::DataValue;

namespace {

// 64 MiB, or 67108864 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

// Turns "games/demo/../base/a.json" into "games/base/a.json", with forward slashes on every
// platform. The result is also stored as SourceFile::file, which FindFile compares character by
// character.
std::string Shown(const fs::path& path) { return path.lexically_normal().generic_string(); }

// Returns nothing and sets `error` on failure. An empty file is a success with an empty string; a
// folder at this path counts as a missing file.
std::optional<std::string> ReadFile(const fs::path& path, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "missing file";
        return std::nullopt;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory. When
    // the size can't be had, file_size returns the largest possible number, so `ec` decides which
    // message is right.
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        error = ec ? "cannot read the file" : "the file is too large";
        return std::nullopt;
    }
    // Binary mode keeps the bytes as they are; text mode on Windows would change line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return text;
}

// `root` is the game or base folder the file belongs to: a file whose link leads out of it is
// refused like a missing one, so design data never reads files elsewhere on the machine.
SourceFile ReadSourceFile(std::string name, const fs::path& path, const fs::path& root,
                          std::vector<Problem>& problems) {
    std::error_code ec;
    // A path that doesn't exist skips this test and gets its "missing file" message from ReadFile.
    // The check comes before the read, so nothing outside the folder is opened.
    if (fs::exists(path, ec) && !Files::IsInside(path, root)) {
        problems.push_back({Shown(path), "", "expected a file inside the game folder; a link leads outside it"});
        return SourceFile{std::move(name), Shown(path), {}, {}};
    }
    std::string error;
    std::optional<std::string> text = ReadFile(path, error);
    if (!text) {
        problems.push_back({Shown(path), "", error});
        return SourceFile{std::move(name), Shown(path), {}, {}};
    }
    return ParseSourceText(std::move(name), Shown(path), *text, problems);
}

// Adds a problem found while reading game.json.
struct InfoReader {
    std::string file;
    // Refers to the caller's list, so problems appear there at once, in the order they are found.
    std::vector<Problem>& problems;

    void Add(std::string path, std::string message) { problems.push_back({file, std::move(path), std::move(message)}); }
    void TypeError(std::string path, std::string_view expected, const DataValue& found) {
        Add(std::move(path), "expected " + std::string(expected) + ", got " + found.Describe());
    }
    // On a wrong type `out` keeps its value, which leaves the default of GameInfo in place. An
    // empty string is accepted; callers that need a real name test for it themselves.
    bool String(const DataValue& v, std::string path, std::string& out) {
        if (v.Kind() != DataKind::String) {
            TypeError(std::move(path), "string", v);
            return false;
        }
        out = std::string(v.AsString());
        return true;
    }
    // A width of 0 or "wide" is reported and leaves screenWidth at 720.
    bool PositiveInt(const DataValue& v, std::string path, int& out) {
        std::int32_t n = 0;
        if (v.Get(n) != serial::ReadStatus::Ok || n < 1) {
            TypeError(std::move(path), "a positive integer", v);
            return false;
        }
        out = n;
        return true;
    }
};

// Reports unknown members without stopping, so the known ones beside them are still read. Callers
// make sure first that `v` is an object.
void CheckKnown(InfoReader& r, const DataValue& v, const std::string& path,
                std::initializer_list<std::string_view> known) {
    for (std::size_t i = 0; i < v.MemberCount(); ++i) {
        std::string_view key = v.MemberName(i);
        if (std::find(known.begin(), known.end(), key) == known.end())
            r.Add(path + "." + std::string(key), "unknown field");
    }
}

// Appends the good names and skips the bad ones: ["a", 5, "tab"] gives two keys and a problem at
// [1].
void ReadKeys(InfoReader& r, const DataValue& v, const std::string& path, std::vector<KeyCode>& out) {
    if (!v.IsArray()) {
        r.TypeError(path, "a list of key names", v);
        return;
    }
    for (std::size_t i = 0; i < v.Size(); ++i) {
        std::string name;
        std::string at = path + "[" + std::to_string(i) + "]";
        if (!r.String(v.At(i), at, name)) continue;
        // KeyCode::None is the answer for an unknown name, so it can't be bound as a key.
        const KeyCode key = KeyFromName(name);
        if (key == KeyCode::None) {
            r.Add(at, "unknown key \"" + name +
                          "\" (expected a-z, 0-9, escape, back, return, space, backspace, "
                          "tab, left, right, up or down)");
            continue;
        }
        out.push_back(key);
    }
}

// `seen` is shared by buttons and axes, so a button "Jump" and an axis "Jump" clash. The name is
// claimed before its definition is looked at, so a second use is reported even when the first
// definition turns out to be malformed.
bool TakeInputName(InfoReader& r, const std::string& path, const std::string& name, std::vector<std::string>& seen) {
    if (name.empty()) {
        r.Add(path, "an input needs a name");
        return false;
    }
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
        r.Add(path, "input \"" + name + "\" is defined twice (button and axis names share one list)");
        return false;
    }
    seen.push_back(name);
    return true;
}

// Fills the map as far as possible: a button or axis with a bad member is still added with what
// could be read, while one that isn't an object or has no usable name is skipped.
void ReadInputs(InfoReader& r, const DataValue& v, InputMap& map) {
    if (!v.IsObject()) {
        r.TypeError("$.inputs", "{\"buttons\": {...}, \"axes\": {...}}", v);
        return;
    }
    CheckKnown(r, v, "$.inputs", {"buttons", "axes"});
    std::vector<std::string> seen;
    if (DataValue buttons = v.Find("buttons")) {
        if (!buttons.IsObject()) r.TypeError("$.inputs.buttons", "{\"Name\": {\"keys\": [...]}, ...}", buttons);
        // The IsObject test in the loop condition makes a value of the wrong type, reported just
        // above, count as having no members.
        for (std::size_t i = 0; buttons.IsObject() && i < buttons.MemberCount(); ++i) {
            InputButton button;
            button.name = std::string(buttons.MemberName(i));
            const std::string path = "$.inputs.buttons." + button.name;
            if (!TakeInputName(r, path, button.name, seen)) continue;
            const DataValue b = buttons.MemberValue(i);
            if (!b.IsObject()) {
                r.TypeError(path, "{\"keys\": [...], \"mouse\": 0..2}", b);
                continue;
            }
            CheckKnown(r, b, path, {"keys", "mouse"});
            if (DataValue keys = b.Find("keys")) ReadKeys(r, keys, path + ".keys", button.keys);
            if (DataValue mouse = b.Find("mouse")) {
                std::int32_t n = -1;
                if (mouse.Get(n) != serial::ReadStatus::Ok || n < 0 || n > 2) {
                    r.TypeError(path + ".mouse", "a mouse button 0 (left), 1 (right) or 2 (middle)", mouse);
                } else {
                    button.mouseButton = n;
                }
            }
            // A negative mouseButton means none. Keys that were refused don't count, so a button
            // whose only key is misspelled gets this problem as well as the one for the key.
            if (button.keys.empty() && button.mouseButton < 0)
                r.Add(path, "the button has no keys and no mouse button");
            map.buttons.push_back(std::move(button));
        }
    }
    if (DataValue axes = v.Find("axes")) {
        if (!axes.IsObject())
            r.TypeError("$.inputs.axes", "{\"Name\": {\"negative\": [...], \"positive\": [...]}}", axes);
        for (std::size_t i = 0; axes.IsObject() && i < axes.MemberCount(); ++i) {
            InputAxis axis;
            axis.name = std::string(axes.MemberName(i));
            const std::string path = "$.inputs.axes." + axis.name;
            if (!TakeInputName(r, path, axis.name, seen)) continue;
            const DataValue a = axes.MemberValue(i);
            if (!a.IsObject()) {
                r.TypeError(path, "{\"negative\": [...], \"positive\": [...], \"sensitivity\": n, \"gravity\": n}", a);
                continue;
            }
            CheckKnown(r, a, path, {"negative", "positive", "sensitivity", "gravity"});
            if (DataValue keys = a.Find("negative")) ReadKeys(r, keys, path + ".negative", axis.negative);
            if (DataValue keys = a.Find("positive")) ReadKeys(r, keys, path + ".positive", axis.positive);
            // Pairs each member name with the float it fills, so both go through the same checks;
            // a missing member leaves the default.
            for (auto [field, out] :
                 {std::pair{"sensitivity", &axis.sensitivity}, std::pair{"gravity", &axis.gravity}}) {
                DataValue n = a.Find(field);
                if (!n) continue;
                double value = 0;
                // !(value >= 0) also catches NaN, which value < 0 would let through. The upper
                // bound equals the "maximum" of 1000000 in the schema.
                if (n.Get(value) != serial::ReadStatus::Ok || !(value >= 0) || value > 1e6) {
                    r.TypeError(path + "." + field, "a number of at least 0 (units per second)", n);
                    continue;
                }
                *out = static_cast<float>(value);
            }
            // One direction is enough; an axis with just "positive" keys is accepted.
            if (axis.negative.empty() && axis.positive.empty()) r.Add(path, "the axis has no keys");
            map.axes.push_back(std::move(axis));
        }
    }
}

// Members are read independently, so one bad member doesn't hide problems in the next. A root that
// isn't an object is the one case that ends the reading early.
void ReadInfo(const DataValue& root, const std::string& file, GameInfo& info, std::vector<Problem>& problems) {
    InfoReader r{file, problems};
    if (!root.IsObject()) {
        r.TypeError("$", "object", root);
        return;
    }
    for (std::size_t i = 0; i < root.MemberCount(); ++i) {
        std::string_view key = root.MemberName(i);
        static constexpr std::string_view kKnown[] = {"name",       "storeId", "screen", "scenes",
                                                      "firstScene", "layers",  "inputs"};
        if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown)) {
            r.Add("$." + std::string(key), "unknown field");
        }
    }
    if (DataValue v = root.Find("name")) {
        r.String(v, "$.name", info.name);
    } else {
        r.Add("$", "missing \"name\"");
    }
    if (DataValue v = root.Find("storeId")) r.String(v, "$.storeId", info.storeId);
    if (DataValue v = root.Find("screen")) {
        if (!v.IsObject()) {
            r.TypeError("$.screen", "{\"width\": pixels, \"height\": pixels}", v);
        } else {
            for (std::size_t i = 0; i < v.MemberCount(); ++i) {
                std::string_view key = v.MemberName(i);
                if (key != "width" && key != "height") r.Add("$.screen." + std::string(key), "unknown field");
            }
            if (DataValue w = v.Find("width")) r.PositiveInt(w, "$.screen.width", info.screenWidth);
            if (DataValue h = v.Find("height")) r.PositiveInt(h, "$.screen.height", info.screenHeight);
        }
    }
    DataValue scenes = root.Find("scenes");
    if (!scenes) {
        r.Add("$", "missing \"scenes\" (the build list)");
    } else if (!scenes.IsArray()) {
        r.TypeError("$.scenes", "a list of scene names", scenes);
    } else {
        if (scenes.Size() == 0) r.Add("$.scenes", "the build list is empty");
        for (std::size_t i = 0; i < scenes.Size(); ++i) {
            std::string name;
            std::string path = "$.scenes[" + std::to_string(i) + "]";
            if (!r.String(scenes.At(i), path, name)) continue;
            // The name becomes part of a file path in ReadGameSource. Without this test "../other"
            // would point outside the scenes folder.
            if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
                r.Add(path, "expected a scene name, got \"" + name + "\"");
                continue;
            }
            if (std::find(info.scenes.begin(), info.scenes.end(), name) != info.scenes.end()) {
                r.Add(path, "scene \"" + name + "\" is in the build list twice");
                continue;
            }
            // A scene's number is its place among the accepted names: with "Menu" and "Level"
            // accepted in that order, "Level" is 1.
            info.scenes.push_back(std::move(name));
        }
    }
    // Must come after the scenes, because the name is looked up in info.scenes. When it is missing
    // or wrong, firstScene stays 0.
    if (DataValue v = root.Find("firstScene")) {
        std::string name;
        if (r.String(v, "$.firstScene", name)) {
            auto it = std::find(info.scenes.begin(), info.scenes.end(), name);
            if (it == info.scenes.end()) {
                r.Add("$.firstScene", "\"" + name + "\" is not in the build list");
            } else {
                info.firstScene = static_cast<int>(it - info.scenes.begin());
            }
        }
    }
    if (DataValue v = root.Find("layers")) {
        if (!v.IsObject()) {
            r.TypeError("$.layers", "{\"8\": \"LayerName\", ...}", v);
        } else {
            for (std::size_t i = 0; i < v.MemberCount(); ++i) {
                std::string key(v.MemberName(i));
                std::string path = "$.layers." + key;
                // The two-digit limit and the digit test keep std::stoi from throwing. "8" and
                // "08" both give 8; "32" fails the range, and "100" or "x" become -1 and fail it
                // too.
                bool digits = !key.empty() && key.size() <= 2 &&
                              std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
                int index = digits ? std::stoi(key) : -1;
                if (index < 0 || index > 31) {
                    r.Add(path, "expected a layer number 0..31 as the key");
                    continue;
                }
                std::string name;
                if (!r.String(v.MemberValue(i), path, name)) continue;
                if (name.empty()) {
                    r.Add(path, "expected a layer name, got \"\"");
                    continue;
                }
                info.layers.emplace_back(index, std::move(name));
            }
        }
    }
    if (DataValue v = root.Find("inputs")) ReadInputs(r, v, info.inputs);
}

}  // namespace

// Repeats the limits and defaults of the reader by hand, such as 720 by 1280 for the screen and 0
// to 31 for layers.
std::string GameJsonSchemaBody() {
    // In a raw string backslashes reach the JSON parser unchanged, so the four in the scene name
    // pattern become two in the regular expression, which match one backslash.
    return R"({
  "type": "object",
  "required": ["name", "scenes"],
  "additionalProperties": false,
  "properties": {
    "name": {"type": "string", "description": "the game's title"},
    "storeId": {"type": "string"},
    "screen": {
      "type": "object", "additionalProperties": false,
      "properties": {"width": {"type": "integer", "minimum": 1, "default": 720},
                     "height": {"type": "integer", "minimum": 1, "default": 1280}}
    },
    "scenes": {
      "description": "the build list: a scene's number is its index; each names scenes/<Name>.scene.json",
      "type": "array", "minItems": 1, "uniqueItems": true,
      "items": {"type": "string", "minLength": 1, "pattern": "^[^/\\\\]+$", "not": {"enum": [".", ".."]}}
    },
    "firstScene": {"type": "string", "description": "a scene of the build list"},
    "layers": {
      "type": "object",
      "propertyNames": {"pattern": "^([0-9]|[12][0-9]|3[01]|0[0-9])$"},
      "additionalProperties": {"type": "string", "minLength": 1}
    },
    "inputs": {
      "type": "object", "additionalProperties": false,
      "properties": {
        "buttons": {"type": "object", "additionalProperties": {
          "type": "object", "additionalProperties": false,
          "properties": {"keys": {"$ref": "#/$defs/keys"}, "mouse": {"type": "integer", "minimum": 0, "maximum": 2}}}},
        "axes": {"type": "object", "additionalProperties": {
          "type": "object", "additionalProperties": false,
          "properties": {"negative": {"$ref": "#/$defs/keys"}, "positive": {"$ref": "#/$defs/keys"},
                         "sensitivity": {"type": "number", "minimum": 0, "maximum": 1000000},
                         "gravity": {"type": "number", "minimum": 0, "maximum": 1000000}}}}
      }
    }
  },
  "$defs": {
    "keys": {"type": "array", "items": {"type": "string",
             "description": "a-z, 0-9, escape, back, return, space, backspace, tab, left, right, up or down"}}
  }
})";
}

namespace {

// resources/**/*.json of one folder, by path, with duplicate names reported.
void ReadResourceFolder(const fs::path& dir, std::vector<SourceFile>& out, std::vector<Problem>& problems) {
    fs::path folder = dir / "resources";
    std::error_code ec;
    // A folder without "resources" simply has none; that isn't a problem.
    if (!fs::is_directory(folder, ec)) return;
    std::vector<fs::path> files;
    // The error_code forms keep the walk from throwing. If it breaks off, the problem is reported
    // and the files found so far are still read.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // A separate error code for the file type: an entry that can't be examined is passed over,
        // whereas using `ec` would end the whole walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (ec) problems.push_back({Shown(folder), "", "cannot list the folder: " + ec.message()});
    // The order of a directory walk is unspecified. Sorting makes the file that wins a duplicate
    // name, and the order of the problems, the same on each run.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::string> seen;
    for (const fs::path& path : files) {
        // The name leaves out subfolders and the last extension: resources/ui/Button.json is
        // "Button", and so clashes with resources/menu/Button.json. The first path in sorted order
        // is kept.
        std::string name = path.stem().string();
        auto [it, fresh] = seen.emplace(name, Shown(path));
        if (!fresh) {
            problems.push_back({Shown(path), "", "duplicate resource name \"" + name + "\" (also " + it->second + ")"});
            continue;
        }
        out.push_back(ReadSourceFile(std::move(name), path, dir, problems));
    }
}

}  // namespace

// The pointer leads into the scenes vector, so it holds only until that vector changes. An unknown
// name gives nullptr.
const SourceFile* GameSource::FindScene(std::string_view name) const {
    for (const SourceFile& s : scenes) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// `file` must be spelled as Shown writes it; other spellings of the same path aren't found.
const SourceFile* GameSource::FindFile(std::string_view file) const {
    if (gameJson.file == file) return &gameJson;
    for (const std::vector<SourceFile>* list : {&resources, &scenes}) {
        for (const SourceFile& s : *list) {
            if (s.file == file) return &s;
        }
    }
    return nullptr;
}

SourceFile ParseSourceText(std::string name, std::string file, std::string_view text, std::vector<Problem>& problems) {
    std::string error;
    serial::DataDocument document = serial::ParseJson(text, error);
    // The problem copies `file`, so it has to be added before the return below moves the string
    // away. The entry keeps the text even when parsing failed.
    if (!document) problems.push_back({file, "", "invalid JSON: " + error});
    return SourceFile{std::move(name), std::move(file), std::move(document), std::string(text)};
}

GameSource ReadGameSource(const fs::path& gameDir, const fs::path& baseDir, const ReadOptions& options) {
    GameSource source;
    source.gameDir = gameDir;
    source.baseDir = baseDir;

    const fs::path gameJson = gameDir / "game.json";
    std::error_code ec;
    // When game.json isn't needed, its absence is no problem: the info keeps its defaults and the
    // empty scene list means no scenes are read. If the file exists, it is read and checked all
    // the same.
    if (options.needGameJson || fs::exists(gameJson, ec)) {
        source.gameJson = ReadSourceFile("game", gameJson, gameDir, source.problems);
        const SourceFile& info = source.gameJson;
        if (info.document) ReadInfo(info.document.Root(), info.file, source.info, source.problems);
    }

    // Two lists, because a name found in both folders is an override and not a duplicate;
    // duplicates are looked for within one folder.
    std::vector<SourceFile> base, game;
    if (!baseDir.empty()) ReadResourceFolder(baseDir, base, source.problems);
    ReadResourceFolder(gameDir, game, source.problems);
    for (SourceFile& b : base) {
        // Matching is by name alone, whatever the subfolder, and a game file replaces its base
        // file even if it failed to parse. The base file was read before this point, so its
        // problems are reported either way.
        bool replaced = std::any_of(game.begin(), game.end(), [&](const SourceFile& g) { return g.name == b.name; });
        if (!replaced) source.resources.push_back(std::move(b));
    }
    for (SourceFile& g : game) source.resources.push_back(std::move(g));

    if (options.readScenes) {
        for (std::size_t i = 0; i < source.info.scenes.size(); ++i) {
            const std::string& name = source.info.scenes[i];
            fs::path path = gameDir / "scenes" / (name + ".scene.json");
            // Tested here so that a missing scene is reported at its entry in game.json, where the
            // name was written.
            if (!fs::is_regular_file(path, ec)) {
                source.problems.push_back({Shown(gameJson), "$.scenes[" + std::to_string(i) + "]",
                                           "no scene file " + Shown(fs::path("scenes") / (name + ".scene.json"))});
                // The empty entry keeps source.scenes in step with info.scenes, so one index
                // serves both.
                source.scenes.push_back(SourceFile{name, Shown(path), {}, {}});
                continue;
            }
            source.scenes.push_back(ReadSourceFile(name, path, gameDir, source.problems));
        }
    }
    return source;
}

}  // namespace engine::loader
