#include "engine/serial/XmlFormat.h"

#include "engine/serial/ProbeRecords.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::serial;

const char* const kShelfXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<ProbeShelf>\n"
    "  <cell>\n"
    "    <v>9</v>\n"
    "  </cell>\n"
    "  <counts>\n"
    "    <int>7</int>\n"
    "    <int>-1</int>\n"
    "  </counts>\n"
    "  <cells>\n"
    "    <ProbeCell>\n"
    "      <v>1</v>\n"
    "    </ProbeCell>\n"
    "  </cells>\n"
    "</ProbeShelf>\n";

TEST(XmlFormatTest, TheLayoutNamesTheRecordItsFieldsAndItemTypes) {
    Kelv::ProbeShelf shelf{{9}, {7, -1}, {{1}}};
    EXPECT_EQ(ToXml(shelf), kShelfXml);

    // Written by hand elsewhere: no declaration, a byte-order mark, other spacing.
    Kelv::ProbeShelf back;
    std::string error;
    ASSERT_TRUE(
        FromXml("\xEF\xBB\xBF<ProbeShelf><cells><ProbeCell><v>3</v></ProbeCell><ProbeCell/></cells>"
                "<counts/><cell><v> 4 </v></cell></ProbeShelf>",
                back, error))
        << error;
    EXPECT_EQ(back, (Kelv::ProbeShelf{{4}, {}, {{3}, {0}}}));
}

// Markup and control characters become references, empty texts keep both tags, a record or a
// list without children closes in its start tag, and the reader gives back every character.
TEST(XmlFormatTest, TextsAreEscapedAndChildlessElementsClose) {
    Kelv::ProbeData data;
    data.name = std::string("a<b&c>\x01\x1F\t\n\r\"'") + "\xC3\xA9";
    data.labels = {""};
    const std::string xml = ToXml(data);
    EXPECT_NE(xml.find("  <name>a&lt;b&amp;c&gt;&#01;&#31;\t\n\r\"'\xC3\xA9</name>\n"), std::string::npos) << xml;
    EXPECT_NE(xml.find("  <labels>\n    <string></string>\n  </labels>\n"), std::string::npos) << xml;
    EXPECT_NE(xml.find("  <counts />\n"), std::string::npos) << xml;
    EXPECT_NE(xml.find("  <items />\n</ProbeData>\n"), std::string::npos) << xml;

    Kelv::ProbeData back;
    std::string error;
    ASSERT_TRUE(FromXml(xml, back, error)) << error;
    EXPECT_EQ(back, data);
}

TEST(XmlFormatTest, OnlyTextStartingWithATagIsTakenForXml) {
    const std::pair<const char*, bool> cases[] = {
        {"<?xml version=\"1.0\"?><A/>", true},
        {"\xEF\xBB\xBF  \r\n\t<A/>", true},
        {R"({"objectID":1,"name":"<?xml version=\"1.0\"?>"})", false},
        {"Json{\"val\":\"xml version\"}", false},
        {"", false},
        {"   ", false},
    };
    for (const auto& [text, xml] : cases) EXPECT_EQ(LooksLikeXml(text), xml) << text;
}

TEST(XmlFormatTest, GarbledOrTruncatedTextIsRefusedAndTheRecordKept) {
    const std::string good = kShelfXml;
    std::vector<std::string> bad;
    for (std::size_t length = 0; length < good.rfind('>'); ++length) bad.push_back(good.substr(0, length));
    const char* garbled[] = {
        "<ProbeCell><v>1</v></ProbeCell>",  // another record
        "<ProbeShelf><cell><v>x</v></cell></ProbeShelf>",
        "<ProbeShelf><cell><v>99999999999</v></cell></ProbeShelf>",
        "<ProbeShelf><counts>5</counts></ProbeShelf>",
        "<ProbeShelf><cell>5</cell></ProbeShelf>",
        "<ProbeShelf><cells><ProbeCell>1</ProbeCell></cells></ProbeShelf>",
        "<ProbeShelf><cell></ProbeShelf>",
        "{\"cell\":{\"v\":1}}",
    };
    bad.insert(bad.end(), std::begin(garbled), std::end(garbled));
    for (const std::string& text : bad) {
        Kelv::ProbeShelf shelf{{5}, {}, {}};
        std::string error;
        EXPECT_FALSE(FromXml(text, shelf, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(shelf.cell.v, 5) << text;
    }
    std::string error;
    Kelv::ProbeShelf shelf;
    EXPECT_FALSE(FromXml("<ProbeShelf>\n<cell>\n<v>1</x>", shelf, error));
    EXPECT_NE(error.find("line 3, column"), std::string::npos) << error;
}

}  // namespace
