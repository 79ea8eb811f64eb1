#pragma once
// One problem found in a game folder: the file, the JSON path inside it (with the names of the
// objects on the way), the line and column of the value and what was expected.

#include <string>
#include <string_view>
#include <vector>

namespace engine::loader {

struct Problem {
    std::string file;     // "games/demo/scenes/Study.scene.json"; empty for program-level problems
    std::string path;     // "$.objects[3](Keypad).components[0](InputNumber)._answer[1]"; empty for
                          // whole-file problems
    std::string message;  // "expected int, got string \"x\""
    int line = 0;         // of the value in the file, from 1; 0 when unknown
    int column = 0;       // in characters, from 1

    // "file:line:column: path: message", leaving out the parts that are unknown or empty.
    std::string ToString() const;
    // One JSON object: {"file", "line", "column", "path", "message"}.
    std::string ToJson() const;
};

// `text` between double quotes, as messages show names (no escaping).
std::string Quoted(std::string_view text);

// A JSON string literal of `text`.
std::string JsonQuoted(std::string_view text);

// One problem per line.
std::string FormatProblems(const std::vector<Problem>& problems);

}  // namespace engine::loader
