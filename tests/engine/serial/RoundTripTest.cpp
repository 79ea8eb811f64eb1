/*
 * Sends sample records and lists of records through the JSON, XML and base64 binary formats and
 * compares what comes back with what went in. Each format is one row of function pairs in a table,
 * so a test can loop over the rows without knowing which format it drives. The first test wants
 * exact equality, down to the bits of the weights. The other two cover where the formats differ:
 * JSON cannot hold non-finite numbers and names no record class, while XML and binary manage both.
 */
#include "engine/serial/JsonFormat.h"
#include "engine/serial/NrbfFormat.h"
#include "engine/serial/XmlFormat.h"

#include "engine/serial/ProbeRecords.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace engine::serial;
using Kelv::ProbeData;
using Kelv::ProbeItem;
using Kelv::ProbeMode;
using Rooms = std::vector<ProbeData>;

struct Format {
    const char* name;
    std::function<bool(const ProbeData&, ProbeData&, std::string&)> record;
    std::function<bool(const Rooms&, Rooms&, std::string&)> rooms;
};

template <class T>
bool ViaJson(const T& in, T& out, std::string& error) {
    return FromJson(ToJson(in), out, error);
}
template <class T>
bool ViaXml(const T& in, T& out, std::string& error) {
    return FromXml(ToXml(in), out, error);
}
template <class T>
bool ViaBinary(const T& in, T& out, std::string& error) {
    return FromBinaryBase64(ToBinaryBase64(in), out, error);
}

const Format kFormats[] = {
    {"Json", ViaJson<ProbeData>, ViaJson<Rooms>},
    {"Xml", ViaXml<ProbeData>, ViaXml<Rooms>},
    {"Binary", ViaBinary<ProbeData>, ViaBinary<Rooms>},
};

ProbeData Full() {
    ProbeData data;
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so negating it would
    // not be an int expression.
    data.objectID = -2147483647 - 1;
    data.savePrevented = true;
    data.frame = std::numeric_limits<std::int64_t>::min();
    data.alpha = 0.1f;
    data.time = 1234567.891011121314;
    // The space after \x01 matters: a hex escape takes all hex digits that follow, so "\x01caf"
    // would be read as one character.
    data.name = "a|b:c \"quoted\" \\ tab\t cr\r\n ctl\x01 caf\xC3\xA9 \xE2\x9C\x93 <xml version> &amp;";
    data.mode = ProbeMode::Blink;
    data.counts = {0, -1, 2147483647};
    data.labels = {"", " ", "two words", "*PIPE*"};
    // Values that a short decimal text easily loses: the sign of zero, the smallest subnormal, the
    // largest float, and 16777217, which a float already rounds to 16777216.
    data.weights = {-0.0f, 1e-45f, std::numeric_limits<float>::max(), 16777217.0f, 3.14159265f};
    data.flags = {true, false, true};
    data.nested = {-1.5e-7f, 5e-324};
    data.items = {ProbeItem(1, "first"), ProbeItem(2, ""), ProbeItem(-3, "third")};
    return data;
}

// Compares floats by representation, since -0.0f == 0.0f holds and plain equality would miss a
// lost sign.
std::vector<std::uint32_t> Bits(const std::vector<float>& values) {
    std::vector<std::uint32_t> bits;
    for (float value : values) bits.push_back(std::bit_cast<std::uint32_t>(value));
    return bits;
}

TEST(RoundTripTest, EveryRecordComesBackEqualThroughEveryFormat) {
    ProbeData defaults;
    ProbeData full = Full();
    ProbeData one;
    one.objectID = 12;
    one.items = {ProbeItem(7, "only")};
    one.counts = {5};
    const ProbeData* records[] = {&defaults, &full, &one};
    for (const Format& format : kFormats) {
        for (const ProbeData* record : records) {
            ProbeData back;
            // Old content in the target shows that a reader replaces fields: the default record
            // must empty both the name and the list, not leave or extend them.
            back.name = "stale";
            back.counts = {9, 9};
            std::string error;
            ASSERT_TRUE(format.record(*record, back, error)) << format.name << ": " << error;
            EXPECT_EQ(back, *record) << format.name;
            EXPECT_EQ(Bits(back.weights), Bits(record->weights)) << format.name;  // -0 and subnormals too
        }
        const Rooms roomLists[] = {{}, {one}, {full, defaults, one}};
        for (const Rooms& rooms : roomLists) {
            // Starts with one room, so reading the empty list must clear it and reading longer
            // lists must not append.
            Rooms back = {defaults};
            std::string error;
            ASSERT_TRUE(format.rooms(rooms, back, error)) << format.name << ": " << error;
            EXPECT_EQ(back, rooms) << format.name;
        }
    }
}

TEST(RoundTripTest, NonFiniteFloatsStayReadable) {
    ProbeData data;
    data.alpha = std::numeric_limits<float>::quiet_NaN();
    data.time = -std::numeric_limits<double>::infinity();
    data.weights = {std::numeric_limits<float>::infinity()};

    // JSON has no such numbers: they are written as 0 so that the rest of the save survives.
    std::string json = ToJson(data);
    ProbeData fromJson;
    std::string error;
    ASSERT_TRUE(FromJson(json, fromJson, error)) << json << ": " << error;
    EXPECT_EQ(fromJson.alpha, 0.0f);
    EXPECT_EQ(fromJson.time, 0.0);
    EXPECT_EQ(fromJson.weights, std::vector<float>{0.0f});

    for (const Format& format : kFormats) {
        if (std::string_view(format.name) == "Json") continue;
        ProbeData back;
        ASSERT_TRUE(format.record(data, back, error)) << format.name << ": " << error;
        // NaN is unequal to itself, so this field needs isnan() and the whole record cannot be
        // compared with EXPECT_EQ.
        EXPECT_TRUE(std::isnan(back.alpha)) << format.name;
        EXPECT_EQ(back.time, data.time) << format.name;
        EXPECT_EQ(back.weights, data.weights) << format.name;
    }
}

TEST(RoundTripTest, EveryReaderRefusesAnotherRecordClass) {
    Kelv::ProbeOther other;
    other.objectID = 3;
    other.isOn = true;
    std::string error;
    ProbeData data;
    data.objectID = 99;
    EXPECT_FALSE(FromBinaryBase64(ToBinaryBase64(other), data, error));
    EXPECT_NE(error.find("Kelv.ProbeOther"), std::string::npos) << error;
    EXPECT_FALSE(FromXml(ToXml(other), data, error));
    // Still 99 after both refusals: a failed read leaves the caller's record as it was.
    EXPECT_EQ(data.objectID, 99);
    // JSON names no class: any record reads as any other, sharing the base fields. Rejecting
    // foreign records there is the caller's key-word check.
    EXPECT_TRUE(FromJson(ToJson(other), data, error));
    EXPECT_EQ(data.objectID, 3);
}

}  // namespace
