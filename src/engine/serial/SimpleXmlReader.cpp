/*
 * Walks XML text with a single cursor and feeds a tree builder on the way, giving an empty
 * document as soon as it meets something it does not cover. Control runs through the prolog, into
 * one recursive routine that takes an element from its start tag to its end tag, and through the
 * epilog to the end of the text. The steps share the cursor: one that succeeds leaves it just past
 * what it read, and one that fails ends the whole read. The tree may be taken from the builder
 * only after a successful read.
 */
#include "engine/serial/SimpleXmlReader.h"

#include "engine/serial/DataTreeBuilder.h"

#include <cstring>
#include <string>
#include <utility>

namespace engine::serial::detail {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Bytes from 0x80 up count as name characters, so UTF-8 names pass without being decoded. The cast
// matters where char is signed, since such bytes would compare as negative.
bool IsNameStart(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The caller provides room for up to four bytes and rules out codes past U+10FFFF. The lead byte
// tells the length and each later byte carries six bits: U+20AC is below 0x10000 and becomes E2 82
// AC.
char* WriteUtf8(char* out, std::uint32_t code) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// Holds pointers into the caller's text, which must outlive the reader. One object reads one text,
// as nothing sets the cursor or the builder back.
class SimpleXmlReader {
public:
    SimpleXmlReader(std::string_view text, std::size_t maxDepth)
        : p(text.data()), end(text.data() + text.size()), maxDepth(maxDepth), builder(/*untyped=*/true) {}

    // False when the quick path gives up (see the header).
    bool Read() {
        // The full parser stops at a NUL byte and reads other encodings; neither is ours.
        if (p == end || std::memchr(p, 0, static_cast<std::size_t>(end - p))) return false;
        const bool bom = Starts("\xEF\xBB\xBF");
        if (bom) p += 3;
        // A byte-order mark settles the encoding, so the declaration is examined only without one.
        // The check does not move p; Misc then skips the declaration like any other instruction.
        if (!bom && Starts("<?xm") && !DeclaredUtf()) return false;
        if (!Misc() || p == end || *p != '<') return false;
        if (!Element(0, true)) return false;
        // Anything but white space, instructions and comments behind the root, such as a second
        // root, leaves p short of end and gives up.
        return Misc() && p == end;
    }

    TreePtr Finish() { return builder.Finish(); }

private:
    bool Starts(std::string_view prefix) const {
        return static_cast<std::size_t>(end - p) >= prefix.size() && std::memcmp(p, prefix.data(), prefix.size()) == 0;
    }

    void SkipSpace() {
        while (p != end && IsSpace(*p)) ++p;
    }

    // Moves past the next `marker`; false when there is none.
    bool SkipPast(std::string_view marker) {
        const std::string_view rest(p, static_cast<std::size_t>(end - p));
        const std::size_t found = rest.find(marker);
        if (found == std::string_view::npos) return false;
        p += found + marker.size();
        return true;
    }

    // A declaration naming an encoding must name a UTF one: the full parser converts Latin-1.
    bool DeclaredUtf() const {
        const std::string_view rest(p, static_cast<std::size_t>(end - p));
        const std::size_t close = rest.find("?>");
        if (close == std::string_view::npos) return false;
        const std::string_view declaration = rest.substr(0, close);
        const std::size_t key = declaration.find("encoding");
        if (key == std::string_view::npos) return true;
        const std::size_t quote = declaration.find_first_of("\"'", key);
        if (quote == std::string_view::npos) return false;
        const std::string_view value = declaration.substr(quote + 1);
        // Three letters in either case decide: "UTF-8" and "utf8" pass, "ISO-8859-1" fails at its
        // first letter.
        return value.size() >= 3 && Lower(value[0]) == 'u' && Lower(value[1]) == 't' && Lower(value[2]) == 'f';
    }

    // White space, instructions and comments around the root.
    bool Misc() {
        for (;;) {
            SkipSpace();
            if (Starts("<?")) {
                if (!SkipPast("?>")) return false;
            } else if (Starts("<!--")) {
                // The opening is stepped over first so that its own dashes cannot serve as part of
                // the closing marker.
                p += 4;
                if (!SkipPast("-->")) return false;
            } else {
                return true;
            }
        }
    }

    // Returns an empty view and leaves p in place when no name starts here, so callers test for
    // empty.
    std::string_view Name() {
        const char* start = p;
        if (p == end || !IsNameStart(*p)) return {};
        ++p;
        while (p != end && IsNameChar(*p)) ++p;
        return std::string_view(start, static_cast<std::size_t>(p - start));
    }

    // After the name: attributes up to ">" or "/>". `closed` tells which.
    bool StartTagRest(bool& closed) {
        for (;;) {
            const char* before = p;
            SkipSpace();
            if (p == end) return false;
            if (*p == '>') {
                ++p;
                closed = false;
                return true;
            }
            if (*p == '/') {
                if (end - p < 2 || p[1] != '>') return false;
                p += 2;
                closed = true;
                return true;
            }
            // An attribute needs white space before it. If p is still at before, none was skipped,
            // as when a second attribute touches the closing quote of the first.
            if (p == before || Name().empty()) return false;
            SkipSpace();
            if (p == end || *p != '=') return false;
            ++p;
            SkipSpace();
            if (p == end || (*p != '"' && *p != '\'')) return false;
            const char quote = *p++;
            // Only the kind of quote that opened the value closes it, so the other kind may stand
            // inside.
            const char* close = static_cast<const char*>(std::memchr(p, quote, static_cast<std::size_t>(end - p)));
            if (!close || std::memchr(p, '<', static_cast<std::size_t>(close - p))) return false;
            p = close + 1;
        }
    }

    // At "<" of an element: the root, or a child whose name the caller gave the builder as a key.
    bool Element(std::size_t depth, bool isRoot) {
        // The root has depth 0, so maxDepth + 1 nested levels pass. This check is also what bounds
        // the recursion.
        if (depth > maxDepth) return false;
        ++p;
        const std::string_view name = Name();
        bool closed = false;
        if (name.empty() || !StartTagRest(closed)) return false;
        // An element other than the root counts as a leaf until its first child turns up, and only
        // then is BeginObject called. The root is an object from the start, so it stays one even
        // when it holds nothing but text.
        bool isObject = isRoot;
        if (isRoot && !builder.BeginObject(name)) return false;
        if (closed) return isRoot ? builder.End() : builder.Text({});
        const char* content = p;
        for (;;) {
            const char* open = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
            // The second byte is needed for the looks at p[1] below.
            if (!open || end - open < 2) return false;
            const char* textEnd = open;
            p = open;
            if (p[1] == '/') {
                p += 2;
                if (Name() != name) return false;
                SkipSpace();
                if (p == end || *p != '>') return false;
                ++p;
                if (isObject) return builder.End();
                // No child was met, so the first "<" after the start tag was this end tag and the
                // text between them is in one piece.
                return Leaf(std::string_view(content, static_cast<std::size_t>(textEnd - content)));
            }
            // Comments, sections and instructions inside the root are the full parser's.
            if (p[1] == '!' || p[1] == '?') return false;
            if (!isObject) {
                if (!builder.BeginObject(name)) return false;
                isObject = true;
            }
            // The name is read ahead because the builder gets the key before the child's value. p
            // then returns to "<", where Element expects to start.
            const char* start = p;
            ++p;
            const std::string_view child = Name();
            p = start;
            if (child.empty() || !builder.Key(child) || !Element(depth + 1, false)) return false;
        }
    }

    bool Leaf(std::string_view raw) {
        const std::size_t first = raw.find('&');
        if (first == std::string_view::npos) return builder.Text(raw);
        // Decoded text is never longer than its source.
        decoded.resize(raw.size());
        // The buffer is a member, so its storage can serve one leaf after another. It starts at
        // the source length and is cut to what was written: "a&amp;b" takes 7 bytes and ends as 3.
        char* out = decoded.data();
        std::memcpy(out, raw.data(), first);
        out += first;
        const char* in = raw.data() + first;
        const char* const stop = raw.data() + raw.size();
        // Escaped markup has a reference every few characters: a plain loop beats searching.
        while (in != stop) {
            if (*in != '&') {
                *out++ = *in++;
            } else if (!Reference(in, stop, out)) {
                return false;
            }
        }
        decoded.resize(static_cast<std::size_t>(out - decoded.data()));
        return builder.Text(decoded);
    }

    // At "&": the five named references and numeric ones of real characters, written at `out`;
    // anything else (unknown names, NUL, surrogates, past U+10FFFF) the full parser handles its
    // own way.
    static bool Reference(const char*& in, const char* stop, char*& out) {
        // The markup references, four bytes compared at once.
        if (stop - in >= 4) {
            std::uint32_t word = 0;
            // Both words are loaded by memcpy, so they share the platform's byte order and compare
            // equal exactly when the four characters do; no alignment is needed either.
            std::memcpy(&word, in, 4);
            const auto is = [word](const char(&name)[5]) {
                std::uint32_t other = 0;
                std::memcpy(&other, name, 4);
                return word == other;
            };
            if (is("&lt;") || is("&gt;")) {
                *out++ = in[1] == 'l' ? '<' : '>';
                in += 4;
                return true;
            }
        }
        // The view ends with the leaf's text, so the search for ";" cannot run into the markup
        // behind it.
        const std::string_view rest(in + 1, static_cast<std::size_t>(stop - in - 1));
        const auto named = [&](std::string_view name, char character) {
            if (!rest.starts_with(name)) return false;
            *out++ = character;
            in += 1 + name.size();
            return true;
        };
        if (named("amp;", '&') || named("quot;", '"') || named("apos;", '\'')) return true;
        if (rest.empty() || rest[0] != '#') return false;
        const std::size_t semicolon = rest.find(';');
        // A semicolon at index 1 would mean nothing stands after "#"; from index 2 on, rest[1] is
        // part of the number or the "x".
        if (semicolon == std::string_view::npos || semicolon < 2 || rest[0] != '#') return false;
        const bool hex = rest[1] == 'x';
        const std::string_view digits = rest.substr(hex ? 2 : 1, semicolon - (hex ? 2 : 1));
        // Eight digits cannot overflow 32 bits: the largest values are FFFFFFFF in hex and
        // 99999999 in decimal.
        if (digits.empty() || digits.size() > 8) return false;
        std::uint32_t code = 0;
        for (char d : digits) {
            std::uint32_t value = 0;
            if (d >= '0' && d <= '9') {
                value = static_cast<std::uint32_t>(d - '0');
            } else if (hex && Lower(d) >= 'a' && Lower(d) <= 'f') {
                value = static_cast<std::uint32_t>(Lower(d) - 'a' + 10);
            } else {
                return false;
            }
            // For "&#x41;" the digits "41" give 4 * 16 + 1 = 65, an "A". The semicolon is at index
            // 4 of rest, so in moves on by 6, the whole reference.
            code = code * (hex ? 16 : 10) + value;
        }
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        // A reference is at least four characters, its character at most four bytes.
        out = WriteUtf8(out, code);
        in += 1 + semicolon + 1;
        return true;
    }

    const char* p;
    const char* end;
    std::size_t maxDepth;
    DataTreeBuilder builder;
    std::string decoded;
};

}  // namespace

DataDocument ReadSimpleXml(std::string_view text, std::size_t maxDepth) {
    SimpleXmlReader reader(text, maxDepth);
    if (!reader.Read()) return {};
    TreePtr tree = reader.Finish();
    // A builder that yields no tree counts as giving up too, so the caller still turns to the full
    // parser.
    if (!tree) return {};
    return DataDocument(std::move(tree));
}

}  // namespace engine::serial::detail
