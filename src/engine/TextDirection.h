#pragma once

// Bidirectional text, as far as one level of embedding goes: the runs of a line of UTF-8 text
// in the order they appear on screen, left to right, each to be shaped left-to-right or
// right-to-left. Enough for Hebrew, Arabic and Persian sentences with Latin words and numbers
// inside them, and for Latin sentences quoting them; explicit direction marks and deeper
// nesting are not honoured.
//
// Rules: Hebrew and Arabic letters are right-to-left; other letters left-to-right. The line's
// direction is that of its first letter (left-to-right when it has none). Digits keep their
// left-to-right order and stay with the right-to-left text around them. Spaces and punctuation
// take the direction of the letters on both sides when those agree, else the line's.
// Mirrored glyphs such as brackets in right-to-left runs are the shaper's business.

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::size_t begin = 0;   // byte offset in the line
    std::size_t length = 0;  // bytes
    bool rightToLeft = false;
    int level = 0;  // 0 left-to-right line text, 1 right-to-left text, 2 left-to-right inside it
};

// True when the text has a Hebrew or Arabic letter (texts without one need no reordering).
bool HasRightToLeft(std::string_view utf8);
// True when the line's first letter is right-to-left.
bool StartsRightToLeft(std::string_view line);
// The runs of one line (no line break) in screen order, left to right. `out` is cleared first
// and keeps its capacity, so a warm caller allocates nothing.
void VisualRuns(std::string_view line, std::vector<TextRun>& out);

}  // namespace engine
