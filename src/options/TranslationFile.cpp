/*
 * Turns translation text into a column-first grid of strings, and rows of cells back into text.
 * Read evens out the line ends, splits by line and then by cell, and transposes the result, while
 * Write refuses a cell that holds the separator. Read leaves "[break]" in the cells; AddLineBreaks
 * is the separate step that resolves it.
 */
#include "options/TranslationFile.h"

#include <algorithm>

namespace Kelv {

namespace {

constexpr std::string_view kBreak = "[break]";

// The search resumes behind the inserted text, so a replacement is not replaced again. An empty
// `from` would match without end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Keeps empty parts: "a||" gives "a", "" and "", and an empty text gives one empty part.
std::vector<std::string> SplitOn(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

TranslationFile::Grid TranslationFile::Read(std::string_view text) {
    std::string normal(text);
    // Pairs go first; otherwise the next step would make two line ends of each pair and add an
    // empty row.
    ReplaceAll(normal, "\r\n", "\n");
    std::replace(normal.begin(), normal.end(), '\r', '\n');
    const std::vector<std::string> lines = SplitOn(normal, '\n');
    std::vector<std::vector<std::string>> rows;
    rows.reserve(lines.size());
    std::size_t widest = 0;
    for (const std::string& line : lines) {
        rows.push_back(SplitOn(line, '|'));
        widest = std::max(widest, rows.back().size());
    }
    // For "5|Door|Porte" with a final line end there are two rows, the second holding one empty
    // cell, so the grid is 4 columns by 3 rows and grid[1][0] is "Door".
    Grid grid(widest + 1, std::vector<std::string>(rows.size() + 1));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) grid[c][r] = std::move(rows[r][c]);
    }
    return grid;
}

bool TranslationFile::Write(const std::vector<std::vector<std::string>>& rows, std::string& out, std::string& error) {
    out.clear();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            std::string cell = rows[r][c];
            if (cell.find('|') != std::string::npos) {
                error = "row " + std::to_string(r) + ", column " + std::to_string(c) +
                        ": a text of a translation file cannot hold '|'";
                return false;
            }
            ReplaceAll(cell, "\r\n", "\n");
            std::replace(cell.begin(), cell.end(), '\r', '\n');
            ReplaceAll(cell, "\n", kBreak);
            if (c > 0) out += '|';
            out += cell;
        }
        out += '\n';
    }
    return true;
}

std::string TranslationFile::AddLineBreaks(std::string_view text) {
    std::string out(text);
    ReplaceAll(out, kBreak, "\n");
    return out;
}

}  // namespace Kelv
