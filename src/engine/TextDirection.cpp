/*
 * Splits a line of UTF-8 into runs of one direction and puts them in screen order. Next decodes
 * code points and KindOf sorts them into left, right, digit or neutral; the public functions are
 * built on these two. VisualRuns takes the line's direction from StartsRightToLeft, gives
 * stretches a level, settles the neutral ones from their neighbours, merges equal levels and
 * finally reverses the stretches above level 0.
 */
#include "engine/TextDirection.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

enum class Kind : std::uint8_t { Left, Right, Digit, Neutral };

// Decodes the code point at `i` (advancing it); malformed bytes read as one neutral byte.
char32_t Next(std::string_view s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return U'?';
    }
    // The mask keeps the payload bits of the lead byte. For the bytes D7 90, extra is 1, the lead
    // gives 0x17 and the result is 0x17 * 64 + 0x10 = 0x5D0, a Hebrew letter.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

bool IsRightToLeft(char32_t cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF) ||
           (cp >= 0x10800 && cp <= 0x10FFF) || (cp >= 0x1E800 && cp <= 0x1EFFF);
}

Kind KindOf(char32_t cp) {
    // Digits have to be tested before IsRightToLeft, whose first range also contains both Arabic
    // digit blocks.
    if (cp >= '0' && cp <= '9') return Kind::Digit;
    if (cp >= 0x0660 && cp <= 0x0669) return Kind::Digit;  // Arabic-Indic digits read left to right too
    if (cp >= 0x06F0 && cp <= 0x06F9) return Kind::Digit;
    if (IsRightToLeft(cp)) return Kind::Right;
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) return Kind::Left;
    if (cp < 0x00C0 || (cp >= 0x2000 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x303F) || cp == 0x00D7 ||
        cp == 0x00F7) {
        return Kind::Neutral;
    }
    return Kind::Left;
}

}  // namespace

bool HasRightToLeft(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        // ASCII is never right-to-left, so plain text skips the decoding.
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        if (KindOf(Next(utf8, i)) == Kind::Right) return true;
    }
    return false;
}

bool StartsRightToLeft(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const Kind k = KindOf(Next(line, i));
        if (k == Kind::Right) return true;
        if (k == Kind::Left) return false;
    }
    return false;
}

void VisualRuns(std::string_view line, std::vector<TextRun>& out) {
    out.clear();
    const bool rtlLine = StartsRightToLeft(line);
    const int inner = rtlLine ? 2 : 0;  // the level of left-to-right letters
    constexpr int kNeutral = -1;
    constexpr int kNumber = 3;  // level 2, but counts as right-to-left for the neutrals beside it
    // Pass 1: stretches of one kind with their level.
    bool lastStrongRight = rtlLine;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t start = i;
        int level = kNeutral;
        switch (KindOf(Next(line, i))) {
            case Kind::Right:
                level = 1;
                lastStrongRight = true;
                break;
            case Kind::Left:
                level = inner;
                lastStrongRight = false;
                break;
            case Kind::Digit: level = lastStrongRight ? kNumber : inner; break;
            case Kind::Neutral: break;
        }
        // Neighbouring characters of one level share a run, so a neutral run never has another
        // neutral beside it and the searches below stop at the adjacent run.
        if (!out.empty() && out.back().level == level) {
            out.back().length += i - start;
        } else {
            out.push_back({start, i - start, false, level});
        }
    }
    // Pass 2: neutrals between two sides of one direction take it, else the line's.
    const auto rightSide = [](int level) { return level == 1 || level == kNumber; };
    for (std::size_t p = 0; p < out.size(); ++p) {
        if (out[p].level != kNeutral) continue;
        // A line edge counts as the line's own direction.
        bool before = rtlLine, after = rtlLine;
        for (std::size_t q = p; q-- > 0;) {
            if (out[q].level != kNeutral) {
                before = rightSide(out[q].level);
                break;
            }
        }
        for (std::size_t q = p + 1; q < out.size(); ++q) {
            if (out[q].level != kNeutral) {
                after = rightSide(out[q].level);
                break;
            }
        }
        // In a left-to-right line, the space between a Hebrew word and 12 gets level 1, as both
        // sides count as right; the space between 12 and a following Latin word has sides that
        // differ and gets level 0.
        out[p].level = (before == after ? before : rtlLine) ? 1 : inner;
    }
    // Merge equal neighbours.
    std::size_t kept = 0;
    for (std::size_t p = 0; p < out.size(); ++p) {
        TextRun run = out[p];
        if (run.level == kNumber) run.level = 2;
        run.rightToLeft = run.level == 1;
        // Runs are still in text order here, so adding the lengths covers one contiguous piece of
        // the line; after the reversal below it would not.
        if (kept > 0 && out[kept - 1].level == run.level) {
            out[kept - 1].length += run.length;
        } else {
            out[kept++] = run;
        }
    }
    out.resize(kept);
    // Screen order: every stretch of runs at level 1 or more turns round (a level-2 stretch is
    // one run already, so the deeper reversal changes nothing).
    for (std::size_t s = 0; s < out.size();) {
        if (out[s].level == 0) {
            ++s;
            continue;
        }
        std::size_t e = s;
        while (e < out.size() && out[e].level >= 1) ++e;
        // For levels 0, 1, 2, 0 the middle two swap, which puts a number to the left of the
        // right-to-left word it follows. In a right-to-left line no level is 0, so the whole line
        // turns round.
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(s), out.begin() + static_cast<std::ptrdiff_t>(e));
        s = e;
    }
}

}  // namespace engine
