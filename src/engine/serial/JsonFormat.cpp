/*
 * Turns one JSON text into a document in a single pass, without an intermediate form. A cursor
 * moves through the text: each reading method starts with it on the first byte of its construct
 * and leaves it just past the last one, and values go to the tree builder as they are recognised.
 * On a mistake the cursor stays at, or is put back to, the byte to blame, because the error text
 * takes its line and column from there. The entry function at the end runs the reader once and
 * finishes the builder only after a successful read.
 */
#include "engine/serial/JsonFormat.h"

#include "engine/serial/DataTreeBuilder.h"
#include "engine/serial/SerialText.h"

#include <cstring>

namespace engine::serial {

namespace {

// Strict JSON (RFC 8259) straight into our tree: member order is kept, a float keeps its digits
// for exact reading, a string without escapes goes in as a view of the text. Texts must be
// well-formed UTF-8 without raw control characters; a UTF-8 byte-order mark may lead. Errors
// say where: "line L, column C: ..." with C counting bytes from 1, at the offending byte.
class JsonReader {
public:
    // The reader keeps pointers into the text, not a copy, so the text must stay alive while it
    // parses.
    explicit JsonReader(std::string_view text) : p(text.data()), begin(text.data()), end(text.data() + text.size()) {}

    // Reads exactly one root value with optional space around it. Skipping the byte-order mark
    // moves p but not begin, so its three bytes count in columns: a wrong byte right after the
    // mark is reported at column 4.
    bool Parse() {
        if (end - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
        SkipSpace();
        if (!Value()) return false;
        SkipSpace();
        if (p != end) return Fail("text after the end of the JSON value");
        return true;
    }

    detail::DataTreeBuilder builder;
    std::string error;

private:
    // The builder refuses nesting deeper than its cap long before this recursion runs deep.
    bool Value() {
        // This check must come before the switch, which reads *p; the text is a view and need not
        // have a terminator to stop at.
        if (p == end) return Fail("the text ends where a value should be");
        switch (*p) {
            case '{': return Object();
            case '[': return Array();
            case '"': {
                std::string_view text;
                if (!String(text)) return false;
                // The text may lie in scratch, which the next string with escapes overwrites, so
                // it goes to the builder before anything else is read.
                return Check(builder.String(text));
            }
            // The word is matched before the builder is called, so a misspelt one adds no value.
            // For "truex" the match succeeds and the caller then refuses the x.
            case 't': return Literal("true") && Check(builder.Bool(true));
            case 'f': return Literal("false") && Check(builder.Bool(false));
            case 'n': return Literal("null") && Check(builder.Null());
            default:
                if (*p == '-' || (*p >= '0' && *p <= '9')) return Number();
                return Fail(Unexpected("a value"));
        }
    }

    bool Object() {
        if (!Check(builder.BeginObject())) return false;
        // The lambda reads one member, from its name to the end of its value; Items deals with the
        // commas and the closing brace.
        return Items('}', "',' or '}'", [&] {
            if (p == end || *p != '"') return Fail(Unexpected("a member name in quotes"));
            std::string_view name;
            // The key is handed over before the value is read: the name can lie in scratch, and a
            // string value with escapes would overwrite it.
            if (!String(name) || !Check(builder.Key(name))) return false;
            SkipSpace();
            if (p == end || *p != ':') return Fail(Unexpected("':' after the member name"));
            ++p;
            SkipSpace();
            return Value();
        });
    }

    bool Array() {
        if (!Check(builder.BeginArray())) return false;
        return Items(']', "',' or ']'", [&] { return Value(); });
    }

    // The items of an object or array after its opening bracket, each read by `item`, separated
    // by commas, up to `close`.
    template <class Item>
    bool Items(char close, std::string_view expected, Item&& item) {
        ++p;  // the opening bracket
        SkipSpace();
        // Only here may the closing bracket come without an item before it. After a comma the loop
        // goes straight to item(), so "[1,]" fails with "expected a value".
        if (p != end && *p == close) {
            ++p;
            return Check(builder.End());
        }
        for (;;) {
            if (!item()) return false;
            SkipSpace();
            if (p != end && *p == ',') {
                ++p;
                SkipSpace();
                continue;
            }
            if (p != end && *p == close) {
                ++p;
                return Check(builder.End());
            }
            return Fail(Unexpected(expected));
        }
    }

    // Compares byte by byte so that p stops on the first wrong one: "nul1" is reported at the 1.
    bool Literal(std::string_view word) {
        for (char c : word) {
            if (p == end || *p != c) return Fail(Unexpected("'" + std::string(word) + "'"));
            ++p;
        }
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?  Integers that fit 64 bits stay integers.
    bool Number() {
        // The start is kept because the digits are converted as one piece, and because a number
        // out of range is reported at its first character.
        const char* start = p;
        const bool negative = *p == '-';
        if (negative) ++p;
        if (p == end || !IsDigit(*p)) return Fail(Unexpected("a digit"));
        // A leading zero stands alone. For "012" the number ends after the 0, and the caller then
        // refuses the 1.
        if (*p == '0') {
            ++p;
        } else {
            while (p != end && IsDigit(*p)) ++p;
        }
        bool integral = true;
        if (p != end && *p == '.') {
            integral = false;
            ++p;
            if (p == end || !IsDigit(*p)) return Fail(Unexpected("a digit after '.'"));
            while (p != end && IsDigit(*p)) ++p;
        }
        if (p != end && (*p == 'e' || *p == 'E')) {
            integral = false;
            ++p;
            if (p != end && (*p == '+' || *p == '-')) ++p;
            if (p == end || !IsDigit(*p)) return Fail(Unexpected("a digit in the exponent"));
            while (p != end && IsDigit(*p)) ++p;
        }
        const std::string_view digits(start, static_cast<std::size_t>(p - start));
        // ParseInt64 gives no value for an integer that does not fit, such as 9223372036854775808,
        // and the number then goes on to be read as a double.
        if (integral) {
            if (std::optional<std::int64_t> value = detail::ParseInt64(digits)) return Check(builder.Int(*value));
        }
        // Fractions, exponents and integers past 64 bits: a float that keeps its digits. Past
        // the doubles is a mistake, not a number; below them it is zero.
        bool outOfRange = false;
        std::optional<double> value = detail::ParseDouble(digits, &outOfRange);
        double number = value ? *value : 0.0;
        if (!value) {
            // The exponent's sign decides the case: 1e-400 becomes 0 and -1e-400 becomes -0.0,
            // while 1e400 is refused. The search for '-' starts at the e, so the leading minus of
            // -1e400 does not count.
            const std::size_t e = digits.find_first_of("eE");
            const bool tiny = e != std::string_view::npos && digits.find('-', e) != std::string_view::npos;
            if (!outOfRange || !tiny) {
                p = start;
                return Fail("a number too large for a double");
            }
            number = negative ? -0.0 : 0.0;
        }
        return Check(builder.Float(number, digits));
    }

    // A string at p (on its opening quote): a view of the text when it has no escapes, else
    // decoded into `scratch`. Valid until the next string.
    bool String(std::string_view& out) {
        // Works without copying until the first escape. From there on the decoded text is built in
        // scratch, and every later byte of the string has to be appended to it.
        ++p;  // '"'
        const char* start = p;
        bool escaped = false;
        for (;;) {
            if (p == end) return Fail("the text ends inside a string");
            // Taken as unsigned, because with a signed char the bytes from 0x80 up would be
            // negative and pass for control characters.
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') break;
            if (c < 0x20) return Fail("a control character in a string (write it as an escape)");
            if (c == '\\') {
                // The first escape copies the plain text before it. For ab\ncd scratch receives
                // "ab" here, the line feed from Escape, then "cd" one byte at a time.
                if (!escaped) scratch.assign(start, p);
                escaped = true;
                if (!Escape()) return false;
                continue;
            }
            if (c < 0x80) {
                if (escaped) scratch += static_cast<char>(c);
                ++p;
                continue;
            }
            const char* sequence = p;
            if (!Utf8Sequence()) return false;
            if (escaped) scratch.append(sequence, p);
        }
        // Set before p moves past the closing quote, which would otherwise become part of the
        // view.
        out = escaped ? std::string_view(scratch) : std::string_view(start, static_cast<std::size_t>(p - start));
        ++p;  // '"'
        return true;
    }

    // Decodes one escape, with p on its backslash, and appends the result to scratch, which String
    // has prepared by then.
    bool Escape() {
        ++p;  // '\'
        if (p == end) return Fail("the text ends inside a string");
        const char c = *p++;
        switch (c) {
            case '"': scratch += '"'; return true;
            case '\\': scratch += '\\'; return true;
            case '/': scratch += '/'; return true;
            case 'b': scratch += '\b'; return true;
            case 'f': scratch += '\f'; return true;
            case 'n': scratch += '\n'; return true;
            case 'r': scratch += '\r'; return true;
            case 't': scratch += '\t'; return true;
            case 'u': break;
            // p has already passed the letter, so it steps back to make the error point at it.
            default: --p; return Fail("an unknown escape in a string");
        }
        std::uint32_t code = 0;
        if (!Hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a low surrogate without its high surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return Fail("a high surrogate without its low surrogate");
            p += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate without its low surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(code);
        return true;
    }

    // Shifts four digits into code, which must be 0 on entry. For "00e9" it goes 0, 0, 14, 14 * 16
    // + 9 = 233.
    bool Hex4(std::uint32_t& code) {
        for (int i = 0; i < 4; ++i) {
            if (p == end) return Fail("the text ends inside a string");
            const char c = *p;
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return Fail("four hex digits must follow \\u");
            }
            code = code * 16 + digit;
            ++p;
        }
        return true;
    }

    // The caller has ruled out lone surrogates, and a pair gives at most U+10FFFF, so four bytes
    // are enough. U+20AC takes the three-byte branch and becomes E2 82 AC.
    void AppendUtf8(std::uint32_t code) {
        if (code < 0x80) {
            scratch += static_cast<char>(code);
        } else if (code < 0x800) {
            scratch += static_cast<char>(0xC0 | (code >> 6));
            scratch += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            scratch += static_cast<char>(0xE0 | (code >> 12));
            scratch += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            scratch += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            scratch += static_cast<char>(0xF0 | (code >> 18));
            scratch += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            scratch += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            scratch += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One well-formed multi-byte UTF-8 sequence at p (no overlongs, surrogates or values past
    // U+10FFFF).
    bool Utf8Sequence() {
        const unsigned char lead = static_cast<unsigned char>(*p);
        int extra = 0;
        // Narrowing the second byte is enough to refuse the bad forms: after E0 and F0 a low one
        // would be an overlong, after ED a high one a surrogate, and after F4 a high one a value
        // past U+10FFFF. C0 and C1 could only start overlongs, so they are not accepted as leads.
        unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return Fail("ill-formed UTF-8 in a string");
        }
        // The sequence needs extra + 1 bytes, counting the lead, so having only extra bytes left
        // is too few.
        if (end - p <= extra) return Fail("ill-formed UTF-8 in a string");
        for (int i = 1; i <= extra; ++i) {
            const unsigned char c = static_cast<unsigned char>(p[i]);
            const unsigned char min = i == 1 ? low : 0x80, max = i == 1 ? high : 0xBF;
            if (c < min || c > max) {
                // Moves to the byte that breaks the sequence, so the column names it and not the
                // lead.
                p += i;
                return Fail("ill-formed UTF-8 in a string");
            }
        }
        p += extra + 1;
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void SkipSpace() {
        while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }

    // Bytes outside printable ASCII are shown by number, for example "byte 195" for 0xC3, so half
    // a UTF-8 sequence does not end up in the message.
    std::string Unexpected(std::string_view expected) const {
        if (p == end) return "the text ends; expected " + std::string(expected);
        const unsigned char c = static_cast<unsigned char>(*p);
        std::string seen = c >= 0x20 && c < 0x7F ? "'" + std::string(1, *p) + "'" : "byte " + std::to_string(c);
        return "unexpected " + seen + "; expected " + std::string(expected);
    }

    // Records the first failure with the line and column of p.
    bool Fail(std::string_view what) {
        // A later failure does not replace the first. The position is found by rescanning from the
        // start, so a successful parse pays nothing for tracking lines.
        if (!error.empty()) return false;
        std::size_t line = 1;
        const char* lineStart = begin;
        for (const char* q = begin; q < p; ++q) {
            if (*q == '\n') {
                ++line;
                lineStart = q + 1;
            }
        }
        error = "line " + std::to_string(line) + ", column " + std::to_string(p - lineStart + 1) + ": ";
        error += what;
        return false;
    }

    // Passes the builder's answer through, and on a refusal keeps its reason. Such errors carry no
    // line or column.
    bool Check(bool ok) {
        if (!ok && error.empty()) error = "JSON refused: " + builder.FailReason();
        return ok;
    }

    // The next unread byte. It may equal end, so it is compared with end before it is read.
    const char* p;
    const char* const begin;
    const char* const end;
    // The decoded form of the latest string that had escapes; its buffer is reused from string to
    // string.
    std::string scratch;
};

}  // namespace

// On failure the result is an empty document and error holds the reason; on success error is left
// as it was.
DataDocument ParseJson(std::string_view text, std::string& error) {
    JsonReader reader(text);
    if (!reader.Parse()) {
        error = reader.error.empty() ? "invalid JSON" : reader.error;
        return {};
    }
    auto tree = reader.builder.Finish();
    if (!tree) {
        error = "invalid JSON";
        return {};
    }
    return DataDocument(std::move(tree));
}

}  // namespace engine::serial
