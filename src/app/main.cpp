/*
 * Passes the arguments after the program name to Program::Run.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return app::Program::Run(args, std::cout, std::cerr);
}
