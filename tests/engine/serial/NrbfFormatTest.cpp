#include "engine/serial/NrbfFormat.h"

#include "engine/serial/ProbeRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace engine::serial;
using Bytes = std::vector<std::uint8_t>;

// Byte spelling for the hand-laid streams below: little-endian int32 and the format's
// length-prefixed strings (length in 7-bit groups, low group first, then the UTF-8 bytes).
struct Stream {
    Bytes bytes;
    Stream& U8(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    Stream& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Stream& Str(std::string_view s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        do {
            bytes.push_back(static_cast<std::uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    Stream& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    Stream& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
};

const std::string kIntList =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

TEST(NrbfFormatTest, ATinyRecordIsLaidOutAsPublished) {
    Kelv::ProbeTiny tiny{5, true, "hi"};
    // SerializationHeaderRecord: type 0, RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0.
    // BinaryLibrary: type 12, LibraryId 2, LibraryName "Demo" (length 4).
    // ClassWithMembersAndTypes: type 5, ObjectId 1, Name "Kelv.ProbeTiny" (length 14),
    //   MemberCount 3, names "a" "b" "s"; BinaryTypeEnums Primitive 0, Primitive 0, String 1;
    //   AdditionalInfos Int32 8, Boolean 1 (none for String); LibraryId 2.
    //   Values: a as 4 bytes, b as 1 byte, s as BinaryObjectString (type 6, ObjectId 3, "hi").
    // MessageEnd: type 11.
    const Bytes expected = {
        0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x0C, 0x02, 0x00, 0x00, 0x00, 0x04, 'D',  'e',  'm',  'o',  0x05, 0x01, 0x00, 0x00, 0x00,
        0x0E, 'K',  'e',  'l',  'v',  '.',  'P',  'r',  'o',  'b',  'e',  'T',  'i',  'n',  'y',  0x03,
        0x00, 0x00, 0x00, 0x01, 'a',  0x01, 'b',  0x01, 's',  0x00, 0x00, 0x01, 0x08, 0x01, 0x02, 0x00,
        0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01, 0x06, 0x03, 0x00, 0x00, 0x00, 0x02, 'h',  'i',  0x0B,
    };
    EXPECT_EQ(ToBinary(tiny, "Demo"), expected);

    // A text of 130 bytes takes a two-byte length: 130 = 0x02 + (0x01 << 7) -> 0x82 0x01.
    tiny.s = std::string(130, 'x');
    Bytes longer = ToBinary(tiny, "Demo");
    const Bytes prefix = {0x06, 0x03, 0x00, 0x00, 0x00, 0x82, 0x01, 'x'};
    ASSERT_GT(longer.size(), 80u);
    EXPECT_EQ(Bytes(longer.begin() + 71, longer.begin() + 79), prefix);
}

TEST(NrbfFormatTest, NestedRecordsAndListsFollowAsReferencedObjects) {
    Kelv::ProbeShelf shelf{{9}, {7}, {{1}, {2}}};
    Stream s;
    s.Header().Library(2, "Demo");
    // Root, object 1: the nested record and both lists are MemberReferences (ids 3, 4, 5, given
    // out as the references are written); lists are the system class with their full name.
    s.U8(5).I32(1).Str("Kelv.ProbeShelf").I32(3).Str("cell").Str("counts").Str("cells");
    s.U8(4).U8(3).U8(3);  // Class, SystemClass, SystemClass
    s.Str("Kelv.ProbeCell").I32(2).Str(kIntList).Str("System.Collections.Generic.List`1[[Kelv.ProbeCell, Demo]]");
    s.I32(2);  // library
    s.U8(9).I32(3).U8(9).I32(4).U8(9).I32(5);
    // Object 3, the nested record.
    s.U8(5).I32(3).Str("Kelv.ProbeCell").I32(1).Str("v").U8(0).U8(8).I32(2).I32(9);
    // Object 4, List<int>: _items (PrimitiveArray of Int32, by reference 6), _size 1, _version 1.
    s.U8(4).I32(4).Str(kIntList).I32(3).Str("_items").Str("_size").Str("_version");
    s.U8(7).U8(0).U8(0).U8(8).U8(8).U8(8);
    s.U8(9).I32(6).I32(1).I32(1);
    // Object 5, List<ProbeCell>: _items is a Class "Kelv.ProbeCell[]" of library 2.
    s.U8(4).I32(5).Str("System.Collections.Generic.List`1[[Kelv.ProbeCell, Demo]]").I32(3);
    s.Str("_items").Str("_size").Str("_version");
    s.U8(4).U8(0).U8(0).Str("Kelv.ProbeCell[]").I32(2).U8(8).U8(8);
    s.U8(9).I32(7).I32(2).I32(2);
    // Object 6, ArraySinglePrimitive: length 1, Int32, the value 7.
    s.U8(15).I32(6).I32(1).U8(8).I32(7);
    // Object 7, BinaryArray: Single, rank 1, length 2, items of Class "Kelv.ProbeCell" library 2,
    // each a MemberReference (ids 8, 9).
    s.U8(7).I32(7).U8(0).I32(1).I32(2).U8(4).Str("Kelv.ProbeCell").I32(2).U8(9).I32(8).U8(9).I32(9);
    // Objects 8 and 9: ClassWithId naming the metadata of object 3, then the value.
    s.U8(1).I32(8).I32(3).I32(1);
    s.U8(1).I32(9).I32(3).I32(2);
    s.U8(11);
    Bytes written = ToBinary(shelf, "Demo");
    EXPECT_EQ(written, s.bytes);

    Kelv::ProbeShelf back;
    std::string error;
    ASSERT_TRUE(FromBinary(written, back, error)) << error;
    EXPECT_EQ(back, shelf);
}

TEST(NrbfFormatTest, ShapesOfOtherWritersAreRead) {
    // Another writer may put strings in earlier and refer to them, nest a record in place, give
    // a list spare capacity padded with a run of nulls, and type a member as Object.
    Stream s;
    s.Header().Library(2, "Other, Version=2.0");
    s.U8(5).I32(1).Str("Kelv.ProbeData").I32(4).Str("objectID").Str("name").Str("items").Str("nested");
    s.U8(2).U8(1).U8(3).U8(4);  // Object, String, SystemClass, Class
    s.Str("System.Collections.Generic.List`1[[Kelv.ProbeItem, Other]]").Str("Kelv.ProbeNested").I32(2).I32(2);
    s.U8(8).U8(8).I32(42);       // objectID: MemberPrimitiveTyped Int32
    s.U8(6).I32(3).Str("hall");  // name
    s.U8(9).I32(4);              // items, later
    s.U8(5).I32(5).Str("Kelv.ProbeNested").I32(1).Str("x").U8(0).U8(11).I32(2);
    s.I32(0x3FC00000);  // nested in place: x = 1.5f
    s.U8(4).I32(4).Str("System.Collections.Generic.List`1[[Kelv.ProbeItem, Other]]").I32(3);
    s.Str("_items").Str("_size").Str("_version").U8(4).U8(0).U8(0).Str("Kelv.ProbeItem[]").I32(2).U8(8).U8(8);
    s.U8(9).I32(6).I32(1).I32(5);
    s.U8(7).I32(6).U8(0).I32(1).I32(4).U8(4).Str("Kelv.ProbeItem").I32(2);
    s.U8(5).I32(7).Str("Kelv.ProbeItem").I32(2).Str("id").Str("label").U8(0).U8(1).U8(8).I32(2);
    s.I32(8).U8(9).I32(3);  // label refers to the string "hall"
    s.U8(13).U8(3);         // three spare slots
    s.U8(11);

    Kelv::ProbeData data;
    std::string error;
    ASSERT_TRUE(FromBinary(s.bytes, data, error)) << error;
    EXPECT_EQ(data.objectID, 42);
    EXPECT_EQ(data.name, "hall");
    EXPECT_EQ(data.nested.x, 1.5f);
    EXPECT_EQ(data.items, (std::vector<Kelv::ProbeItem>{Kelv::ProbeItem(8, "hall")}));
}

Bytes FullStream() {
    Kelv::ProbeData data;
    data.objectID = 7;
    data.name = "name";
    data.counts = {1, 2};
    data.labels = {"a", "b"};
    data.weights = {0.5f};
    data.flags = {true};
    data.items = {Kelv::ProbeItem(1, "x"), Kelv::ProbeItem(2, "y")};
    return ToBinary(data);
}

TEST(NrbfFormatTest, TruncatedOrGarbledStreamsAreRefusedWithoutHarm) {
    Bytes full = FullStream();
    Kelv::ProbeData data;
    std::string error;
    ASSERT_TRUE(FromBinary(full, data, error)) << error;
    for (std::size_t length = 0; length < full.size(); ++length) {
        error.clear();
        EXPECT_FALSE(FromBinary(std::span(full.data(), length), data, error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
    // Every byte changed: read or refused, never out of bounds (the sanitizers watch).
    for (std::size_t i = 0; i < full.size(); ++i) {
        for (std::uint8_t value : {std::uint8_t{0xFF}, static_cast<std::uint8_t>(full[i] + 1)}) {
            Bytes garbled = full;
            garbled[i] = value;
            Kelv::ProbeData out;
            FromBinary(garbled, out, error);
        }
    }
    EXPECT_FALSE(FromBinaryBase64("AAEAAAD/////AQAAAAAAAAA*", data, error));
    EXPECT_EQ(error, "not Base64");
}

TEST(NrbfFormatTest, HostileStreamsAreRefused) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    auto tinyClass = [](Stream& s, std::int32_t id) {
        s.U8(5).I32(id).Str("Kelv.ProbeTiny").I32(3).Str("a").Str("b").Str("s").U8(0).U8(0).U8(1).U8(8).U8(1).I32(2);
    };
    std::vector<Case> cases;
    {
        Stream s;
        s.Header().Library(2, "L");
        tinyClass(s, 1);
        s.I32(1).U8(1).U8(6).I32(3).Str("x");
        cases.push_back({"no message end", s.bytes, "ends early"});
    }
    {
        Stream s;
        s.Header();
        s.U8(5).I32(1).Str("Kelv.ProbeShelf").I32(1).Str("cell").U8(4).Str("Kelv.ProbeShelf").I32(2).I32(2);
        s.U8(9).I32(1).U8(11);
        cases.push_back({"a record holding itself", s.bytes, "referring to themselves"});
    }
    {
        Stream s;
        s.Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).U8(11);
        cases.push_back({"a huge primitive array", s.bytes, "ends early"});
    }
    {
        Stream s;
        s.Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).U8(11);
        cases.push_back({"a huge run of nulls", s.bytes, "too many values"});
    }
    {
        // Each array holds two references to the next: 2^40 values if expanded.
        Stream s;
        s.Header();
        for (int level = 1; level <= 40; ++level) s.U8(16).I32(level).I32(2).U8(9).I32(level + 1).U8(9).I32(level + 1);
        s.U8(16).I32(41).I32(0).U8(11);
        cases.push_back({"references that multiply", s.bytes, "too many values"});
    }
    {
        Stream s;
        s.Header().U8(5).I32(1).Str("Kelv.ProbeTiny").I32(1).Str("s").U8(1).I32(2).U8(13).U8(2).U8(11);
        cases.push_back({"a run of nulls as a member", s.bytes, "outside an array"});
    }
    {
        Stream s;
        s.Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11);
        cases.push_back({"an id used twice", s.bytes, "used twice"});
    }
    {
        Stream s;
        s.Header().U8(5).I32(1).Str("Kelv.ProbeTiny").I32(1).Str("s").U8(1).I32(2).U8(9).I32(77).U8(11);
        cases.push_back({"a dangling reference", s.bytes, "missing object"});
    }
    {
        Stream s;
        s.Header().U8(5).I32(1).Str("Kelv.ProbeTiny").I32(0x7FFFFFFF).U8(11);
        cases.push_back({"a huge member count", s.bytes, "larger than the stream"});
    }
    {
        Stream s;
        s.Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).U8(11);
        cases.push_back({"a string length beyond 31 bits", s.bytes, "bad string length"});
    }
    {
        Stream s;
        s.Header().Library(2, "L");
        tinyClass(s, 1);
        s.I32(1).U8(1).U8(6).I32(3).Str("x").U8(11).U8(0);
        cases.push_back({"bytes after the end", s.bytes, "after the end"});
    }
    {
        Stream s;
        s.Header(5).U8(6).I32(1).Str("a").U8(11);
        cases.push_back({"no root object", s.bytes, "root object is missing"});
    }
    {
        Stream s;
        s.Header().U8(21).U8(11);
        cases.push_back({"a method call", s.bytes, "unexpected record type 21"});
    }
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseNrbf(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
