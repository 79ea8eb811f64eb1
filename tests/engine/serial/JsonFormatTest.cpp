#include "engine/serial/JsonFormat.h"

#include "engine/serial/ProbeRecords.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace engine::serial;
using Kelv::ProbeData;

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
    Kelv::ProbeCell cell{4};
    EXPECT_EQ(ToJson(std::vector<Kelv::ProbeCell>{cell, cell}), R"([{"v":4},{"v":4}])");
    EXPECT_EQ(ToJson(std::vector<Kelv::ProbeCell>{}), "[]");
}

TEST(JsonFormatTest, NumbersAndTextsAreWrittenSoTheyReadBack) {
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
    for (std::size_t length = 0; length < good.size(); ++length) bad.push_back(good.substr(0, length));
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
        data.objectID = 77;
        std::string error;
        EXPECT_FALSE(FromJson(text, data, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(data.objectID, 77) << text;
    }
}

}  // namespace
