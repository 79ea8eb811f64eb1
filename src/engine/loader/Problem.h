#pragma once
// One problem found in a game folder: the file, the JSON path inside it and what was expected.

#include <string>
#include <vector>

namespace engine::loader {

struct Problem {
    std::string file;     // "games/demo/scenes/Study.scene.json"; empty for program-level problems
    std::string path;     // "$.objects[3].components[0]._answer[1]"; empty for whole-file problems
    std::string message;  // "expected int, got string \"x\""

    // "file: path: message", leaving out the parts that are empty.
    std::string ToString() const;
};

// One problem per line.
std::string FormatProblems(const std::vector<Problem>& problems);

}  // namespace engine::loader
