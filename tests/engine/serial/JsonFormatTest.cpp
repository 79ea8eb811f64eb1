/*
 * Pins down the JSON text that records are written as, and what reading accepts, skips or refuses.
 * Writing is compared with exact text, since member order and number format are part of the
 * format. Reading is tested on sparse, damaged and cut-off records, where a refusal must come with
 * an error message. The last test runs the parser beside an independent library: Mirror and Shape
 * turn the two documents into one common form, so that they can be compared directly.
 */
#include "engine/serial/JsonFormat.h"

#include "engine/serial/ProbeRecords.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

using namespace engine::serial;
using Kelv::ProbeData;

// A record with a value in nearly every member, mostly different ones, so that a swapped or
// dropped member shows in the text. The fractions 0.25 and 1.5 are exact in binary; 0.1 is not,
// and tests the rounding of doubles.
ProbeData Sample() {
    ProbeData data;
    data.objectID = 12;
    data.frame = 5;
    data.alpha = 0.25f;
    data.time = 0.1;
    data.name = "hi";
    data.mode = Kelv::ProbeMode::On;
    data.counts = {3, 4};
    data.labels = {"a"};
    data.weights = {1.5f};
    data.flags = {true};
    data.nested = {2, 3};
    data.items = {Kelv::ProbeItem(1, "x")};
    return data;
}

TEST(JsonFormatTest, MembersComeInDeclarationOrderBasesFirstOnOneLine) {
    EXPECT_EQ(ToJson(Sample()), R"({"objectID":12,"savePrevented":false,"frame":5,"alpha":0.25,"time":0.1,"name":"hi",)"
                                R"("mode":1,"counts":[3,4],"labels":["a"],"weights":[1.5],"flags":[true],)"
                                R"("nested":{"x":2,"when":3},"items":[{"id":1,"label":"x"}]})");
    // A list may also stand at the top level, without a record around it.
    Kelv::ProbeCell cell{4};
    EXPECT_EQ(ToJson(std::vector<Kelv::ProbeCell>{cell, cell}), R"([{"v":4},{"v":4}])");
    EXPECT_EQ(ToJson(std::vector<Kelv::ProbeCell>{}), "[]");
}

TEST(JsonFormatTest, NumbersAndTextsAreWrittenSoTheyReadBack) {
    // Floats get a short text that still reads back as the same float: 0.1f is written as 0.1, not
    // with the digits it has as a double. 16777217 does not fit in a float's 24 bits and is
    // already 16777216 before it is written. JSON has no NaN or infinity, so those become 0.
    const std::pair<float, const char*> floats[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {16777217.0f, "16777216"},
        {1e-45f, "1e-45"},
        {-0.0f, "-0.0"},  // "-0" would read back as the integer 0
        {3.4028235e38f, "3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {-std::numeric_limits<float>::infinity(), "0"},
    };
    for (const auto& [value, text] : floats) {
        Kelv::ProbeNested nested{value, 0};
        EXPECT_EQ(ToJson(nested), std::string(R"({"x":)") + text + R"(,"when":0})") << text;
    }
    // The literal is split after \x01 because a hex escape takes as many hex digits as follow, and
    // the c, a and f of the next word would be read as part of it.
    Kelv::ProbeTiny tiny{0, false,
                         "q\"b\\s\nc\x01"
                         "caf\xC3\xA9 bad\xFF\xC0\xAF end"};
    EXPECT_EQ(ToJson(tiny),
              "{\"a\":0,\"b\":false,\"s\":\"q\\\"b\\\\s\\nc\\u0001caf\xC3\xA9 bad\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD "
              "end\"}");
}

TEST(JsonFormatTest, ReadingIsLenient) {
    ProbeData data;
    data.name = "kept";
    data.counts = {8};
    std::string error;
    // Unknown members are skipped whatever they hold, null or a missing member leaves the old
    // value, and an integer is accepted for a float.
    ASSERT_TRUE(
        FromJson(R"({"objectID":3,"unknown":[1,{"x":2}],"name":null,"alpha":1,"nested":{"when":2.5}})", data, error))
        << error;
    EXPECT_EQ(data.objectID, 3);
    EXPECT_EQ(data.name, "kept");
    EXPECT_EQ(data.alpha, 1.0f);
    EXPECT_EQ(data.nested.when, 2.5);
    EXPECT_EQ(data.counts, std::vector<int>{8});
}

TEST(JsonFormatTest, GarbledOrTruncatedTextIsRefusedAndTheRecordKept) {
    const std::string good = ToJson(Sample());
    std::vector<std::string> bad;
    // Every proper prefix, the empty text included, lacks the closing brace. Many already hold a
    // complete objectID of 12, which shows that nothing may reach the record before the whole text
    // has been accepted.
    for (std::size_t length = 0; length < good.size(); ++length) bad.push_back(good.substr(0, length));
    // Wrong member types, a fraction for an integer, a root that is not an object, an ill-formed
    // byte, text after the end, and a byte order mark before a cut-off object. Null is accepted
    // for a member but not as the whole record.
    const char* garbled[] = {
        R"({"objectID":"12"})",
        R"({"counts":[1,"2"]})",
        R"({"nested":[1]})",
        R"({"frame":1.5})",
        R"([{"objectID":1}])",
        "null",
        "12",
        "{\"name\":\"bad\xFF\"}",
        "{\"objectID\":1}{}",
        "\xEF\xBB\xBF{\"objectID\":1",
    };
    bad.insert(bad.end(), std::begin(garbled), std::end(garbled));
    for (const std::string& text : bad) {
        ProbeData data;
        // A value that appears in none of the texts, so a partial write would show.
        data.objectID = 77;
        std::string error;
        EXPECT_FALSE(FromJson(text, data, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(data.objectID, 77) << text;
    }
}

}  // namespace

namespace {

// Our tree as a library document, numbers as doubles, for comparing the two readers.
nlohmann::json Mirror(const DataValue& value) {
    switch (value.Kind()) {
        case DataKind::Null: return nullptr;
        case DataKind::Bool: {
            bool b = false;
            value.Get(b);
            return b;
        }
        case DataKind::Int:
        // Both number kinds are read as double, so it makes no difference which integer or float
        // type either reader chose for a large number.
        case DataKind::Float: {
            double d = 0;
            value.Get(d);
            return d;
        }
        case DataKind::Array: {
            nlohmann::json array = nlohmann::json::array();
            for (std::size_t i = 0; i < value.Size(); ++i) array.push_back(Mirror(value.At(i)));
            return array;
        }
        case DataKind::Object: {
            // The library's plain json sorts object members by name, which would hide a difference
            // in order.
            nlohmann::json object = nlohmann::json::array();  // members in order, as pairs
            for (std::size_t i = 0; i < value.MemberCount(); ++i) {
                object.push_back({std::string(value.MemberName(i)), Mirror(value.MemberValue(i))});
            }
            // The wrapper keeps an object apart from an array that happens to hold the same pairs.
            return {{"object", object}};
        }
        default: return std::string(value.AsString());
    }
}

// The library's document in the same shape: objects as ordered pairs, numbers as doubles.
nlohmann::json Shape(const nlohmann::ordered_json& value) {
    // Takes ordered_json because that type keeps the members in the order of the text. The result
    // must match Mirror's form exactly, so a change to one function needs the same change in the
    // other.
    if (value.is_object()) {
        nlohmann::json object = nlohmann::json::array();
        for (const auto& [name, member] : value.items()) object.push_back({name, Shape(member)});
        return {{"object", object}};
    }
    if (value.is_array()) {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& item : value) array.push_back(Shape(item));
        return array;
    }
    if (value.is_number()) return value.get<double>();
    // Strings, booleans and null need no reshaping.
    return value;
}

}  // namespace

// The reader accepts exactly the strict JSON an independent library accepts, and reads the
// same values: escapes, surrogate pairs, UTF-8 (well- and ill-formed), numbers at the edges.
TEST(JsonFormatTest, TheReaderAgreesWithAnIndependentOneOnStrictJson) {
    // Raw literals pass their backslash escapes on to the parsers, while the ordinary ones with \x
    // put the bytes themselves into the text. No outcome is listed, since the library decides
    // whether a text is valid.
    const char* const texts[] = {
        R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})",
        "\xEF\xBB\xBF[1]",
        R"(" \" \\ \/ \b \f \n \r \t ")",
        R"("\u00e9\u20AC\ud83d\ude00")",
        R"("\ud83d")",
        R"("\ude00")",
        R"("\ud83dx")",
        R"("\u12")",
        R"("\x")",
        "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"",
        "\"\xC3\"",
        "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xFF\"",
        "\"a\tb\"",
        "\"a\x01b\"",
        "[0, -0, 12, -12, 9223372036854775807, -9223372036854775808, 9223372036854775808]",
        "[18446744073709551616, 1.5, -0.25e2, 1E+3, 2e-3, 1e-400, -1e-400]", "1e400", "[-1e400]",
        "01", "1.", ".5", "-", "+1", "1e", "1e+", "0x10", "NaN", "Infinity",
        "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "[1 2]", "tru", "nul", "falsey", "[] []", "",
        "  \n [ ] \t\r\n ", "{}", "[[[]]]", "\"\"", "{\"\":\"\"}", "\"\u0000\"",
    };
    for (const char* text : texts) {
        std::string error;
        DataDocument ours = ParseJson(text, error);
        const bool theirs = nlohmann::ordered_json::accept(text);
        ASSERT_EQ(static_cast<bool>(ours), theirs) << text << ": " << error;
        if (!theirs) {
            // A refused text has no values to compare, but its error must name a line.
            EXPECT_NE(error.find("line "), std::string::npos) << text << ": " << error;
            continue;
        }
        EXPECT_EQ(Mirror(ours.Root()), Shape(nlohmann::ordered_json::parse(text))) << text;
    }
}
