#include "engine/serial/XmlFormat.h"

#include "engine/serial/ProbeRecords.h"
#include "engine/serial/SimpleXmlReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The whole shape of a document as text, to compare two of them.
std::string Shape(const DataValue& value) {
    if (!value) return "invalid";
    std::string out(value.KindName());
    if (value.Kind() == DataKind::Object) {
        out += " " + std::string(value.ClassName()) + " {";
        for (std::size_t i = 0; i < value.MemberCount(); ++i) {
            out += std::string(value.MemberName(i)) + ": " + Shape(value.MemberValue(i)) + "; ";
        }
        return out + "}";
    }
    return out + " [" + std::string(value.AsString()) + "]";
}

// Every text reads as the full parser alone reads it: the same document, or the same refusal.
// The quick path must answer for the writer's own output and plain hand-written records, and
// hand everything else (which it may not read exactly) to the full parser.
TEST(XmlFormatTest, TheQuickPathAgreesWithTheFullParser) {
    Kelv::ProbeData data;
    data.name = std::string("a<b&c>\x01\x1F\t\n\r\"'") + "\xC3\xA9";
    data.labels = {"", "  ", "x"};
    data.counts = {1, -2};
    data.items = {Kelv::ProbeItem(4, "&amp;")};
    const std::string written = ToXml(data);
    struct Case {
        std::string text;
        bool quick;  // the quick path answers
    };
    const std::vector<Case> cases = {
        {written, true},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<!-- a save -->\n<A b='1' c = \"2\">"
         "<x k=\"v\">1</x><y/><z>  </z><w></w>text around<v>&#65;&#x42;&#x1F600;&#233;&quot;&apos;</v></A>"
         "\n<?end?>\n",
         true},
        {"<A/>", true},
        {"<A>only text</A>", true},
        {"<A><x><y>deep</y></x><x>twice</x></A>", true},
        // Texts the full parser reads its own way.
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A><x>caf\xE9</x></A>", false},
        {"<A><x>a<!-- c -->b</x><y><![CDATA[<raw>]]></y><?pi?></A>", false},
        {"<!DOCTYPE A><A><x>1</x></A>", false},
        {"<A><x>&unknown; &#0; &#xD800; &#1114112; &lt</x></A>", false},
        {std::string("<A><x>a\0b</x></A>", 16), false},
        {"<A><x>1</x></A><B/>", false},
        {"stray<A/>", false},
        // Refused by both, with the full parser's words.
        {"<A><x>1</y></A>", false},
        {"<A><x>1</x>", false},
        {"<A x=1/>", false},
        {"", false},
        {"   ", false},
    };
    for (const Case& c : cases) {
        const bool quick = static_cast<bool>(detail::ReadSimpleXml(c.text, 256));
        EXPECT_EQ(quick, c.quick) << c.text;
        std::string error;
        std::string fullError;
        const DataDocument read = ParseXml(c.text, error);
        const DataDocument full = detail::ParseXmlFully(c.text, fullError);
        EXPECT_EQ(Shape(read.Root()), Shape(full.Root())) << c.text;
        EXPECT_EQ(error, fullError) << c.text;
    }

    // Nesting past the cap is the full parser's refusal too.
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<a>";
    for (int i = 0; i < 300; ++i) deep += "</a>";
    EXPECT_FALSE(detail::ReadSimpleXml(deep, 256));
    std::string error;
    EXPECT_FALSE(ParseXml(deep, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
