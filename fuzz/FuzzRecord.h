/*
 * Checks that a save format is stable under rewriting, for whichever handler a fuzz target passes
 * in. Records gives the same bytes first to the save record reader and then to the room data
 * reader; either may refuse them, which ends that check quietly. A broken round trip aborts the
 * process, which the fuzzer records as a failing input.
 */
#pragma once
// One save-record format fed any bytes: reading never crashes, and whatever it reads writes out
// to a text that reads back and writes out the same again.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "save/SaveData.h"
#include "save/SingleLevelData.h"
#include "save/iFileFormatHandler.h"

namespace fuzz {

// Prints at most 2,000 bytes of the text, and stops earlier at a zero byte.
[[noreturn]] inline void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\n%.2000s\n", what, text.c_str());
    std::abort();
}

template <class T>
void RoundTrip(const Kelv::iFileFormatHandler& handler, std::string_view text) {
    std::optional<T> read = handler.DeserializeObject<T>(text);
    if (!read) return;
    const std::string written = handler.SerializeObject(*read);
    std::optional<T> again = handler.DeserializeObject<T>(written);
    if (!again) Fail("a written record does not read back", written);
    // Compares the two written texts, not the input: many spellings can be read as the same
    // record, so the first writing is the reference.
    if (handler.SerializeObject(*again) != written) Fail("a record read back writes out differently", written);
}

inline void RoomsRoundTrip(const Kelv::iFileFormatHandler& handler, std::string_view text) {
    auto rooms = handler.DeserializeAllRoomData(text);
    if (!rooms) return;
    const std::string written = handler.SerializeAllRoomData(*rooms);
    auto again = handler.DeserializeAllRoomData(written);
    if (!again) Fail("written room data does not read back", written);
    if (handler.SerializeAllRoomData(*again) != written) Fail("room data read back writes out differently", written);
}

inline void Records(const Kelv::iFileFormatHandler& handler, std::string_view text) {
    RoundTrip<Kelv::SaveData>(handler, text);
    RoomsRoundTrip(handler, text);
}

}  // namespace fuzz
