#include "app/SaveReplayCommands.h"

#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/ViriZeredoz.h"
#include "engine/Files.h"
#include "engine/backend/headless/ReplayScript.h"
#include "save/FileFormatHandler_Binary.h"
#include "save/FileFormatHandler_Json.h"
#include "save/FileFormatHandler_Xml.h"
#include "save/SaveFileHandler_SystemFile.h"
#include "save/SaveSystem.h"

namespace app {

using namespace Kelv;

namespace {

using engine::ReplayArg;
using engine::ReplayCall;
using engine::ReplayCommand;
using engine::ReplayContext;
using engine::ReplayOutcome;

std::string CheckSlot(const ReplayCall& call) {
    const std::int64_t slot = call.args[0].integer;
    if (slot < 0 || slot > 49) return "save slots are 0 to 49";
    return {};
}

}  // namespace

void RegisterSaveReplayCommands() {
    engine::RegisterReplayCommand(ReplayCommand{
        "save", {{ReplayArg::Int}}, "save SLOT", CheckSlot, [](ReplayContext&, const ReplayCall& call) {
            SaveSystem* saves = ViriZeredoz::saveSystem();
            if (!saves) return ReplayOutcome::Failed("no SaveSystem");
            const int slot = static_cast<int>(call.args[0].integer);
            bool failed = false;
            bool finished = false;
            const SubscriptionId onFail = EventManager::OnFailSaving.Add([&failed](int) { failed = true; });
            const SubscriptionId onFinish =
                EventManager::OnFinishSaving.Add([&finished](const SaveFile*) { finished = true; });
            saves->SaveGame(slot);
            EventManager::OnFailSaving.Remove(onFail);
            EventManager::OnFinishSaving.Remove(onFinish);
            if (failed) return ReplayOutcome::Failed("the save failed");
            if (!finished) return ReplayOutcome::Failed("the save did not finish (a load is under way)");
            return ReplayOutcome::Ok();
        }});

    engine::RegisterReplayCommand(ReplayCommand{
        "save labelled", {{ReplayArg::Int, ReplayArg::Text}}, "save labelled SLOT LABEL", CheckSlot,
        [](ReplayContext&, const ReplayCall& call) {
            SaveSystem* saves = ViriZeredoz::saveSystem();
            if (!saves) return ReplayOutcome::Failed("no SaveSystem");
            bool finished = false;
            const SubscriptionId onFinish =
                EventManager::OnFinishSaving.Add([&finished](const SaveFile*) { finished = true; });
            saves->SaveGame(static_cast<int>(call.args[0].integer), true, call.args[1].text);
            EventManager::OnFinishSaving.Remove(onFinish);
            return finished ? ReplayOutcome::Ok() : ReplayOutcome::Failed("the save failed");
        }});

    engine::RegisterReplayCommand(ReplayCommand{
        "continue", {{}}, "continue", nullptr, [](ReplayContext&, const ReplayCall&) {
            SaveSystem* saves = ViriZeredoz::saveSystem();
            if (!saves) return ReplayOutcome::Failed("no SaveSystem");
            saves->ContinueGame();
            return ReplayOutcome::Ok();
        }});

    engine::RegisterReplayCommand(ReplayCommand{
        "expect save", {{ReplayArg::Int, ReplayArg::Bool}}, "expect save SLOT true|false", CheckSlot,
        [](ReplayContext&, const ReplayCall& call) {
            SaveSystem* saves = ViriZeredoz::saveSystem();
            if (!saves) return ReplayOutcome::Failed("no SaveSystem");
            const bool exists = saves->DoesSaveExist(static_cast<int>(call.args[0].integer));
            if (exists == call.args[1].boolean) return ReplayOutcome::Ok();
            return ReplayOutcome::Failed(exists ? "the save exists" : "no such save");
        }});

    engine::RegisterReplayCommand(ReplayCommand{
        "expect save label", {{ReplayArg::Int, ReplayArg::AnyText}}, "expect save label SLOT TEXT", CheckSlot,
        [](ReplayContext&, const ReplayCall& call) {
            SaveSystem* saves = ViriZeredoz::saveSystem();
            if (!saves) return ReplayOutcome::Failed("no SaveSystem");
            saves->GatherSaveFiles();
            const SaveFile* file = saves->GetSaveFile(static_cast<int>(call.args[0].integer));
            if (!file) return ReplayOutcome::Failed("no such save");
            if (file->label == call.args[1].text) return ReplayOutcome::Ok();
            return ReplayOutcome::Failed("'" + file->label + "'");
        }});

    engine::RegisterReplayCommand(
        ReplayCommand{"load", {{ReplayArg::Int}}, "load SLOT", CheckSlot, [](ReplayContext&, const ReplayCall& call) {
                          SaveSystem* saves = ViriZeredoz::saveSystem();
                          if (!saves) return ReplayOutcome::Failed("no SaveSystem");
                          saves->LoadGame(static_cast<int>(call.args[0].integer));
                          return ReplayOutcome::Ok();
                      }});

    engine::RegisterReplayCommand(
        ReplayCommand{"save format",
                      {{ReplayArg::Word}},
                      "save format Binary|Json|XML",
                      [](const ReplayCall& call) -> std::string {
                          const std::string& word = call.args[0].text;
                          if (word != "Binary" && word != "Json" && word != "XML") {
                              return "unknown save format '" + word + "' (Binary, Json or XML)";
                          }
                          return {};
                      },
                      [](ReplayContext&, const ReplayCall& call) {
                          if (call.args[0].text == "Json") {
                              SaveSystem::SetFileFormatHandlerOverride(std::make_shared<FileFormatHandler_Json>());
                          } else if (call.args[0].text == "XML") {
                              SaveSystem::SetFileFormatHandlerOverride(std::make_shared<FileFormatHandler_Xml>());
                          } else {
                              SaveSystem::SetFileFormatHandlerOverride(std::make_shared<FileFormatHandler_Binary>());
                          }
                          return ReplayOutcome::Ok();
                      }});

    engine::RegisterReplayCommand(ReplayCommand{
        "damage save", {{ReplayArg::Int}}, "damage save SLOT", CheckSlot, [](ReplayContext&, const ReplayCall& call) {
            const int slot = static_cast<int>(call.args[0].integer);
            const std::filesystem::path path =
                SaveFileHandler_SystemFile::SaveFilePath(slot, SaveSystem::GetActiveProfileID());
            std::optional<std::string> text = engine::Files::ReadText(path);
            if (!text) return ReplayOutcome::Failed("no save file " + path.filename().string());
            text->resize(text->size() / 2);
            std::string error;
            if (!engine::Files::WriteTextAtomic(path, *text, &error)) return ReplayOutcome::Failed(error);
            return ReplayOutcome::Ok();
        }});
}

}  // namespace app
