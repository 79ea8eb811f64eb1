/*
 * Decodes a PNG held in memory into 8-bit RGBA. Decode walks the chunks, checks their CRC and
 * order, and gathers header, palette and compressed data; Inflate then unpacks the joined data,
 * and each pass goes through Unfilter and Expand into the picture. The header fixes the exact size
 * of the unpacked data beforehand, and that size both limits the inflater and is checked
 * afterwards. A step that fails writes its reason to the error string and returns false or an
 * empty result, which ends the decoding.
 */
#include "engine/media/PngDecoder.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// ---- inflate ----

constexpr int kMaxBits = 15;

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Huffman {
    // Indexed by code length; entry 0 counts the symbols that have no code.
    std::array<std::uint16_t, kMaxBits + 1> count{};
    // Sorted by code length, then by symbol value. 288 is the size of the literal/length alphabet;
    // smaller alphabets use only the front.
    std::array<std::uint16_t, 288> symbol{};
};

// Reads a byte stream as bits, lowest bit of each byte first. Between calls the buffer holds fewer
// than 8 bits, the unread rest of the last byte taken. With the 13 bits that are the most asked
// for here, the 32-bit buffer cannot overflow.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> data) : data(data) {}

    // -1 when the data ran out.
    int Bits(int n) {
        std::uint32_t value = bitBuffer;
        // Takes only as many bytes as the request needs, so pos never runs ahead by a whole byte.
        // Stored blocks and the checksum rely on that.
        while (bitCount < n) {
            if (pos >= data.size()) return -1;
            value |= std::uint32_t{data[pos++]} << bitCount;
            bitCount += 8;
        }
        bitBuffer = value >> n;
        bitCount -= n;
        return static_cast<int>(value & ((1u << n) - 1));
    }
    // Drops the rest of the byte already taken; pos is past it, so it needs no change.
    void AlignToByte() {
        bitBuffer = 0;
        bitCount = 0;
    }
    // The next byte not yet taken; a byte of which only some bits were used counts as taken.
    std::size_t BytePos() const { return pos; }
    std::span<const std::uint8_t> Rest() const { return data.subspan(pos); }
    void Skip(std::size_t n) { pos += n; }

private:
    std::span<const std::uint8_t> data;
    std::size_t pos = 0;
    std::uint32_t bitBuffer = 0;
    int bitCount = 0;
};

// False for an over-subscribed set of lengths (more codes than the lengths allow). An
// incomplete set is accepted: a code it lacks is refused when met.
bool Build(Huffman& h, const std::uint8_t* lengths, int n) {
    // Lengths must lie in 0..15, as they index the count array directly.
    h.count.fill(0);
    for (int s = 0; s < n; ++s) ++h.count[lengths[s]];
    // Counts the codes still free at each length. Lengths 1, 2, 2 leave 2-1=1, then 2-2=0, a
    // complete set; three codes of length 1 give 2-3=-1 and are refused.
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
        left <<= 1;
        left -= h.count[len];
        if (left < 0) return false;
    }
    std::array<std::uint16_t, kMaxBits + 1> offsets{};
    // Where each length's symbols begin in the sorted list: with one code of length 1 and two of
    // length 2, they begin at 0 and 1.
    for (int len = 1; len < kMaxBits; ++len) offsets[len + 1] = static_cast<std::uint16_t>(offsets[len] + h.count[len]);
    // Going through the symbols in rising order keeps those of equal length sorted, which is the
    // order canonical codes are assigned in.
    for (int s = 0; s < n; ++s) {
        if (lengths[s] != 0) h.symbol[offsets[lengths[s]]++] = static_cast<std::uint16_t>(s);
    }
    return true;
}

// -1 when the data ran out, -2 for a code the table lacks.
int Decode(BitReader& in, const Huffman& h) {
    // Here code is the bits read so far, first the lowest code of the present length, and index
    // the place of that code's symbol. For lengths 1, 2, 2 the codes are 0, 10 and 11. Reading 1,
    // 1 finds no match at length 1, so index becomes 1 and first becomes 2; at length 2 code is 3,
    // and the result is symbol[1 + (3 - 2)], the third symbol.
    int code = 0;
    int first = 0;
    int index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        const int bit = in.Bits(1);
        if (bit < 0) return -1;
        // Huffman codes arrive highest bit first, unlike the other fields, so they are built up
        // bit by bit.
        code |= bit;
        const int count = h.count[len];
        if (code - count < first) return h.symbol[index + (code - first)];
        index += count;
        first += count;
        first <<= 1;
        code <<= 1;
    }
    return -2;
}

// Shortest match length for each symbol from 257 up; the extra bits are added to it. Symbol 266 is
// entry 9, base 13 with one extra bit, so it means 13 or 14.
constexpr std::array<std::uint16_t, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Works the same way for distances: code 4 is base 5 with one extra bit, so 5 or 6. The last code
// reaches 24577 + 8191 = 32768.
constexpr std::array<std::uint16_t, 30> kDistBase{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                  33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                  6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Unpacks one deflate stream onto the end of the output vector. Back references read from that
// same vector, so no separate window is kept. The output and the error string are held by
// reference and must outlive the object. After a failure the output keeps what was written so far.
class Inflater {
public:
    Inflater(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out, std::size_t maxOut,
             std::string& error)
        : in(data), out(out), maxOut(maxOut), error(error) {}

    bool Run() {
        int last = 0;
        do {
            last = in.Bits(1);
            const int type = in.Bits(2);
            // Testing the type covers the last-block flag too: if that one bit could not be read,
            // no bits are left for the two that follow.
            if (type < 0) return Fail("the data ends inside a block header");
            bool ok = false;
            switch (type) {
                case 0: ok = Stored(); break;
                case 1: ok = Fixed(); break;
                case 2: ok = Dynamic(); break;
                default: return Fail("block type 3 (expected 0 stored, 1 fixed or 2 dynamic codes)");
            }
            if (!ok) return false;
        } while (last == 0);
        in.AlignToByte();
        return true;
    }
    std::size_t BytePos() const { return in.BytePos(); }

private:
    // Returns false so that a caller can report and leave in one statement.
    bool Fail(const std::string& what) {
        error = "compressed byte " + std::to_string(in.BytePos()) + ": " + what;
        return false;
    }

    bool Stored() {
        // A stored block starts on a byte boundary; the bits left after its header are padding.
        in.AlignToByte();
        const std::span<const std::uint8_t> rest = in.Rest();
        if (rest.size() < 4) return Fail("the data ends inside a stored block's length");
        // Both lengths are little-endian, unlike the numbers in PNG chunks.
        const unsigned len = rest[0] | (unsigned{rest[1]} << 8);
        const unsigned nlen = rest[2] | (unsigned{rest[3]} << 8);
        if ((len ^ 0xFFFFu) != nlen) return Fail("a stored block's length and its complement disagree");
        // The test above ensures at least 4 bytes, so the subtraction cannot wrap.
        if (rest.size() - 4 < len) return Fail("the data ends inside a stored block");
        // Checked before the insert, so the output never grows past its limit.
        if (out.size() + len > maxOut) return Fail("more data than the picture holds");
        out.insert(out.end(), rest.begin() + 4, rest.begin() + 4 + len);
        in.Skip(4 + len);
        return true;
    }

    bool Fixed() {
        // The fixed codes never change, so the tables are built once, on first use, and shared by
        // all inflaters.
        static const auto tables = [] {
            std::pair<Huffman, Huffman> t;
            std::array<std::uint8_t, 288> lengths{};
            std::fill(lengths.begin(), lengths.begin() + 144, 8);
            std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
            std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
            std::fill(lengths.begin() + 280, lengths.end(), 8);
            Build(t.first, lengths.data(), 288);
            lengths.fill(5);
            // Only 30 of the 32 possible 5-bit codes get a symbol. The set is incomplete, which
            // Build accepts, and Decode finds no match for the other two.
            Build(t.second, lengths.data(), 30);
            return t;
        }();
        return Codes(tables.first, tables.second);
    }

    bool Dynamic() {
        // The counts are stored less their minimum: 5 bits holding 29 mean 286 literal/length
        // codes.
        const int nlen = in.Bits(5) + 257;
        const int ndist = in.Bits(5) + 1;
        const int ncode = in.Bits(4) + 4;
        // The last read stands for all three. If an earlier one failed with exactly 4 bits left,
        // this one still succeeds, but the first 3-bit read below then finds no data.
        if (ncode < 4) return Fail("the data ends inside a code table header");
        // At most 286 + 30 = 316 lengths follow, which fit the array of 320.
        if (nlen > 286 || ndist > 30) return Fail("a code table with too many lengths (expected at most 286 and 30)");
        // The file sends these lengths in this order, so that seldom used ones come last and can
        // be left out. Those not sent stay 0, meaning no code.
        static constexpr std::array<std::uint8_t, 19> kOrder{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        std::array<std::uint8_t, 320> lengths{};
        for (int i = 0; i < ncode; ++i) {
            const int v = in.Bits(3);
            if (v < 0) return Fail("the data ends inside a code table");
            lengths[kOrder[i]] = static_cast<std::uint8_t>(v);
        }
        Huffman lencode;
        // Build copies what it needs, so the array can be used again for the real lengths. At
        // least 258 of them follow, which overwrites all 19 entries.
        if (!Build(lencode, lengths.data(), 19)) return Fail("an over-subscribed code-length table");
        int index = 0;
        // Literal/length and distance lengths form one sequence, and a repeat may run from the
        // first table into the second. That is why they are split only afterwards.
        while (index < nlen + ndist) {
            const int symbol = Decode(in, lencode);
            if (symbol < 0) return Fail(symbol == -1 ? "the data ends inside a code table" : "an unknown code length code");
            if (symbol < 16) {
                lengths[index++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            // Symbol 16 repeats the previous length 3 to 6 times; 17 and 18 write runs of zeros, 3
            // to 10 and 11 to 138 long, and so leave this at 0.
            std::uint8_t repeated = 0;
            int times = 0;
            if (symbol == 16) {
                if (index == 0) return Fail("a repeat of the previous length before any length");
                repeated = lengths[index - 1];
                times = 3 + in.Bits(2);
            } else if (symbol == 17) {
                times = 3 + in.Bits(3);
            } else {
                times = 11 + in.Bits(7);
            }
            if (times < 3) return Fail("the data ends inside a code table");
            // Checked before writing, since one run can be 138 long and would otherwise leave the
            // array.
            if (index + times > nlen + ndist) return Fail("code lengths run past the table");
            while (times-- > 0) lengths[index++] = repeated;
        }
        // Without symbol 256 the loop in Codes would have no regular way out.
        if (lengths[256] == 0) return Fail("a code table without the end-of-block code");
        Huffman lit;
        Huffman dist;
        if (!Build(lit, lengths.data(), nlen)) return Fail("an over-subscribed literal/length table");
        if (!Build(dist, lengths.data() + nlen, ndist)) return Fail("an over-subscribed distance table");
        return Codes(lit, dist);
    }

    // Decodes symbols until the end-of-block code: below 256 they are literal bytes, above it the
    // length part of a back reference, whose distance follows with its own code.
    bool Codes(const Huffman& lit, const Huffman& dist) {
        for (;;) {
            const int symbol = Decode(in, lit);
            if (symbol < 0) return Fail(symbol == -1 ? "the data ends inside a block" : "an unknown literal/length code");
            if (symbol < 256) {
                if (out.size() >= maxOut) return Fail("more data than the picture holds");
                out.push_back(static_cast<std::uint8_t>(symbol));
                continue;
            }
            if (symbol == 256) return true;
            const int l = symbol - 257;
            // The fixed table also has codes for 286 and 287, which have no entry in the length
            // tables: 286 - 257 = 29 is already one past the end.
            if (l >= 29) return Fail("length code " + std::to_string(symbol) + " (expected 257..285)");
            const int lextra = in.Bits(kLengthExtra[l]);
            // A failed read of the extra bits is turned into the result Decode gives when the data
            // ends, so both share one message.
            const int dsym = lextra < 0 ? -1 : Decode(in, dist);
            if (dsym < 0) return Fail(dsym == -1 ? "the data ends inside a block" : "an unknown distance code");
            if (dsym >= 30) return Fail("distance code " + std::to_string(dsym) + " (expected 0..29)");
            const int dextra = in.Bits(kDistExtra[dsym]);
            if (dextra < 0) return Fail("the data ends inside a block");
            const std::size_t length = kLengthBase[l] + static_cast<std::size_t>(lextra);
            const std::size_t distance = kDistBase[dsym] + static_cast<std::size_t>(dextra);
            if (distance > out.size()) return Fail("a back reference before the start of the data");
            if (out.size() + length > maxOut) return Fail("more data than the picture holds");
            // An index, not a pointer, because push_back may move the vector's storage.
            const std::size_t from = out.size() - distance;
            // Copied one byte at a time because source and target may overlap: distance 1 and
            // length 4 after an "a" add "aaaa", each byte reading the one just written. A block
            // copy would break such runs.
            for (std::size_t i = 0; i < length; ++i) out.push_back(out[from + i]);
        }
    }

    BitReader in;
    std::vector<std::uint8_t>& out;
    // Limits the whole size of the output, including what it held before the call.
    std::size_t maxOut;
    std::string& error;
};

std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    // Both sums are reduced at every byte, so they stay below 65521 and cannot overflow. The
    // single byte 97 gives a = 98 and b = 98, so 0x00620062.
    for (std::uint8_t byte : bytes) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

// ---- PNG ----

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int depth = 0;
    int colorType = 0;
    bool interlaced = false;
    // Samples per pixel, set by ReadHeader from the colour type; a palette picture has one, the
    // index.
    int channels = 0;

    // Bytes in a row of w pixels, without the filter byte. Rows end on a whole byte: 10 pixels of
    // 1 bit take (10 + 7) / 8 = 2 bytes.
    std::size_t Stride(std::uint32_t w) const {
        return (static_cast<std::size_t>(w) * static_cast<std::size_t>(channels * depth) + 7) / 8;
    }
    // Bytes a whole pixel takes, at least 1 (the distance the filters look back).
    std::size_t PixelBytes() const { return std::max<std::size_t>(1, static_cast<std::size_t>(channels * depth) / 8); }
};

// A grid of pixels in the full picture: the first column and row, and the steps between columns
// and rows.
struct Pass {
    std::uint32_t x0, y0, dx, dy;
};
// Together the seven grids cover each pixel exactly once. The data holds them in this order, each
// as a small picture with filtered rows of its own.
constexpr std::array<Pass, 7> kAdam7{{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4},
                                       {1, 0, 2, 2}, {0, 1, 1, 2}}};
// Treats a picture without interlacing as a single pass, so that both kinds take the same path.
constexpr Pass kWhole{0, 0, 1, 1};

// Pixels of a pass along one side, rounded up: for size 5, start 4 and step 8 it is (1 + 7) / 8 =
// 1. If the picture ends at or before the start the result is 0; the test also keeps the unsigned
// subtraction from wrapping.
std::uint32_t PassSize(std::uint32_t size, std::uint32_t start, std::uint32_t step) {
    return size > start ? (size - start + step - 1) / step : 0;
}

// Needs all 13 bytes of the chunk, which Decode checks first. It also sets the channel count that
// every later size calculation uses.
bool ReadHeader(std::span<const std::uint8_t> data, Header& h, std::string& error) {
    h.width = ReadBigEndian32(&data[0]);
    h.height = ReadBigEndian32(&data[4]);
    h.depth = data[8];
    h.colorType = data[9];
    // The signature takes 8 bytes and the chunk's length and type another 8. IHDR must come first,
    // so its data begins at byte 16.
    const std::string at = "byte 16 (IHDR): ";
    // The product is taken in 64 bits, so two large sides cannot wrap to a small number. These
    // limits hold before any buffer is sized from the header.
    if (h.width == 0 || h.height == 0 || h.width > PngDecoder::kMaxSide || h.height > PngDecoder::kMaxSide ||
        std::uint64_t{h.width} * h.height > PngDecoder::kMaxPixels) {
        error = at + "size " + std::to_string(h.width) + " x " + std::to_string(h.height) + " (expected 1.." +
                std::to_string(PngDecoder::kMaxSide) + " a side, at most " + std::to_string(PngDecoder::kMaxPixels) +
                " pixels)";
        return false;
    }
    bool depthOk = false;
    switch (h.colorType) {
        case 0: h.channels = 1; depthOk = h.depth == 1 || h.depth == 2 || h.depth == 4 || h.depth == 8 || h.depth == 16; break;
        case 2: h.channels = 3; depthOk = h.depth == 8 || h.depth == 16; break;
        case 3: h.channels = 1; depthOk = h.depth == 1 || h.depth == 2 || h.depth == 4 || h.depth == 8; break;
        case 4: h.channels = 2; depthOk = h.depth == 8 || h.depth == 16; break;
        case 6: h.channels = 4; depthOk = h.depth == 8 || h.depth == 16; break;
        default:
            error = at + "colour type " + std::to_string(h.colorType) + " (expected 0, 2, 3, 4 or 6)";
            return false;
    }
    if (!depthOk) {
        error = at + "bit depth " + std::to_string(h.depth) + " with colour type " + std::to_string(h.colorType) +
                " (not a combination PNG allows)";
        return false;
    }
    if (data[10] != 0 || data[11] != 0) {
        error = at + "compression or filter method other than 0";
        return false;
    }
    if (data[12] > 1) {
        error = at + "interlace method " + std::to_string(data[12]) + " (expected 0 or 1)";
        return false;
    }
    h.interlaced = data[12] == 1;
    return true;
}

// Picks whichever of left (a), above (b) and above left (c) is nearest to a + b - c. For 10, 20
// and 12 the estimate is 18, the differences are 8, 2 and 6, and the result is 20. Ties go to a,
// then b; the encoder uses the same order, so changing it would corrupt the picture.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the filters of one pass in place; false for an unknown filter type.
bool Unfilter(std::uint8_t* data, std::size_t stride, std::uint32_t rows, std::size_t bpp, std::uint32_t firstRow,
              std::string& error) {
    // The row above the first one counts as all zeros.
    const std::uint8_t* previous = nullptr;
    for (std::uint32_t y = 0; y < rows; ++y) {
        // Each row is one filter-type byte followed by stride data bytes.
        std::uint8_t* row = data + static_cast<std::size_t>(y) * (stride + 1);
        const int type = row[0];
        std::uint8_t* line = row + 1;
        // Must run left to right and from the top down: the filters add restored bytes, so line[i
        // - bpp] and the previous row have to be finished already.
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= bpp ? line[i - bpp] : 0;
            const int b = previous ? previous[i] : 0;
            const int c = previous && i >= bpp ? previous[i - bpp] : 0;
            int add = 0;
            switch (type) {
                case 0: break;
                case 1: add = a; break;
                case 2: add = b; break;
                // Summed as int, so the carry is kept: 200 and 100 give 150.
                case 3: add = (a + b) / 2; break;
                case 4: add = Paeth(a, b, c); break;
                default:
                    error = "row " + std::to_string(firstRow + y) + ": filter type " + std::to_string(type) +
                            " (expected 0..4)";
                    return false;
            }
            // The addition wraps modulo 256 by design: 250 + 10 is stored as 4.
            line[i] = static_cast<std::uint8_t>(line[i] + add);
        }
        previous = line;
    }
    return true;
}

// Colours and transparency gathered from the PLTE and tRNS chunks. Palette pictures use the
// entries, whose fourth byte is alpha; grey and RGB pictures without alpha use the key.
struct Palette {
    std::vector<std::array<std::uint8_t, 4>> entries;
    bool hasKey = false;
    std::array<std::uint16_t, 3> key{};  // the transparent grey or RGB sample
};

// Reads sample number index, counted in samples rather than pixels. Below 8 bits the leftmost
// sample is in the highest bits: at depth 2, index 5 starts at bit 10, which is byte 1 with a
// shift of 8 - 2 - 2 = 4.
int Sample(const std::uint8_t* line, std::size_t index, int depth) {
    if (depth == 8) return line[index];
    if (depth == 16) return (line[index * 2] << 8) | line[index * 2 + 1];
    const std::size_t bit = index * static_cast<std::size_t>(depth);
    const int shift = 8 - depth - static_cast<int>(bit % 8);
    return (line[bit / 8] >> shift) & ((1 << depth) - 1);
}

std::uint8_t To8(int sample, int depth) {
    // Keeps the high byte; the low one is dropped without rounding.
    if (depth == 16) return static_cast<std::uint8_t>(sample >> 8);
    if (depth == 8) return static_cast<std::uint8_t>(sample);
    // Scales so that the largest sample becomes 255: at depth 2 the value 2 gives 2 * 255 / 3 =
    // 170.
    return static_cast<std::uint8_t>(sample * 255 / ((1 << depth) - 1));
}

// Writes one unfiltered pass into the picture; false for a palette index past the palette.
bool Expand(const Header& h, const Palette& palette, const std::uint8_t* data, const Pass& pass, PngImage& image,
            std::string& error) {
    // The pass's size must be derived just as Decode derives it, since the rows are found by
    // stride alone.
    const std::uint32_t pw = PassSize(h.width, pass.x0, pass.dx);
    const std::uint32_t ph = PassSize(h.height, pass.y0, pass.dy);
    const std::size_t stride = h.Stride(pw);
    for (std::uint32_t y = 0; y < ph; ++y) {
        const std::uint8_t* line = data + static_cast<std::size_t>(y) * (stride + 1) + 1;
        // Maps a row of the pass to its row in the picture: row 2 of a pass starting at 4 with
        // step 8 is row 20.
        const std::uint32_t py = pass.y0 + y * pass.dy;
        for (std::uint32_t x = 0; x < pw; ++x) {
            const std::uint32_t px = pass.x0 + x * pass.dx;
            std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(py) * h.width + px) * 4];
            const std::size_t s = static_cast<std::size_t>(x) * static_cast<std::size_t>(h.channels);
            switch (h.colorType) {
                case 0: {
                    const int g = Sample(line, s, h.depth);
                    out[0] = out[1] = out[2] = To8(g, h.depth);
                    // Compares the raw sample, not the 8-bit one: the 16-bit greys 0x1234 and
                    // 0x1235 both become 0x12, but only one of them may match the key.
                    out[3] = palette.hasKey && g == palette.key[0] ? 0 : 255;
                    break;
                }
                case 2: {
                    const int r = Sample(line, s, h.depth);
                    const int g = Sample(line, s + 1, h.depth);
                    const int b = Sample(line, s + 2, h.depth);
                    out[0] = To8(r, h.depth);
                    out[1] = To8(g, h.depth);
                    out[2] = To8(b, h.depth);
                    const bool keyed = palette.hasKey && r == palette.key[0] && g == palette.key[1] && b == palette.key[2];
                    out[3] = keyed ? 0 : 255;
                    break;
                }
                case 3: {
                    const int i = Sample(line, s, h.depth);
                    // The bit depth may allow more indices than the palette has: 4 bits reach 15
                    // even with 10 entries.
                    if (static_cast<std::size_t>(i) >= palette.entries.size()) {
                        error = "row " + std::to_string(py) + ", pixel " + std::to_string(px) + ": palette index " +
                                std::to_string(i) + " (the palette has " + std::to_string(palette.entries.size()) +
                                " entries)";
                        return false;
                    }
                    std::copy(palette.entries[static_cast<std::size_t>(i)].begin(),
                              palette.entries[static_cast<std::size_t>(i)].end(), out);
                    break;
                }
                case 4:
                    out[0] = out[1] = out[2] = To8(Sample(line, s, h.depth), h.depth);
                    out[3] = To8(Sample(line, s + 1, h.depth), h.depth);
                    break;
                // Colour type 6, the only one left that ReadHeader accepts: four samples in RGBA
                // order.
                default:
                    for (int c = 0; c < 4; ++c) out[c] = To8(Sample(line, s + static_cast<std::size_t>(c), h.depth), h.depth);
                    break;
            }
        }
    }
    return true;
}

std::string ChunkName(const std::uint8_t* type) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const auto c = static_cast<char>(type[i]);
        // Other bytes become "?", which keeps messages readable. Such a name matches no known
        // chunk, so it is treated as an unknown one.
        name += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? std::string(1, c) : "?";
    }
    return name;
}

}  // namespace

// Passing the result for one piece as crc continues the sum over the next piece: the inversion at
// the start undoes the one at the end.
std::uint32_t PngDecoder::Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Advances one byte value by 8 bits, lowest bit first, so the loop below needs one
            // table lookup per byte.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Unpacks a zlib stream: two header bytes, the deflate data, then an Adler-32 of the unpacked
// bytes. The result is appended to out. Bytes after the checksum are not looked at.
bool PngDecoder::Inflate(std::span<const std::uint8_t> zlib, std::vector<std::uint8_t>& out, std::size_t maxOut,
                         std::string& error) {
    if (zlib.size() < 2) {
        error = "compressed byte 0: the data ends inside the zlib header";
        return false;
    }
    const unsigned cmf = zlib[0];
    const unsigned flags = zlib[1];
    // The low four bits are the method; the high four give the window size, where 7 stands for 32
    // KB, the most deflate can reach back.
    if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7) {
        error = "compressed byte 0: compression method " + std::to_string(cmf & 0x0F) + " (expected 8, deflate)";
        return false;
    }
    // The two bytes read as one big-endian number must be a multiple of 31: 0x78 0x9C is 30876 =
    // 31 * 996.
    if ((cmf * 256 + flags) % 31 != 0) {
        error = "compressed byte 1: the zlib header's check bits are wrong";
        return false;
    }
    if (flags & 0x20) {
        error = "compressed byte 1: a preset dictionary (PNG data has none)";
        return false;
    }
    // The checksum covers only what this call adds, not what out held before.
    const std::size_t start = out.size();
    Inflater inflater(zlib.subspan(2), out, maxOut, error);
    if (!inflater.Run()) return false;
    const std::size_t end = 2 + inflater.BytePos();
    // The inflater never reads past its data, so end is at most the size and the subtraction
    // cannot wrap.
    if (zlib.size() - end < 4) {
        error = "compressed byte " + std::to_string(end) + ": the data ends before its Adler-32 checksum";
        return false;
    }
    if (ReadBigEndian32(&zlib[end]) != Adler32(std::span(out).subspan(start))) {
        error = "compressed byte " + std::to_string(end) + ": the Adler-32 checksum does not match the data";
        return false;
    }
    return true;
}

std::optional<PngImage> PngDecoder::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        error = "byte 0: not a PNG file (no PNG signature)";
        return std::nullopt;
    }
    Header header;
    Palette palette;
    std::vector<std::uint8_t> compressed;
    bool seenHeader = false;
    bool seenData = false;
    bool dataEnded = false;
    bool seenEnd = false;
    std::size_t pos = 8;
    while (!seenEnd) {
        const std::string at = "byte " + std::to_string(pos);
        // A chunk takes at least 12 bytes: length, type and CRC, 4 each. The length test below
        // keeps pos within the file, so the subtraction cannot wrap.
        if (bytes.size() - pos < 12) {
            error = at + ": the file ends " + (seenHeader ? "before its IEND chunk" : "before its IHDR chunk");
            return std::nullopt;
        }
        const std::uint32_t length = ReadBigEndian32(&bytes[pos]);
        const std::uint8_t* type = &bytes[pos + 4];
        const std::string name = ChunkName(type);
        // Compared with the bytes that remain rather than added to pos, so a huge length cannot
        // overflow the sum.
        if (length > bytes.size() - pos - 12) {
            error = at + " (" + name + "): a chunk of " + std::to_string(length) + " bytes runs past the end of the file";
            return std::nullopt;
        }
        const std::span<const std::uint8_t> data = bytes.subspan(pos + 8, length);
        // The CRC covers the type and the data but not the length field.
        if (Crc32(bytes.subspan(pos + 4, length + 4)) != ReadBigEndian32(&bytes[pos + 8 + length])) {
            error = at + " (" + name + "): the chunk's CRC does not match its data";
            return std::nullopt;
        }
        const std::string where = at + " (" + name + "): ";
        if (!seenHeader && name != "IHDR") {
            error = where + "expected the IHDR chunk first";
            return std::nullopt;
        }
        // Any other chunk after picture data closes the run; an IDAT that comes later is refused
        // below.
        if (seenData && name != "IDAT") dataEnded = true;
        if (name == "IHDR") {
            if (seenHeader || length != 13) {
                error = where + (seenHeader ? "a second IHDR chunk" : "an IHDR chunk of " + std::to_string(length) +
                                                                          " bytes (expected 13)");
                return std::nullopt;
            }
            if (!ReadHeader(data, header, error)) return std::nullopt;
            seenHeader = true;
        } else if (name == "PLTE") {
            if (seenData || !palette.entries.empty() || length % 3 != 0 || length == 0 || length > 768) {
                error = where + "expected one palette of 1..256 RGB entries, before the picture data";
                return std::nullopt;
            }
            // Opaque until a tRNS chunk gives the entry an alpha value.
            for (std::size_t i = 0; i < length; i += 3) palette.entries.push_back({data[i], data[i + 1], data[i + 2], 255});
        } else if (name == "tRNS") {
            if (seenData) {
                error = where + "transparency after the picture data";
                return std::nullopt;
            }
            if (header.colorType == 3) {
                // Fewer values than entries are allowed, and the remaining entries stay opaque. A
                // tRNS with values ahead of the PLTE chunk fails here, as there are no entries
                // yet.
                if (length > palette.entries.size()) {
                    error = where + std::to_string(length) + " alpha values for a palette of " +
                            std::to_string(palette.entries.size()) + " entries";
                    return std::nullopt;
                }
                for (std::size_t i = 0; i < length; ++i) palette.entries[i][3] = data[i];
            } else if (header.colorType == 0 || header.colorType == 2) {
                // Two bytes per sample whatever the bit depth: one grey sample, or three for RGB.
                const std::uint32_t expected = header.colorType == 0 ? 2 : 6;
                if (length != expected) {
                    error = where + std::to_string(length) + " bytes (expected " + std::to_string(expected) + ")";
                    return std::nullopt;
                }
                palette.hasKey = true;
                for (std::uint32_t i = 0; i < expected / 2; ++i) {
                    palette.key[i] = static_cast<std::uint16_t>((data[i * 2] << 8) | data[i * 2 + 1]);
                }
            }  // pictures with an alpha channel have no tRNS; it is ignored there
        } else if (name == "IDAT") {
            if (dataEnded) {
                error = where + "picture data split by another chunk (expected the IDAT chunks in one run)";
                return std::nullopt;
            }
            if (header.colorType == 3 && palette.entries.empty()) {
                error = where + "a palette picture without a PLTE chunk before its data";
                return std::nullopt;
            }
            seenData = true;
            // The chunks may cut the compressed stream at any byte, even inside a code, so they
            // are joined before anything is unpacked.
            compressed.insert(compressed.end(), data.begin(), data.end());
        } else if (name == "IEND") {
            // Ends the loop; bytes after this chunk are ignored.
            seenEnd = true;
        } else if (!(type[0] & 0x20)) {
            error = where + "an unknown critical chunk";
            return std::nullopt;
        }
        pos += 12 + length;
    }
    if (!seenData) {
        error = "byte " + std::to_string(pos) + ": no IDAT chunk (the file holds no picture data)";
        return std::nullopt;
    }

    // The exact size of the filtered data, pass by pass.
    std::vector<Pass> passes;
    if (header.interlaced) {
        passes.assign(kAdam7.begin(), kAdam7.end());
    } else {
        passes.push_back(kWhole);
    }
    // Each row has one filter byte besides its data: a 2 x 2 picture of 8-bit RGB needs 2 * (6 +
    // 1) = 14 bytes. An empty pass adds nothing, not even filter bytes.
    std::size_t expected = 0;
    for (const Pass& p : passes) {
        const std::uint32_t pw = PassSize(header.width, p.x0, p.dx);
        const std::uint32_t ph = PassSize(header.height, p.y0, p.dy);
        if (pw != 0 && ph != 0) expected += static_cast<std::size_t>(ph) * (header.Stride(pw) + 1);
    }
    std::vector<std::uint8_t> raw;
    // The size comes from the header alone, so the memory reserved up front is also tied to the
    // amount of compressed data; the vector grows if more is needed.
    raw.reserve(std::min<std::size_t>(expected, compressed.size() * 8 + 1024));
    std::string inflateError;
    if (!Inflate(compressed, raw, expected, inflateError)) {
        error = "IDAT data, " + inflateError;
        return std::nullopt;
    }
    // Only too little data can arrive here, as the inflater already refuses more than expected.
    if (raw.size() != expected) {
        error = "IDAT data: " + std::to_string(raw.size()) + " bytes of picture data (expected " +
                std::to_string(expected) + " for " + std::to_string(header.width) + " x " +
                std::to_string(header.height) + ")";
        return std::nullopt;
    }

    PngImage image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    image.rgba.assign(static_cast<std::size_t>(header.width) * header.height * 4, 0);
    std::size_t offset = 0;
    for (const Pass& p : passes) {
        const std::uint32_t pw = PassSize(header.width, p.x0, p.dx);
        const std::uint32_t ph = PassSize(header.height, p.y0, p.dy);
        // Must skip the same passes as the size calculation, or the offset would no longer point
        // at the next pass.
        if (pw == 0 || ph == 0) continue;
        const std::size_t stride = header.Stride(pw);
        std::string rowError;
        // Unfilter has to finish the whole pass first, since Expand reads the restored bytes from
        // the same buffer.
        if (!Unfilter(raw.data() + offset, stride, ph, header.PixelBytes(), 0, rowError) ||
            !Expand(header, palette, raw.data() + offset, p, image, rowError)) {
            // The pass number comes from the element's address, so the loop must go on using a
            // reference; a copy would give a meaningless number.
            error = "IDAT data, " + (header.interlaced ? "interlace pass " + std::to_string(&p - passes.data() + 1) + ", " : std::string()) + rowError;
            return std::nullopt;
        }
        offset += static_cast<std::size_t>(ph) * (stride + 1);
    }
    return image;
}

}  // namespace engine
