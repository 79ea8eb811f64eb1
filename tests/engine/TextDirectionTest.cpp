#include "engine/TextDirection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The runs of a line as "text" pieces in screen order, right-to-left ones marked with "<".
std::string Shown(std::string_view line) {
    std::vector<engine::TextRun> runs;
    engine::VisualRuns(line, runs);
    std::string out;
    for (const engine::TextRun& run : runs) {
        if (!out.empty()) out += "|";
        out += std::string(run.rightToLeft ? "<" : "") + std::string(line.substr(run.begin, run.length));
    }
    return out;
}

TEST(TextDirection, RunsComeInScreenOrder) {
    struct Row {
        const char* line;
        const char* shown;
    };
    const Row rows[] = {
        {"Door", "Door"},
        {"", ""},
        {"שלום עולם", "<שלום עולם"},
        // A Latin word inside Hebrew keeps its order; the sentence turns round.
        {"פתח את Door עכשיו", "< עכשיו|Door|<פתח את "},
        // Hebrew quoted in an English sentence turns round on its own.
        {"Say שלום עולם now", "Say |<שלום עולם| now"},
        // Digits read left to right inside right-to-left text.
        {"קוד 0415 כאן", "< כאן|0415|<קוד "},
        {"باب 12", "12|<باب "},
    };
    for (const Row& row : rows) EXPECT_EQ(Shown(row.line), row.shown) << row.line;
}

TEST(TextDirection, OnlyHebrewAndArabicCountAsRightToLeft) {
    EXPECT_FALSE(engine::HasRightToLeft("Porte, Tür, дверь, 門"));
    EXPECT_TRUE(engine::HasRightToLeft("x باب"));
    EXPECT_TRUE(engine::HasRightToLeft("דלת"));
    EXPECT_FALSE(engine::HasRightToLeft("\xD7"));  // a cut sequence is not a letter
}

}  // namespace
