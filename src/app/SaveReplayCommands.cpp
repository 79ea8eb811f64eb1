/*
 * Lets a replay script save, load, and inspect both the saves and the menu slots that list them.
 * Each command is a table entry made of its name, argument kinds, usage line, an optional argument
 * check and a lambda that does the work. The lambdas keep nothing between calls: they fetch the
 * save system or the menus from ViriZeredoz each time and fail with a reason when these are
 * absent. What carries over from one command to the next is the game's own state, the files on
 * disk and the static format override, so the order of commands in a script matters.
 */
#include "app/SaveReplayCommands.h"

#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/ViriZeredoz.h"
#include "engine/Files.h"
#include "menus/Menu.h"
#include "menus/MenuElement.h"
#include "menus/MenuSavesList.h"
#include "menus/PlayerMenus.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/backend/headless/TestDriver.h"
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

// Argument check shared by the commands whose first argument is a save ID. An empty result means
// the argument is accepted, other text is the reason for refusal: 49 passes, 50 does not. The test
// is made on the 64-bit value, so the later narrowing to int loses nothing.
std::string CheckSlot(const ReplayCall& call) {
    const std::int64_t slot = call.args[0].integer;
    if (slot < 0 || slot > 49) return "save slots are 0 to 49";
    return {};
}

// The element ELEMENT of the running menu MENU, or why there is none.
MenuElement* FindElement(const ReplayCall& call, std::string& why) {
    // Resolves in three steps, menus, then menu, then element, and `why` names the first step that
    // failed. On success `why` is left untouched, which "expect slot picture" relies on to tell a
    // missing element from one of the wrong type.
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    if (!menus) {
        why = "no PlayerMenus";
        return nullptr;
    }
    const Menu* menu = menus->GetMenuWithName(call.args[0].text);
    if (!menu) {
        why = "no menu '" + call.args[0].text + "'";
        return nullptr;
    }
    MenuElement* element = menu->GetElementWithName(call.args[1].text);
    if (!element) why = "no element '" + call.args[1].text + "' in menu '" + call.args[0].text + "'";
    return element;
}

}  // namespace

void RegisterSaveReplayCommands() {
    engine::RegisterReplayCommand(ReplayCommand{
        "tap slot", {{ReplayArg::Word, ReplayArg::Word, ReplayArg::Int}}, "tap slot MENU ELEMENT SLOT", nullptr,
        [](ReplayContext& context, const ReplayCall& call) {
            std::string why;
            MenuElement* element = FindElement(call, why);
            if (!element) return ReplayOutcome::Failed(why);
            const int slot = static_cast<int>(call.args[2].integer);
            // The bound is the number of slots in use at this moment: with numSlots at 3, slots 0
            // to 2 can be tapped and 3 fails with "slot 3 of 3 in use".
            if (slot < 0 || slot >= element->numSlots) {
                return ReplayOutcome::Failed("slot " + std::to_string(slot) + " of " +
                                             std::to_string(element->numSlots) + " in use");
            }
            // The menus need no second null check, since FindElement returns an element only after
            // finding them.
            ViriZeredoz::playerMenus()->SimulateClick(call.args[0].text, element, slot);
            // Two frames pass before the command returns, so the next command in the script sees
            // the state after them and not the state at the moment of the click.
            context.driver.Run(2);
            return ReplayOutcome::Ok();
        }});

    engine::RegisterReplayCommand(ReplayCommand{
        "expect slot label",
        {{ReplayArg::Word, ReplayArg::Word, ReplayArg::Int, ReplayArg::AnyText}},
        "expect slot label MENU ELEMENT SLOT TEXT",
        nullptr,
        [](ReplayContext&, const ReplayCall& call) {
            std::string why;
            const MenuElement* element = FindElement(call, why);
            if (!element) return ReplayOutcome::Failed(why);
            const std::string label = element->GetLabel(static_cast<int>(call.args[2].integer), 0);
            // The whole text must match exactly; on failure the quotes make an empty label or
            // stray spaces visible.
            return label == call.args[3].text ? ReplayOutcome::Ok() : ReplayOutcome::Failed("'" + label + "'");
        }});

    engine::RegisterReplayCommand(ReplayCommand{
        "expect slot picture",
        {{ReplayArg::Word, ReplayArg::Word, ReplayArg::Int, ReplayArg::Bool}},
        "expect slot picture MENU ELEMENT SLOT true|false",
        nullptr,
        [](ReplayContext&, const ReplayCall& call) {
            std::string why;
            // The cast gives null in two cases: no element was found, and then `why` holds the
            // reason, or the element is not a saves list, and then `why` is still empty. The
            // failure text is chosen on that difference.
            const auto* list = dynamic_cast<const MenuSavesList*>(FindElement(call, why));
            if (!list) return ReplayOutcome::Failed(why.empty() ? "not a saves list" : why);
            const std::size_t slot = static_cast<std::size_t>(std::max<std::int64_t>(0, call.args[2].integer));
            // The size test must come first, as it guards the index. A slot past the end counts as
            // having no picture, so with three screenshots `false` passes for slot 3.
            const bool shown = slot < list->screenshots.size() && list->screenshots[slot] != nullptr;
            if (shown == call.args[3].boolean) return ReplayOutcome::Ok();
            return ReplayOutcome::Failed(shown ? "a picture" : "no picture");
        }});

    engine::RegisterReplayCommand(ReplayCommand{
        "save", {{ReplayArg::Int}}, "save SLOT", CheckSlot, [](ReplayContext&, const ReplayCall& call) {
            SaveSystem* saves = ViriZeredoz::saveSystem();
            if (!saves) return ReplayOutcome::Failed("no SaveSystem");
            const int slot = static_cast<int>(call.args[0].integer);
            bool failed = false;
            bool finished = false;
            // The outcome is learned from events, not from a return value. Both handlers write to
            // locals of this lambda by reference, so they must be removed before it returns, or a
            // later save would write through dangling references. Only events raised while
            // SaveGame runs are counted.
            const SubscriptionId onFail = EventManager::OnFailSaving.Add([&failed](int) { failed = true; });
            const SubscriptionId onFinish =
                EventManager::OnFinishSaving.Add([&finished](const SaveFile*) { finished = true; });
            saves->SaveGame(slot);
            EventManager::OnFailSaving.Remove(onFail);
            EventManager::OnFinishSaving.Remove(onFinish);
            // Failure is tested first, so its message wins. With neither flag set, SaveGame
            // returned without raising either event, which gets a reason of its own.
            if (failed) return ReplayOutcome::Failed("the save failed");
            if (!finished) return ReplayOutcome::Failed("the save did not finish (a load is under way)");
            return ReplayOutcome::Ok();
        }});

    engine::RegisterReplayCommand(ReplayCommand{
        "save labelled", {{ReplayArg::Int, ReplayArg::Text}}, "save labelled SLOT LABEL", CheckSlot,
        [](ReplayContext&, const ReplayCall& call) {
            SaveSystem* saves = ViriZeredoz::saveSystem();
            if (!saves) return ReplayOutcome::Failed("no SaveSystem");
            // Watches only the finish event, so a save that failed and one that never finished
            // give the same message here, unlike in "save".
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
            // Success here means only that the call was made. Whether a game was in fact loaded
            // has to be checked by a later command, such as "expect scene".
            saves->ContinueGame();
            return ReplayOutcome::Ok();
        }});

    engine::RegisterReplayCommand(ReplayCommand{
        "expect save", {{ReplayArg::Int, ReplayArg::Bool}}, "expect save SLOT true|false", CheckSlot,
        [](ReplayContext&, const ReplayCall& call) {
            SaveSystem* saves = ViriZeredoz::saveSystem();
            if (!saves) return ReplayOutcome::Failed("no SaveSystem");
            // Asks the save system directly and needs no gathering of the saves first, unlike the
            // label check below.
            const bool exists = saves->DoesSaveExist(static_cast<int>(call.args[0].integer));
            if (exists == call.args[1].boolean) return ReplayOutcome::Ok();
            return ReplayOutcome::Failed(exists ? "the save exists" : "no such save");
        }});

    engine::RegisterReplayCommand(ReplayCommand{
        "expect save label", {{ReplayArg::Int, ReplayArg::AnyText}}, "expect save label SLOT TEXT", CheckSlot,
        [](ReplayContext&, const ReplayCall& call) {
            SaveSystem* saves = ViriZeredoz::saveSystem();
            if (!saves) return ReplayOutcome::Failed("no SaveSystem");
            // Gathers the saves again before the lookup, so that the label compared does not come
            // from a list built before earlier commands saved or damaged a file.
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
                          // As with "continue", the result is not examined, so a script can load a
                          // damaged save on purpose and go on to check what followed.
                          saves->LoadGame(static_cast<int>(call.args[0].integer));
                          return ReplayOutcome::Ok();
                      }});

    engine::RegisterReplayCommand(
        ReplayCommand{"save format",
                      {{ReplayArg::Word}},
                      "save format Binary|Json|XML",
                      [](const ReplayCall& call) -> std::string {
                          const std::string& word = call.args[0].text;
                          // The match is case-sensitive: "json" is refused.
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
                              // Only "Binary" can reach this branch, because the check above
                              // refuses other words. A new format needs a change in both places,
                              // or it would silently be handled as Binary.
                              SaveSystem::SetFileFormatHandlerOverride(std::make_shared<FileFormatHandler_Binary>());
                          }
                          return ReplayOutcome::Ok();
                      }});

    engine::RegisterReplayCommand(ReplayCommand{
        "damage save", {{ReplayArg::Int}}, "damage save SLOT", CheckSlot, [](ReplayContext&, const ReplayCall& call) {
            const int slot = static_cast<int>(call.args[0].integer);
            // The path belongs to the profile active when the command runs, so the same SLOT names
            // another file after a profile change.
            const std::filesystem::path path =
                SaveFileHandler_SystemFile::SaveFilePath(slot, SaveSystem::GetActiveProfileID());
            std::optional<std::string> text = engine::Files::ReadText(path);
            if (!text) return ReplayOutcome::Failed("no save file " + path.filename().string());
            // Integer division rounds down: a file of 101 bytes keeps its first 50.
            text->resize(text->size() / 2);
            std::string error;
            if (!engine::Files::WriteTextAtomic(path, *text, &error)) return ReplayOutcome::Failed(error);
            return ReplayOutcome::Ok();
        }});
}

}  // namespace app
