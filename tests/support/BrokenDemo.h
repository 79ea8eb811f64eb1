#pragma once
// A copy of the demo game and its base folder in a temporary folder, with changes made to its
// files, checked as `kelvarium check` checks a game.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Program.h"
#include "engine/loader/GameFolder.h"

namespace Kelv::test {

class BrokenDemo {
public:
    BrokenDemo() {
        const std::filesystem::path source = KELV_SOURCE_DIR;
        std::string pattern = (std::filesystem::temp_directory_path() / "kelv-broken-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) dir = pattern;
        std::filesystem::copy(source / "games/demo", dir / "demo", std::filesystem::copy_options::recursive);
        std::filesystem::copy(source / "games/base", dir / "base", std::filesystem::copy_options::recursive);
    }
    ~BrokenDemo() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    BrokenDemo(const BrokenDemo&) = delete;
    BrokenDemo& operator=(const BrokenDemo&) = delete;

    // Replaces the first `from` in the demo's file by `to`; false when it is not there.
    bool Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = Read(file);
        const std::size_t at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        Write(file, text);
        return true;
    }
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir / "demo" / file) << text; }
    std::string Read(const std::string& file) const {
        std::stringstream text;
        text << std::ifstream(dir / "demo" / file).rdbuf();
        return text.str();
    }
    // Every problem, one a line.
    std::string Problems() const {
        app::RegisterProgramTypes();
        engine::loader::GameFolder game(dir / "demo");
        std::string out;
        for (const engine::loader::Problem& p : game.Check()) out += p.ToString() + "\n";
        return out;
    }

    std::filesystem::path dir;
};

// One mistake made in the demo and what its report must say: `to` replaces the first `from` in
// `file` (an empty `from` writes `to` as the whole file).
struct DemoMistake {
    const char* file;
    const char* from;
    const char* to;
    const char* expected;
};

// Makes each mistake alone in a fresh copy of the demo and expects it reported, naming its file.
inline void ExpectEachReported(std::span<const DemoMistake> mistakes) {
    for (const DemoMistake& m : mistakes) {
        SCOPED_TRACE(m.expected);
        BrokenDemo demo;
        if (*m.from) {
            ASSERT_TRUE(demo.Replace(m.file, m.from, m.to));
        } else {
            demo.Write(m.file, m.to);
        }
        const std::string problems = demo.Problems();
        EXPECT_NE(problems.find(m.expected), std::string::npos) << problems;
        EXPECT_NE(problems.find(m.file), std::string::npos) << problems;
    }
}

}  // namespace Kelv::test
