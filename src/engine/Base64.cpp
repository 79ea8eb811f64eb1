#include "engine/Base64.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto DecodeTable = MakeDecodeTable();

// Each symbol's six bits already shifted to its place in a group of four, so that a group is
// four lookups ORed together; a symbol outside the alphabet sets bit 31, which no valid group has.
constexpr std::array<std::array<std::uint32_t, 256>, 4> MakeShiftedTables() {
    std::array<std::array<std::uint32_t, 256>, 4> tables{};
    for (int place = 0; place < 4; ++place) {
        for (int c = 0; c < 256; ++c) {
            const int value = DecodeTable[static_cast<std::size_t>(c)];
            tables[static_cast<std::size_t>(place)][static_cast<std::size_t>(c)] =
                value < 0 ? 0x80000000u : static_cast<std::uint32_t>(value) << (18 - 6 * place);
        }
    }
    return tables;
}

constexpr auto ShiftedTables = MakeShiftedTables();

// The two symbols of every 12-bit value, so a group of three bytes takes two lookups.
constexpr std::array<std::array<char, 2>, 4096> MakePairTable() {
    std::array<std::array<char, 2>, 4096> table{};
    for (int i = 0; i < 4096; ++i) table[static_cast<std::size_t>(i)] = {Alphabet[i >> 6], Alphabet[i & 63]};
    return table;
}

constexpr auto PairTable = MakePairTable();

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int Value(char c) { return DecodeTable[static_cast<unsigned char>(c)]; }

// Writes the encoding of `bytes` at `out`, which has room for it.
void EncodeAt(char* out, std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    const std::uint8_t* in = bytes.data();
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        char symbols[4];
        std::memcpy(symbols, PairTable[group >> 12].data(), 2);
        std::memcpy(symbols + 2, PairTable[group & 0xFFF].data(), 2);
        std::memcpy(out, symbols, 4);
        out += 4;
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
        out[0] = Alphabet[(group >> 18) & 63];
        out[1] = Alphabet[(group >> 12) & 63];
        out[2] = rest == 2 ? Alphabet[(group >> 6) & 63] : '=';
        out[3] = '=';
    }
}

// One group of four symbols; the last group may end in "=" or "==". Returns the bytes written
// (1..3), or 0 for a bad group.
int DecodeGroup(const char* symbols, std::uint8_t* out) {
    int padding = 0;
    if (symbols[3] == '=') padding = symbols[2] == '=' ? 2 : 1;
    std::uint32_t group = 0;
    for (int k = 0; k < 4; ++k) {
        int value = 0;
        if (k < 4 - padding) {
            value = Value(symbols[k]);
            if (value < 0) return 0;  // includes a "=" anywhere but the end
        }
        group = (group << 6) | static_cast<std::uint32_t>(value);
    }
    out[0] = static_cast<std::uint8_t>(group >> 16);
    out[1] = static_cast<std::uint8_t>(group >> 8);
    out[2] = static_cast<std::uint8_t>(group);
    return 3 - padding;
}

}  // namespace

void Base64::AppendEncoded(std::string& out, std::span<const std::uint8_t> bytes) {
    const std::size_t start = out.size();
    out.resize(start + (bytes.size() + 2) / 3 * 4);
    EncodeAt(out.data() + start, bytes);
}

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    AppendEncoded(out, bytes);
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

bool Base64::Decode(std::string_view text, std::vector<std::uint8_t>& out) {
    // Room for every group plus the three bytes a group always writes.
    out.resize(text.size() / 4 * 3 + 3);
    std::uint8_t* o = out.data();
    const char* p = text.data();
    const char* const end = p + text.size();
    // Whole groups of plain symbols, the bulk of any text.
    while (end - p >= 4) {
        const std::uint32_t group = ShiftedTables[0][static_cast<unsigned char>(p[0])] |
                                    ShiftedTables[1][static_cast<unsigned char>(p[1])] |
                                    ShiftedTables[2][static_cast<unsigned char>(p[2])] |
                                    ShiftedTables[3][static_cast<unsigned char>(p[3])];
        if (group & 0x80000000u) break;
        o[0] = static_cast<std::uint8_t>(group >> 16);
        o[1] = static_cast<std::uint8_t>(group >> 8);
        o[2] = static_cast<std::uint8_t>(group);
        o += 3;
        p += 4;
    }
    // The rest: skipped characters, padding, and anything bad.
    char symbols[4];
    int count = 0;
    bool padded = false;
    for (; p != end; ++p) {
        if (IsSkipped(*p)) continue;
        if (padded) return false;  // a padded group must be the last
        symbols[count++] = *p;
        if (count < 4) continue;
        const int written = DecodeGroup(symbols, o);
        if (written == 0) return false;
        o += written;
        padded = written < 3;
        count = 0;
    }
    if (count != 0) return false;
    out.resize(static_cast<std::size_t>(o - out.data()));
    return true;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    if (!Decode(text, out)) return std::nullopt;
    return out;
}

std::optional<std::string> Base64::DecodeToString(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    if (!Decode(text, bytes)) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace engine
