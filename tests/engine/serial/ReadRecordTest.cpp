/*
 * Tests how JSON and binary streams are turned into described records and how problems on the way
 * are reported. Most tests parse a text into a document, hand its root to ReadRecord with a
 * context, and compare both the filled record and the collected errors; the others go through
 * FromJson, FromBinary and their writers. Two field types bring their own codec: one looks a name
 * up in a registry the caller hangs on the context, the other travels as a string. Those codecs
 * have to stand before the records that use them, since a template specialization must be declared
 * before its first use.
 */
#include "engine/serial/JsonFormat.h"
#include "engine/serial/NrbfFormat.h"
#include "engine/serial/ReadRecord.h"

#include "engine/serial/ProbeRecords.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace engine::serial;

// A handle the caller resolves by name through ctx.user, as the design-data loader does with
// object references: the serial layer only hands it the value.
struct Handle {
    // Stays -1 until a name has been resolved; the ids the tests register, 4 and 9, can't be
    // mistaken for it.
    int target = -1;
    bool operator==(const Handle&) const = default;
};

using Registry = std::map<std::string, int, std::less<>>;

// A colour kept as "#RRGGBB" text: written and read through a stored type.
struct Colour {
    int rgb = 0;
    bool operator==(const Colour&) const = default;
};

}  // namespace

// Reads straight from the document value and reports through the context. Both failure paths
// return before out is assigned, so a handle that can't be resolved keeps its former target.
template <>
struct engine::serial::FieldCodec<Handle> {
    static void Read(const DataValue& value, Handle& out, ReadContext& ctx) {
        DataValue object = value.Find("object");
        if (!value.IsObject() || object.Kind() != DataKind::String) {
            ctx.TypeError("a reference {\"object\": name}", value);
            return;
        }
        // The context carries the registry as an untyped pointer, so whoever reads a record
        // holding a Handle must set ctx.user to a Registry first; nothing here can check the type.
        const auto& registry = *static_cast<const Registry*>(ctx.user);
        // The map's transparent comparator lets find take the text as AsString gives it, with no
        // key string built for the lookup.
        auto found = registry.find(object.AsString());
        if (found == registry.end()) {
            ctx.Error("no object '" + std::string(object.AsString()) + "'");
            return;
        }
        out.target = found->second;
    }
};

// A codec with a Stored type only converts to and from that type. It sees neither the document nor
// the context, which is why the same pair serves JSON and binary alike.
template <>
struct engine::serial::FieldCodec<Colour> {
    using Stored = std::string;
    static std::string Store(const Colour& colour) {
        // Exactly '#', six digits and the closing null. The mask below keeps the number within six
        // digits, so 0x12AB34 gives "#12AB34" and nothing is cut off.
        char text[8];
        std::snprintf(text, sizeof text, "#%06X", colour.rgb & 0xFFFFFF);
        return text;
    }
    static void Load(std::string&& text, Colour& out) {
        // Skips the '#' and reads the rest as base 16: "#FF0000" gives 0xFF0000. Load has no way
        // to report an error, so a text of another length or without the '#' becomes 0.
        out.rgb = text.size() == 7 && text[0] == '#' ? static_cast<int>(std::strtol(text.c_str() + 1, nullptr, 16)) : 0;
    }
};

namespace {

struct Slot {
    int count = 0;
    Handle owner;
    bool operator==(const Slot&) const = default;
};
// The names listed here are the member names looked for in the document and shown in error paths,
// so renaming a field changes the format.
BOOST_DESCRIBE_STRUCT(Slot, (), (count, owner))

struct Component {
    std::vector<int> _answer;
    std::vector<Slot> slots;
    Handle target;
    bool operator==(const Component&) const = default;
};
BOOST_DESCRIBE_STRUCT(Component, (), (_answer, slots, target))

struct Scene {
    std::string name;
    std::vector<Component> components;
};
BOOST_DESCRIBE_STRUCT(Scene, (), (name, components))

struct Painted {
    Colour tint;
    std::vector<Colour> palette;
    bool operator==(const Painted&) const = default;
};
BOOST_DESCRIBE_STRUCT(Painted, (), (tint, palette))

DataDocument Parse(std::string_view json) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and can't be
    // used in a function that returns a document.
    std::string error;
    DataDocument document = ParseJson(json, error);
    EXPECT_TRUE(document) << error;
    return document;
}

TEST(ReadRecordTest, FieldsComeBasesFirstInDeclarationOrder) {
    // The first two names belong to ProbeBase, the base of ProbeData.
    std::vector<std::string_view> expected = {"objectID", "savePrevented", "frame",   "alpha", "time",   "name", "mode",
                                              "counts",   "labels",        "weights", "flags", "nested", "items"};
    EXPECT_EQ(FieldNames<Kelv::ProbeData>(), expected);
    EXPECT_EQ(RecordName<Kelv::ProbeData>(), "Kelv.ProbeData");
}

TEST(ReadRecordTest, ProblemsAreReportedWithTheirPaths) {
    Registry registry = {{"Door", 4}};
    struct Case {
        const char* json;
        std::vector<std::string> errors;
    };
    // The lists are compared whole, so number, order and wording of the errors all count. The
    // first case also shows that absent members are no error: its two empty components pass. 1e3
    // is refused as an int though its value is whole, and 3000000000 because it exceeds
    // 2147483647.
    const Case cases[] = {
        {R"({"name":"A","components":[{},{},{"_answer":[4,"x",2]}]})",
         {R"($.components[2]._answer[1]: expected int, got string "x")"}},
        {R"({"name":"A","components":[{"_answr":[1]}]})", {"$.components[0]._answr: unknown field"}},
        {R"({"name":7})", {"$.name: expected string, got int 7"}},
        {R"({"components":{"_answer":[]}})", {"$.components: expected array, got object"}},
        {R"({"components":[{"_answer":[1e3, 3000000000]}]})",
         {"$.components[0]._answer[0]: expected int, got number 1e3",
          "$.components[0]._answer[1]: int out of range: int 3000000000"}},
        {R"({"components":[{"slots":[{"count":1,"owner":{"object":"Lamp"}}]}]})",
         {"$.components[0].slots[0].owner: no object 'Lamp'"}},
        {R"({"components":[{"target":"Door"}]})",
         {R"($.components[0].target: expected a reference {"object": name}, got string "Door")"}},
        {R"({"name":null,"components":[null]})",
         {"$.name: expected string, got null", "$.components[0]: expected object, got null"}},
    };
    for (const Case& c : cases) {
        DataDocument document = Parse(c.json);
        Scene scene;
        ReadContext ctx;
        ctx.user = &registry;
        EXPECT_FALSE(ReadRecord(document.Root(), scene, ctx)) << c.json;
        std::vector<std::string> got;
        for (const ReadError& error : ctx.errors) got.push_back(error.ToString());
        EXPECT_EQ(got, c.errors) << c.json;
    }
}

TEST(ReadRecordTest, AGoodDocumentFillsEverythingAndProblemsLeaveFieldsAlone) {
    Registry registry = {{"Door", 4}, {"Lamp", 9}};
    DataDocument document = Parse(R"({"type":"Keypad","name":"Hall","components":[{"_answer":[4,1,7,2],)"
                                  R"("slots":[{"count":2,"owner":{"object":"Lamp"}}],"target":{"object":"Door"}}]})");
    Scene scene;
    ReadContext ctx;
    ctx.user = &registry;
    // Scene has no field "type"; unless named here it would be reported as an unknown field, like
    // "_answr" above.
    ctx.extraMembers = {"type"};
    ASSERT_TRUE(ReadRecord(document.Root(), scene, ctx)) << ctx.Summary();
    EXPECT_EQ(scene.name, "Hall");
    ASSERT_EQ(scene.components.size(), 1u);
    EXPECT_EQ(scene.components[0]._answer, (std::vector<int>{4, 1, 7, 2}));
    EXPECT_EQ(scene.components[0].slots, (std::vector<Slot>{{2, {9}}}));
    EXPECT_EQ(scene.components[0].target.target, 4);

    // A list with one bad element keeps its previous contents; good siblings are still read.
    DataDocument bad = Parse(R"({"name":"Cellar","components":[{"_answer":[1,true]}]})");
    ReadContext second;
    second.user = &registry;
    // Reads into the scene filled above, so old contents are there to be kept. A false result
    // doesn't mean an untouched record: name has already become "Cellar".
    EXPECT_FALSE(ReadRecord(bad.Root(), scene, second));
    EXPECT_EQ(scene.name, "Cellar");
    EXPECT_EQ(scene.components[0]._answer, (std::vector<int>{4, 1, 7, 2}));
}

TEST(ReadRecordTest, StoredCodecsGoThroughEveryFormat) {
    Painted painted{{0x12AB34}, {{0xFF0000}, {0x0000FF}}};
    std::string json = ToJson(painted);
    EXPECT_EQ(json, R"({"tint":"#12AB34","palette":["#FF0000","#0000FF"]})");
    Painted fromJson;
    std::string error;
    ASSERT_TRUE(FromJson(json, fromJson, error)) << error;
    EXPECT_EQ(fromJson, painted);
    Painted fromBinary;
    ASSERT_TRUE(FromBinary(ToBinary(painted), fromBinary, error)) << error;
    EXPECT_EQ(fromBinary, painted);
}

TEST(ReadRecordTest, JsonParseErrorsSayWhere) {
    // Lines and columns count from 1. An early end is placed one past the last character: six
    // characters, so column 7.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"a\":\n  x}", "line 2, column 3"},
        {"{\"a\":1", "line 1, column 7"},
        {"", "line 1, column 1"},
        {"[1,2]x", "line 1, column 6"},
    };
    for (const auto& [text, where] : cases) {
        std::string error;
        EXPECT_FALSE(ParseJson(text, error)) << text;
        EXPECT_NE(error.find(where), std::string::npos) << text << " -> " << error;
    }
    std::string error;
    // The brackets balance, so depth is the only thing wrong with this text.
    EXPECT_FALSE(ParseJson(std::string(300, '[') + std::string(300, ']'), error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

}  // namespace

// A member repeated in a document counts once, where it first appears, whatever the order of
// the others; a document read in field order and one read out of it agree.
TEST(ReadRecordTest, TheFirstOfARepeatedMemberCountsInAnyOrder) {
    // Members that are absent keep their defaults, hence the empty s. The last case also shows
    // that FromJson passes over an unknown member, which ReadRecord with a plain context reports
    // as an error.
    const std::pair<const char*, Kelv::ProbeTiny> cases[] = {
        {R"({"a":1,"b":true,"s":"x"})", {1, true, "x"}},
        {R"({"s":"x","b":true,"a":1})", {1, true, "x"}},
        {R"({"a":1,"a":2,"b":true})", {1, true, ""}},
        {R"({"b":false,"a":1,"b":true})", {1, false, ""}},
        {R"({"a":1,"s":"x","b":true,"s":"y"})", {1, true, "x"}},
        {R"({"a":1,"unknown":0,"b":true,"a":3})", {1, true, ""}},
    };
    for (const auto& [text, expected] : cases) {
        Kelv::ProbeTiny tiny;
        std::string error;
        ASSERT_TRUE(FromJson(text, tiny, error)) << text << ": " << error;
        EXPECT_EQ(tiny.a, expected.a) << text;
        EXPECT_EQ(tiny.b, expected.b) << text;
        EXPECT_EQ(tiny.s, expected.s) << text;
    }
}

// Parsed documents stay intact while later parses, of any format, reuse the buffers of the
// documents that are gone.
TEST(ReadRecordTest, KeptDocumentsSurviveLaterParses) {
    std::vector<DataDocument> kept;
    std::vector<std::string> shapes;
    for (int i = 0; i < 6; ++i) {
        std::string error;
        kept.push_back(
            ParseJson(R"({"a":)" + std::to_string(i) + R"(,"s":"kept )" + std::to_string(i) + R"("})", error));
        ASSERT_TRUE(kept.back()) << error;
    }
    // Texts grow from 0 to 760 characters, so the later parses need buffers of many sizes while
    // the kept documents are still alive.
    for (int round = 0; round < 20; ++round) {
        Kelv::ProbeTiny tiny;
        tiny.a = round;
        tiny.s = std::string(static_cast<std::size_t>(round) * 40, 'z');
        std::string error;
        Kelv::ProbeTiny back;
        ASSERT_TRUE(FromBinaryBase64(ToBinaryBase64(tiny), back, error)) << error;
        EXPECT_EQ(back.s, tiny.s);
        ASSERT_TRUE(FromJson(ToJson(tiny), back, error)) << error;
        EXPECT_EQ(back.s, tiny.s);
    }
    for (int i = 0; i < 6; ++i) {
        // Starts at a value no kept document holds, so a Get that wrote nothing would show.
        std::int32_t a = -1;
        ASSERT_EQ(kept[static_cast<std::size_t>(i)].Root().Find("a").Get(a), ReadStatus::Ok);
        EXPECT_EQ(a, i);
        EXPECT_EQ(kept[static_cast<std::size_t>(i)].Root().Find("s").AsString(), "kept " + std::to_string(i));
    }
}
