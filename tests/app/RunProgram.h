#pragma once
// Runs the kelvarium program in-process, as the command line would, for the program's tests.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace app::test {

inline const std::filesystem::path kSource = KELV_SOURCE_DIR;

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

inline RunResult Kelvarium(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = Program::Run(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace app::test
