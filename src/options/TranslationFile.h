#pragma once
// The translation file: plain text, one row per line, cells separated by "|".
//
//   ID|English|French            row 0: a header, skipped on import
//   5|Door|Porte                 column 0: the line ID in decimal; then one text per column
//   6|Two[break]lines|Deux[break]lignes
//
// "\r\n" and "\r" count as "\n". "[break]" in a text stands for a line break. There is no
// quoting: a text cannot hold "|" (Write refuses such a text). Commas are ordinary characters.
// The grid Read returns has one column more than the widest row and one row more than there
// are rows; cells no row fills are "".

#include <string>
#include <string_view>
#include <vector>

namespace Kelv {

class TranslationFile {
public:
    // grid[column][row].
    using Grid = std::vector<std::vector<std::string>>;

    static Grid Read(std::string_view text);
    // Rows of cells joined by "|" and "\n"; line breaks inside a cell become "[break]". False
    // (with `error` naming row and column) when a cell holds "|".
    static bool Write(const std::vector<std::vector<std::string>>& rows, std::string& out, std::string& error);

    // "[break]" replaced by a line break.
    static std::string AddLineBreaks(std::string_view text);
};

}  // namespace Kelv
