#pragma once
// Internal to the loader: turns a problem's JSON path (indexes only, as the readers build it)
// into what a person finds in a long file: the names of the objects on the way
// ("$.objects[2](Canvas).children[1](Keypad)": an element's "name", else its "type" or
// "template") and the line and column of the value in the file's text. A path the file does
// not have (a problem about something missing) keeps what could be followed.

#include "engine/loader/GameSource.h"
#include "engine/loader/Problem.h"

namespace engine::loader {

class SourceLocator {
public:
    static void Locate(const SourceFile& file, Problem& problem);
    // Every problem whose file is one of `source`'s.
    static void LocateAll(const GameSource& source, std::vector<Problem>& problems);
};

}  // namespace engine::loader
