/*
 * Turns problems into text for people and into JSON for tools, with the quoting helpers that
 * messages share.
 */
#include "engine/loader/Problem.h"

#include <cstdio>

namespace engine::loader {

std::string Problem::ToString() const {
    std::string out = file;
    if (!file.empty() && line > 0) out += ":" + std::to_string(line) + ":" + std::to_string(column);
    if (!out.empty()) out += ": ";
    if (!path.empty()) out += path + ": ";
    return out + message;
}

std::string Problem::ToJson() const {
    // Unknown parts stay in the object, as 0 or "", so its keys are the same for each problem.
    return "{\"file\": " + JsonQuoted(file) + ", \"line\": " + std::to_string(line) +
           ", \"column\": " + std::to_string(column) + ", \"path\": " + JsonQuoted(path) +
           ", \"message\": " + JsonQuoted(message) + "}";
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string JsonQuoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is
                // signed and be escaped as control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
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
