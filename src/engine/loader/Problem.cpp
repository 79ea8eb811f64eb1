#include "engine/loader/Problem.h"

namespace engine::loader {

std::string Problem::ToString() const {
    std::string out;
    for (const std::string* part : {&file, &path}) {
        if (part->empty()) continue;
        out += *part;
        out += ": ";
    }
    return out + message;
}

std::string FormatProblems(const std::vector<Problem>& problems) {
    std::string out;
    for (const Problem& p : problems) {
        out += p.ToString();
        out += '\n';
    }
    return out;
}

}  // namespace engine::loader
