#pragma once
// Soak: plays a game headless, run after run, with seeded random player input — taps (at random
// points and aimed at whatever can be tapped now), drags, holds, Back presses and idle frames —
// with saves and loads through the save system mixed in, and checks every run for the faults
// a player would meet:
//
//   - an error in the game's log;
//   - a stuck game: the game state stays away from Normal for longer than kStuckSeconds of
//     real time while no menu is open (menus may hold the game as long as they like);
//   - a save that failed, or a save the run made that does not load or does not bring the game
//     back as it was saved (the room and every global variable a save holds); every slot saved
//     is loaded again at the end of the run, and each load must finish within kLoadSeconds.
//
// A crash or a sanitizer report ends the process: the line of the run, its seed included, is
// printed and flushed before the run starts, so the seed is known even then.
//
// Decided:
// - Run i (from 0) plays with seed + i, both as the soak's own random source and as the game's
//   (engine::Random), so `--seed <printed seed> --runs 1` plays a failing run again exactly.
// - A run with seed s starts in the build list's scene s mod (number of scenes), opened through
//   the scene changer, so every room is soaked whether or not random play finds its door.
// - Every run starts a fresh world with its own temporary data folder: runs never see each
//   other's saves or settings.
// - Saves and loads happen only while the state is Normal (or a menu is open): a player reaches
//   them through menus, which a cutscene keeps closed; so a load never hides a stuck state.
// - Save slots are 1 to kSaveSlots; the autosave (0) belongs to the game.
// - "taps" counts every input step of a run, whatever its kind.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class HeadlessWorld;
class Random;
}  // namespace engine

namespace app {

struct SoakOptions {
    std::filesystem::path gameDir;
    std::filesystem::path baseDir;  // empty: as for every headless world
    int runs = 10;
    int taps = 1000;
    std::uint64_t seed = 1;
};

// What one run found: empty `fault` when the run was clean.
struct SoakResult {
    std::uint64_t seed = 0;
    std::string fault;
    int steps = 0;
    std::int64_t frames = 0;
    int saves = 0;
    int loads = 0;
    // The last input steps before the fault, oldest first.
    std::vector<std::string> lastSteps;
};

class Soak {
public:
    static constexpr double kStuckSeconds = 20.0;
    static constexpr double kLoadSeconds = 10.0;
    static constexpr int kSaveSlots = 5;
    static constexpr std::size_t kTraceLength = 12;

    explicit Soak(SoakOptions options) : options(std::move(options)) {}

    // Every run, one line each on `out`; details of a failing run on `err`. 0 when every run
    // was clean, 1 otherwise.
    int RunAll(std::ostream& out, std::ostream& err) const;
    // One run with this seed.
    SoakResult RunOne(std::uint64_t seed) const;

    // Whether a menu is open now, which lets the game state rest away from Normal.
    static bool IsMenuOpen();

private:
    SoakOptions options;
};

}  // namespace app
