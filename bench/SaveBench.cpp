// Saving and loading a room of 1,000 remembered objects in each record format: making the room
// data and its file text, and reading the text back into the room. Then the save-file write
// (temporary file, flush, rename) against a plain write of the same bytes.
//
// Each object carries component variables (RememberVariables) and a sprite (RememberVisibility),
// so every constant ID has two strings and every component receives both.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "core/GVar.h"
#include "core/Variables.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/SpriteRenderer.h"
#include "save/FileFormatHandler_Binary.h"
#include "save/FileFormatHandler_Json.h"
#include "save/FileFormatHandler_Xml.h"
#include "save/LevelStorage.h"
#include "save/RememberVariables.h"
#include "save/RememberVisibility.h"
#include "save/SaveFileHandler_SystemFile.h"
#include "save/SaveSystem.h"

namespace {

// Sets the size of the room for every format, so the timings compare like with like. It also fixes
// the constant IDs in use, 1 to 1000.
constexpr int kObjects = 1000;

// Any number other than 0 or 1 gives the XML handler. FormatName sorts the numbers the same way,
// and the two must change together or a result would carry the wrong format's label.
std::shared_ptr<Kelv::iFileFormatHandler> Handler(int format) {
    switch (format) {
        case 0: return std::make_shared<Kelv::FileFormatHandler_Binary>();
        case 1: return std::make_shared<Kelv::FileFormatHandler_Json>();
        default: return std::make_shared<Kelv::FileFormatHandler_Xml>();
    }
}

const char* FormatName(int format) { return format == 0 ? "Binary" : format == 1 ? "Json" : "XML"; }

// Keeps a filled scene alive for as long as a benchmark needs it. The world must exist before the
// objects are created, and the format override is set before anything is saved, so writing and
// reading go through the same handler.
struct Room {
    Room(int format) {
        Kelv::RegisterFrameworkTypes();
        world = std::make_unique<engine::HeadlessWorld>();
        // The override belongs to SaveSystem, not to this room. SaveText and BM_LoadRoom both pick
        // it up through FileFormatHandler(), and the next Room to be built replaces it.
        Kelv::SaveSystem::SetFileFormatHandlerOverride(Handler(format));
        storage = engine::GameObject::Create("Storage")->AddComponent<Kelv::LevelStorage>();
        for (int i = 0; i < kObjects; ++i) {
            engine::GameObject* object = engine::GameObject::Create("Crate " + std::to_string(i));
            object->AddComponent<engine::SpriteRenderer>();
            Kelv::Variables* variables = object->AddComponent<Kelv::Variables>();
            Kelv::GVar& count = variables->vars.Add(Kelv::GVar(0, Kelv::VariableType::Integer));
            // For i = 7 the object is "Crate 7", with the integer 7, the text "crate|7" and
            // constant ID 8 on both remember components.
            count.val = i;
            Kelv::GVar& label = variables->vars.Add(Kelv::GVar(1, Kelv::VariableType::String));
            label.textVal = "crate|" + std::to_string(i);
            // Counting from 1 keeps 0 out of the IDs; action lookups, for one, treat a constant ID
            // of 0 as none.
            object->AddComponent<Kelv::RememberVariables>()->constantID = i + 1;
            object->AddComponent<Kelv::RememberVisibility>()->constantID = i + 1;
        }
    }
    // The level data must be stored first: the serializer sees only allLevelData, so without that
    // step the text would miss the current state of the objects.
    std::string SaveText() {
        storage->StoreCurrentLevelData();
        return Kelv::SaveSystem::FileFormatHandler().SerializeAllRoomData(storage->allLevelData);
    }

    std::unique_ptr<engine::HeadlessWorld> world;
    // Not owned: it points at a component on an object of the scene, so it must not be used once
    // the world is gone.
    Kelv::LevelStorage* storage = nullptr;
};

void BM_SaveRoom(benchmark::State& state) {
    // Built before the loop, so creating the objects is not timed.
    Room room(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = room.SaveText();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(std::string(FormatName(static_cast<int>(state.range(0)))) + ", " + std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_SaveRoom)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_LoadRoom(benchmark::State& state) {
    Room room(static_cast<int>(state.range(0)));
    // Made once outside the loop, so only reading the text and applying it to the scene are timed.
    const std::string text = room.SaveText();
    for (auto _ : state) {
        std::optional<std::vector<Kelv::SingleLevelData>> rooms =
            Kelv::SaveSystem::FileFormatHandler().DeserializeAllRoomData(text);
        // SkipWithError does not leave the loop by itself, hence the break. The empty check also
        // guards the front() call below.
        if (!rooms || rooms->empty()) {
            state.SkipWithError("the room data did not read back");
            break;
        }
        room.storage->SendDataToScene(rooms->front(), false);
    }
    state.SetLabel(FormatName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LoadRoom)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The save-file text of the Binary room, written as a save (atomic) and as a plain file.
struct FileFixture {
    // The Room is a local, so its world is destroyed when the constructor ends. Only the text
    // outlives it, and no scene is alive while files are written.
    FileFixture() {
        Room room(0);
        text = room.SaveText();
        folder = std::filesystem::temp_directory_path() / "kelv-save-bench";
        std::filesystem::create_directories(folder);
        engine::Files::SetDataDir(folder);
    }
    ~FileFixture() {
        // With an error code, remove_all reports a file system failure there instead of throwing,
        // which would end the program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string text;
    std::filesystem::path folder;
};

void BM_SaveFileWrite(benchmark::State& state) {
    FileFixture fixture;
    const std::filesystem::path path = fixture.folder / "bench_1.save";
    for (auto _ : state) {
        if (!engine::Files::WriteTextAtomic(path, fixture.text)) {
            state.SkipWithError("the save could not be written");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.text.size()));
}
BENCHMARK(BM_SaveFileWrite)->Unit(benchmark::kMicrosecond);

void BM_PlainFileWrite(benchmark::State& state) {
    FileFixture fixture;
    const std::filesystem::path path = fixture.folder / "plain_1.save";
    for (auto _ : state) {
        // The stream lives for one iteration, so its buffer is flushed and the file closed within
        // the timed part. Binary mode keeps the bytes unchanged on platforms that translate line
        // ends.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(fixture.text.data(), static_cast<std::streamsize>(fixture.text.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.text.size()));
}
BENCHMARK(BM_PlainFileWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
