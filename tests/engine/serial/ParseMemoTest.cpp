// The parse memo: a text read again through an open memo gives what a fresh parse gives.

#include <gtest/gtest.h>

#include <string>

#include "ProbeRecords.h"
#include "engine/serial/JsonFormat.h"
#include "engine/serial/NrbfFormat.h"
#include "engine/serial/ParseMemo.h"
#include "engine/serial/XmlFormat.h"

namespace engine::serial {
namespace {

using Kelv::ProbeOther;
using Kelv::ProbeTiny;

ProbeTiny Tiny(int a, std::string s) {
    ProbeTiny tiny;
    tiny.a = a;
    tiny.s = std::move(s);
    return tiny;
}

// Alternating texts, a text of the same size with other bytes, a text read as another record,
// and a broken text twice: each read must match a read without a memo.
template <class Write, class Read>
void ExpectSameAsFreshReads(Write write, Read read) {
    const std::string one = write(Tiny(1, "ab"));
    const std::string two = write(Tiny(2, "cd"));
    const std::string broken = one.substr(0, one.size() / 2);
    const ParseMemo memo;
    for (const std::string* text : {&one, &two, &two, &one, &broken, &broken, &one}) {
        ProbeTiny viaMemo;
        std::string memoError;
        const bool memoRead = read(*text, viaMemo, memoError);
        ProbeTiny fresh;
        std::string freshError;
        {
            // An inner memo replaces the outer one, so this read parses anew.
            const ParseMemo inner;
            EXPECT_EQ(read(*text, fresh, freshError), memoRead);
        }
        EXPECT_EQ(viaMemo.a, fresh.a);
        EXPECT_EQ(viaMemo.s, fresh.s);
        EXPECT_EQ(memoError, freshError);
    }
}

TEST(ParseMemoTest, ReadsThroughTheMemoMatchFreshReadsInEveryFormat) {
    ExpectSameAsFreshReads([](const ProbeTiny& r) { return ToJson(r); },
                           [](const std::string& t, ProbeTiny& r, std::string& e) { return FromJson(t, r, e); });
    ExpectSameAsFreshReads([](const ProbeTiny& r) { return ToXml(r); },
                           [](const std::string& t, ProbeTiny& r, std::string& e) { return FromXml(t, r, e); });
    ExpectSameAsFreshReads(
        [](const ProbeTiny& r) { return ToBinaryBase64(r); },
        [](const std::string& t, ProbeTiny& r, std::string& e) { return FromBinaryBase64(t, r, e); });
}

TEST(ParseMemoTest, AKeptStreamIsStillReadAsItsOwnClassOnly) {
    const std::string text = ToBinaryBase64(Tiny(3, "x"));
    const ParseMemo memo;
    ProbeTiny tiny;
    std::string error;
    EXPECT_TRUE(FromBinaryBase64(text, tiny, error));
    ProbeOther other;
    EXPECT_FALSE(FromBinaryBase64(text, other, error));
    EXPECT_NE(error.find("not a"), std::string::npos);
    EXPECT_TRUE(FromBinaryBase64(text, tiny, error));
    EXPECT_EQ(tiny.a, 3);
}

}  // namespace
}  // namespace engine::serial
