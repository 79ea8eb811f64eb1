// The save records through the three file-format handlers and the serializer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Base64.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "options/OptionsData.h"
#include "save/ContainerData.h"
#include "save/FileFormatHandler_Binary.h"
#include "save/FileFormatHandler_Json.h"
#include "save/FileFormatHandler_Xml.h"
#include "save/MoveableData.h"
#include "save/NavMesh2DData.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "save/Serializer.h"
#include "save/SingleLevelData.h"
#include "save/TimelineData.h"
#include "save/TransformData.h"
#include "save/VariablesData.h"
#include "save/VideoPlayerData.h"
#include "save/VisibilityData.h"

namespace Kelv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One filled record of every kind.
ContainerData SampleContainer() {
    ContainerData r;
    r.objectID = 4;
    // The pipes inside these lists are plain text to the format handlers and must come back
    // untouched.
    r._linkedIDs = "3|5";
    r._counts = "1|2";
    r._IDs = "0|1";
    return r;
}
MoveableData SampleMoveable() {
    MoveableData r;
    r.objectID = 5;
    r.isOn = true;
    // 0.1f has no exact binary form and the records are compared with ==, so a text format has to
    // write enough digits to give back the very same float.
    r.trackValue = 0.1f;
    r.revolutions = -2;
    r.LocX = 1.5f;
    // Small enough to be written with an exponent, which the reader then has to accept.
    r.LocY = -3e-7f;
    r.RotW = 1;
    r.ScaleZ = 2;
    r.inWorldSpace = true;
    return r;
}
NavMesh2DData NavMesh() {
    NavMesh2DData r;
    r.objectID = 6;
    // This field has the same name as one in ContainerData, which makes the two kinds hard to tell
    // apart in JSON.
    r._linkedIDs = "10|11";
    return r;
}
TimelineData SampleTimeline() {
    TimelineData r;
    r.objectID = 7;
    r.savePrevented = true;
    r.isPlaying = true;
    r.currentTime = 12.125;
    r.trackObjectData = "0,17";
    r.timelineAssetID = "TimelineAssetIntro";
    return r;
}
VariablesData SampleVariables() {
    VariablesData r;
    r.objectID = 12;
    r.variablesData = "3:1|4:0";
    return r;
}
VideoPlayerData SampleVideo() {
    VideoPlayerData r;
    r.objectID = 8;
    r.isPlaying = false;
    // Beyond the range of a 32-bit integer, signed or unsigned, so narrowing the frame anywhere on
    // the way would change it.
    r.currentFrame = 5000000000LL;
    r.currentTime = 12.5;
    r.clipAssetID = "VideoClipIntro";
    return r;
}
VisibilityData SampleVisibility() {
    VisibilityData r;
    r.objectID = 9;
    r.isOn = true;
    r.fadeAlpha = 0.3f;
    r.tintMapID = 2;
    r.colourR = 0.1f;
    r.colourA = 1;
    return r;
}
TransformData SampleTransform() {
    TransformData r;
    r.objectID = 10;
    r.LocX = 2;
    r.bringBack = true;
    r.linkedTemplateID = 33;
    // An enum among the numbers, flags and texts, so the handlers have to carry that kind of field
    // as well.
    r.heldHand = Hand::Right;
    return r;
}
SingleLevelData SampleRoom() {
    SingleLevelData r;
    r.sceneNumber = 1;
    // The first text holds quotes and braces that JSON has to escape. The second holds "|ROOM",
    // the start of the room delimiter, so a splitter that matched less than the whole delimiter
    // would cut the room in two.
    r.allScriptData = {{12, "{\"objectID\":12}"}, {13, "text with || and |ROOM"}};
    // A list of records inside a record, so reading and writing have to nest.
    r.allTransformData = {SampleTransform()};
    r.playerStart = 3;
    r.activeLists = "a|b";
    r.localVariablesData = "0:1";
    return r;
}
SaveData SampleSave() {
    SaveData r;
    r.mainData.currentPlayerID = -1;
    r.mainData.timeScale = 0.5f;
    r.mainData.runtimeVariablesData = "0:1|2:x";
    r.mainData.activeAssetLists = "one||two";
    r.mainData.playerIsOff = true;
    PlayerData player;
    player.playerID = -1;
    player.currentScene = 1;
    player.currentSceneName = "Hall";
    player.openSubScenes = "Loading:2";
    // The second player is left at its defaults, which checks that an untouched element still
    // takes its place in the list.
    r.playerData = {player, PlayerData()};
    return r;
}

// Writes a record, reads it back and compares the two with ==. A failed ASSERT leaves just this
// helper, not the calling test, so the remaining record kinds are still tried; the handler's name
// and the text in the message tell which one failed.
template <class T>
void ExpectRoundTrip(const iFileFormatHandler& handler, const T& record) {
    const std::string text = handler.SerializeObject(record);
    ASSERT_FALSE(text.empty());
    const std::optional<T> back = handler.DeserializeObject<T>(text);
    // Must stop here on failure, since the next line dereferences the optional.
    ASSERT_TRUE(back.has_value()) << handler.GetSaveMethod() << ": " << text;
    EXPECT_EQ(*back, record) << handler.GetSaveMethod() << ": " << text;
}

// Holds one handler of each format and a list for looping over them. The list has plain pointers
// to the members beside it, so it owns nothing and is valid as long as the fixture is.
class RecordFormatsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    const FileFormatHandler_Binary binary{};
    const FileFormatHandler_Json json{};
    const FileFormatHandler_Xml xml{};
    std::vector<const iFileFormatHandler*> handlers{&binary, &json, &xml};
};

TEST_F(RecordFormatsTest, EveryRecordKindRoundTripsThroughEveryHandler) {
    for (const iFileFormatHandler* handler : handlers) {
        ExpectRoundTrip(*handler, SampleContainer());
        ExpectRoundTrip(*handler, SampleMoveable());
        ExpectRoundTrip(*handler, NavMesh());
        ExpectRoundTrip(*handler, SampleTimeline());
        ExpectRoundTrip(*handler, SampleVariables());
        ExpectRoundTrip(*handler, SampleVideo());
        ExpectRoundTrip(*handler, SampleVisibility());
        ExpectRoundTrip(*handler, SampleTransform());
        ExpectRoundTrip(*handler, SampleRoom());
        ExpectRoundTrip(*handler, SampleSave());

        // A filled room followed by a default one, so both the values and the boundary between
        // rooms are checked.
        const std::vector<SingleLevelData> rooms{SampleRoom(), SingleLevelData()};
        const std::optional<std::vector<SingleLevelData>> back =
            handler->DeserializeAllRoomData(handler->SerializeAllRoomData(rooms));
        ASSERT_TRUE(back.has_value()) << handler->GetSaveMethod();
        EXPECT_EQ(*back, rooms) << handler->GetSaveMethod();
        // No rooms must come back as an empty list, not as nullopt, which stands for text that
        // could not be read.
        EXPECT_EQ(handler->DeserializeAllRoomData(handler->SerializeAllRoomData({})),
                  std::optional<std::vector<SingleLevelData>>(std::vector<SingleLevelData>{}))
            << handler->GetSaveMethod();
    }
}

// Compares the exact text, so a renamed or reordered field fails here even while the round trips
// still pass. The base fields objectID and savePrevented come ahead of the record's own.
TEST_F(RecordFormatsTest, JsonIsOneLineInDeclarationOrderBasesFirst) {
    EXPECT_EQ(json.SerializeObject(SampleVariables()), R"({"objectID":12,"savePrevented":false,"variablesData":"3:1|4:0"})");
    // Floats take a short form that still reads back to the same value: 0.1f is written as 0.1,
    // without the extra digits of its binary value, and -3e-7f as -3e-07.
    EXPECT_EQ(json.SerializeObject(SampleMoveable()),
              R"({"objectID":5,"savePrevented":false,"isOn":true,"trackValue":0.1,"revolutions":-2,"LocX":1.5,)"
              R"("LocY":-3e-07,"LocZ":0,"doEulerRotation":false,"RotW":1,"RotX":0,"RotY":0,"RotZ":0,"ScaleX":0,)"
              R"("ScaleY":0,"ScaleZ":2,"inWorldSpace":true})");
    // Non-finite floats would make the whole save unreadable: they are written as 0.
    VisibilityData broken = SampleVisibility();
    // NaN does not equal itself, so a comparison of records could not pass here. The test looks at
    // the text instead and then checks that it still parses.
    broken.fadeAlpha = std::numeric_limits<float>::quiet_NaN();
    broken.fadeTime = std::numeric_limits<float>::infinity();
    const std::string text = json.SerializeObject(broken);
    // The comma in the search text closes the number, so a value such as 0.3 cannot match.
    EXPECT_NE(text.find(R"("fadeTime":0,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("fadeAlpha":0,)"), std::string::npos) << text;
    EXPECT_TRUE(json.DeserializeObject<VisibilityData>(text).has_value());
}

TEST_F(RecordFormatsTest, JsonRoomsAreJoinedByTheDelimiter) {
    const std::string text = json.SerializeAllRoomData({SingleLevelData(), SingleLevelData()});
    const std::string one = json.SerializeObject(SingleLevelData());
    // The delimiter stands between rooms, with none before the first or after the last.
    EXPECT_EQ(text, one + "|ROOMDELIMITER|" + one);
    // One unreadable room fails the whole list; the good room in front of it is not returned on
    // its own.
    EXPECT_EQ(json.DeserializeAllRoomData(one + "|ROOMDELIMITER|{broken"), std::nullopt);
}

// Builds the expected stream by hand and compares it byte for byte. Two handlers that agree with
// each other could pass a round trip with a wrong layout; this test would still fail.
TEST_F(RecordFormatsTest, BinaryStreamOfARecordIsLaidOutAsPublished) {
    // SerializationHeaderRecord, BinaryLibrary 2, ClassWithMembersAndTypes of Kelv.VariablesData
    // (members objectID Int32, savePrevented Boolean, variablesData String), the values with the
    // text as a BinaryObjectString (id 3), MessageEnd.
    Bytes expected = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const std::string library = "Kelvarium, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // The length is written as a single byte, which this format allows for strings shorter than
    // 128 bytes. The library name has 64 characters; a longer one would need a prefix of more than
    // one byte.
    expected.insert(expected.end(), {0x0C, 0x02, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(library.size())});
    expected.insert(expected.end(), library.begin(), library.end());
    const std::string className = "Kelv.VariablesData";
    expected.insert(expected.end(), {0x05, 0x01, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(className.size())});
    expected.insert(expected.end(), className.begin(), className.end());
    expected.insert(expected.end(), {0x03, 0x00, 0x00, 0x00});
    // The names go in the order in which the values follow later, base fields first. Swapping two
    // of them would pair names with the wrong values.
    for (std::string name : {"objectID", "savePrevented", "variablesData"}) {
        expected.push_back(static_cast<std::uint8_t>(name.size()));
        expected.insert(expected.end(), name.begin(), name.end());
    }
    expected.insert(expected.end(), {0x00, 0x00, 0x01, 0x08, 0x01, 0x02, 0x00, 0x00, 0x00});
    expected.insert(expected.end(), {0x0C, 0x00, 0x00, 0x00, 0x00});
    expected.insert(expected.end(), {0x06, 0x03, 0x00, 0x00, 0x00, 0x07, '3', ':', '1', '|', '4', ':', '0', 0x0B});

    const std::string text = binary.SerializeObject(SampleVariables());
    // The handler returns text, so the stream is wrapped in Base64. Encoding the expected bytes,
    // rather than decoding the result, checks that wrapping too.
    EXPECT_EQ(text, engine::Base64::Encode(std::span<const std::uint8_t>(expected)));
}

TEST_F(RecordFormatsTest, NeighboursStringsAreRefusedByClassOrByKeyWord) {
    // Binary names the class, XML its root element: another record is always refused.
    EXPECT_FALSE(binary.LoadScriptData<MoveableData>(binary.SerializeObject(SampleVisibility())).has_value());
    EXPECT_FALSE(xml.LoadScriptData<MoveableData>(xml.SerializeObject(SampleVisibility())).has_value());
    // Plain DeserializeObject refuses the wrong class as well; the check is not limited to
    // LoadScriptData.
    EXPECT_FALSE(binary.DeserializeObject<ContainerData>(binary.SerializeObject(NavMesh())).has_value());
    // JSON only by key word, a substring test: neighbours that share one pass.
    EXPECT_FALSE(json.LoadScriptData<MoveableData>(json.SerializeObject(SampleVisibility())).has_value());
    // The word looked for in a ContainerData text also occurs in the NavMesh2DData text, so a
    // record comes back. With JSON a value here does not prove that the text was of the requested
    // kind, and the caller has to pair text and type correctly.
    EXPECT_TRUE(json.LoadScriptData<ContainerData>(json.SerializeObject(NavMesh())).has_value());
    EXPECT_TRUE(json.LoadScriptData<VariablesData>(json.SerializeObject(SampleVisibility())).has_value());
}

// Reading bad text reports failure through an empty optional rather than a half-filled record.
TEST_F(RecordFormatsTest, UnreadableTextGivesNone) {
    for (const iFileFormatHandler* handler : handlers) {
        const std::string good = handler->SerializeObject(SampleVariables());
        // The half text starts out correctly and breaks off later, so a reader that returned the
        // fields found so far would fail here.
        for (const std::string& bad : {std::string(), std::string("@@@"), good.substr(0, good.size() / 2)}) {
            EXPECT_FALSE(handler->DeserializeObject<VariablesData>(bad).has_value()) << handler->GetSaveMethod() << bad;
        }
    }
    EXPECT_EQ(binary.DeserializeAllRoomData(""), std::nullopt);
    // "AAAA" is valid Base64 for three zero bytes, so decoding succeeds and it is the stream
    // inside that has to be refused.
    EXPECT_EQ(binary.DeserializeAllRoomData("AAAA"), std::nullopt);
}

// Runs the static Serializer, which takes its format from SaveSystem, with the handlers of the
// base fixture at hand for building the expected text. SetUp chooses JSON again before each test,
// which matters because one test removes the override.
class SerializerTest : public RecordFormatsTest {
protected:
    void SetUp() override { SaveSystem::SetFileFormatHandlerOverride(std::make_shared<FileFormatHandler_Json>()); }
};

TEST_F(SerializerTest, MethodWordsFrontSaveFilesButNotScriptData) {
    // Script data is the bare text of the handler. The method word is added by SerializeObject
    // when its flag is true, and the loaders below accept text that carries it.
    EXPECT_EQ(Serializer::SaveScriptData(SampleVariables()), json.SerializeObject(SampleVariables()));
    EXPECT_EQ(Serializer::SerializeObject(SampleVariables(), true), "Json" + json.SerializeObject(SampleVariables()));
    EXPECT_EQ(Serializer::LoadScriptData<VariablesData>("Json" + json.SerializeObject(SampleVariables())), SampleVariables());
    EXPECT_EQ(Serializer::DeserializeObject<VariablesData>("Json" + json.SerializeObject(SampleVariables())), SampleVariables());
    EXPECT_EQ(Serializer::DeserializeObject<VariablesData>(""), std::nullopt);

    SaveSystem::SetFileFormatHandlerOverride(nullptr);  // back to the settings: Binary
    EXPECT_EQ(SaveSystem::FileFormatHandler().GetSaveMethod(), "Binary");
    // The word is added by hand in front of the Base64 text. It is not part of that text and has
    // to come off before decoding.
    EXPECT_EQ(Serializer::DeserializeObject<VariablesData>("Binary" + binary.SerializeObject(SampleVariables())),
              SampleVariables());
}

TEST_F(SerializerTest, OnlyTextThatStartsAsXmlIsReadAsXml) {
    // A JSON record whose text holds the words of an XML declaration stays JSON.
    VariablesData tricky = SampleVariables();
    // JSON escapes the quotes, but "<?xml version=" stays readable inside the text, so searching
    // for it anywhere would send this record to the XML reader.
    tricky.variablesData = "<?xml version=\"1.0\"?>";
    EXPECT_EQ(Serializer::DeserializeObject<VariablesData>("Json" + json.SerializeObject(tricky)), tricky);

    const std::string document = xml.SerializeObject(SampleVariables());
    // JSON is the active format here, yet the document is read as XML: the start of the text
    // decides.
    EXPECT_EQ(Serializer::DeserializeObject<VariablesData>(document), SampleVariables());
    // A UTF-8 byte order mark and blanks may stand before the document. The space also ends the
    // \xBF escape, which would otherwise take in any hex digits that followed it.
    EXPECT_EQ(Serializer::DeserializeObject<VariablesData>("\xEF\xBB\xBF  " + document), SampleVariables());
    EXPECT_EQ(Serializer::DeserializeObject<VariablesData>("XML" + document), SampleVariables());

    // Empties the log so that an earlier warning cannot satisfy the search below.
    engine::Log::Clear();
    EXPECT_EQ(Serializer::DeserializeObject<VariablesData>("<VariablesData><objectID>"), std::nullopt);
    bool warned = false;
    // The search ends at "Exception: ", because what follows is the parser's own message and not
    // fixed by this test.
    for (const engine::LogLine& line : engine::Log::Lines()) {
        warned =
            warned || line.text.find("Could not XML deserialize datastring '<VariablesData><objectID>'; Exception: ") !=
                          std::string::npos;
    }
    EXPECT_TRUE(warned);
}

TEST_F(SerializerTest, OptionsOfAnotherFormatGiveDefaults) {
    OptionsData options;
    options.linkedVariables = "1:1";
    options.ID = 3;
    const std::string text = json.SerializeObject(options);
    // Here the method word matches the active JSON format, so the stored options are used; the
    // next line shows that text without a word is read in the active format too.
    EXPECT_EQ(Serializer::DeserializeOptionsData("Json" + text)->ID, 3);
    EXPECT_EQ(Serializer::DeserializeOptionsData(text)->linkedVariables, "1:1");
    // A foreign format gives an engaged optional holding default options, not nullopt; the -> here
    // relies on that. ID is therefore 0 and not the 3 that was saved.
    EXPECT_EQ(Serializer::DeserializeOptionsData("Binary" + binary.SerializeObject(options))->ID, 0);
    // XML text is not picked out by its start here, unlike in DeserializeObject: with JSON active,
    // even a complete XML document ends in defaults.
    EXPECT_EQ(Serializer::DeserializeOptionsData("XML" + xml.SerializeObject(options))->linkedVariables, "");
}

}  // namespace
}  // namespace Kelv
