/*
 * Registers replay commands that select, use and combine inventory items and that compare the
 * carried count, the selected item, the interaction label and a crafting menu's output. Item words
 * go through ItemArgument, which turns "none" into an empty optional, so a command can treat no
 * item as a legitimate value. Both forms of use item find a hotspot in their own way and then meet
 * in UseSelectedOn, which needs an item selected beforehand, for example by select item.
 * Inventory, interaction and menus are fetched anew on each call and tested for null before use.
 */
#include "app/InventoryReplayCommands.h"

#include <optional>
#include <string>

#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/backend/headless/TestDriver.h"
#include "input/Hotspot.h"
#include "input/PlayerInteraction.h"
#include "inventory/RuntimeInventory.h"
#include "menus/Menu.h"
#include "menus/MenuCrafting.h"
#include "menus/PlayerMenus.h"

namespace app {

namespace {

using A = engine::ReplayArg;
using engine::ReplayCall;
using engine::ReplayCommand;
using engine::ReplayContext;
using engine::ReplayOutcome;

// An item ID, or none for "none"; false when the word is neither.
bool ItemArgument(const std::string& word, std::optional<int>& id) {
    // There are two separate results: the return value says whether the word is valid, and id says
    // which item it names. An empty id together with true means "no item", so callers must not
    // take an empty id for a parse failure. When the word is refused, id is left as it was.
    if (word == "none") {
        id.reset();
        return true;
    }
    const std::optional<std::int32_t> parsed = engine::ParseInt(word);
    if (!parsed) return false;
    id = *parsed;
    return true;
}

// Looks at the first argument only and drops the parsed ID; the actions parse the word again. A
// command whose item word stands elsewhere, as in expect crafted, has to do its own test.
std::string CheckItemArgument(const ReplayCall& call) {
    std::optional<int> id;
    return ItemArgument(call.args[0].text, id) ? "" : "expected an item ID or none, got " + call.args[0].text;
}

// Builds the found value for failure messages, such as "5 (Key)" for item 5 labelled Key, or
// "none" when nothing is selected.
std::string Selected(const Kelv::RuntimeInventory& inventory) {
    const Kelv::InvItemPtr& item = inventory.SelectedItem();
    return item ? engine::FormatInt(item->id) + " (" + item->label + ")" : "none";
}

// Both forms of use item end here. The hotspot may be null, which is reported with where, a text
// used for that message only. The selection is tested before its id is read below, and a missing
// item is reported ahead of a missing hotspot.
ReplayOutcome UseSelectedOn(Kelv::Hotspot* hotspot, const std::string& where) {
    Kelv::RuntimeInventory* inventory = Kelv::ViriZeredoz::runtimeInventory();
    Kelv::PlayerInteraction* interaction = Kelv::ViriZeredoz::playerInteraction();
    if (!inventory || !interaction) return ReplayOutcome::Failed("no inventory or PlayerInteraction");
    if (!inventory->SelectedItem()) return ReplayOutcome::Failed("no item selected");
    if (!hotspot) return ReplayOutcome::Failed("no hotspot at " + where);
    // Ok means that the click was handed to the interaction, not that the hotspot had a response
    // to the item. A script that cares about the effect must test for it with a later command.
    interaction->ClickButton(Kelv::InteractionType::Inventory, -1, inventory->SelectedItem()->id, hotspot);
    return ReplayOutcome::Ok();
}

}  // namespace

void RegisterInventoryReplayCommands() {
    engine::RegisterReplayCommand(ReplayCommand{"expect carried",
                                                {{A::Int, A::Int}},
                                                "expect carried ID COUNT",
                                                nullptr,
                                                [](ReplayContext&, const ReplayCall& call) {
                                                    const Kelv::RuntimeInventory* inventory =
                                                        Kelv::ViriZeredoz::runtimeInventory();
                                                    if (!inventory)
                                                        return ReplayOutcome::Failed("no runtime inventory");
                                                    // Compares for equality, not for at least: carrying
                                                    // 3 fails against an expected 2, and the failure
                                                    // text is "3".
                                                    const int count =
                                                        inventory->GetCount(static_cast<int>(call.args[0].integer));
                                                    if (count == call.args[1].integer) return ReplayOutcome::Ok();
                                                    return ReplayOutcome::Failed(engine::FormatInt(count));
                                                }});
    engine::RegisterReplayCommand(ReplayCommand{"select item",
                                                {{A::Word}},
                                                "select item ID|none",
                                                CheckItemArgument,
                                                [](ReplayContext&, const ReplayCall& call) {
                                                    Kelv::RuntimeInventory* inventory =
                                                        Kelv::ViriZeredoz::runtimeInventory();
                                                    if (!inventory)
                                                        return ReplayOutcome::Failed("no runtime inventory");
                                                    std::optional<int> id;
                                                    // The result can be ignored because
                                                    // CheckItemArgument has already accepted the word.
                                                    // After this, an empty id can only mean "none".
                                                    ItemArgument(call.args[0].text, id);
                                                    if (!id) {
                                                        // Deselecting succeeds whether or not an item was
                                                        // selected before, so a script can use it to reach a
                                                        // known state.
                                                        inventory->SetNull();
                                                        return ReplayOutcome::Ok();
                                                    }
                                                    // Tested before selecting, so that an item the
                                                    // player doesn't carry gives a failure here and the
                                                    // current selection stays in place.
                                                    if (!inventory->IsCarryingItem(*id))
                                                        return ReplayOutcome::Failed("item not carried");
                                                    inventory->SelectItemByID(*id);
                                                    return ReplayOutcome::Ok();
                                                }});
    engine::RegisterReplayCommand(
        ReplayCommand{"expect item selected",
                      {{A::Word}},
                      "expect item selected ID|none",
                      CheckItemArgument,
                      [](ReplayContext&, const ReplayCall& call) {
                          const Kelv::RuntimeInventory* inventory = Kelv::ViriZeredoz::runtimeInventory();
                          if (!inventory) return ReplayOutcome::Failed("no runtime inventory");
                          std::optional<int> id;
                          ItemArgument(call.args[0].text, id);
                          const Kelv::InvItemPtr& item = inventory->SelectedItem();
                          // With an ID, an empty selection and a different item both count as a
                          // mismatch, and the null test has to come before the id is read. With
                          // "none", only an empty selection matches.
                          const bool same = id ? item && item->id == *id : !item;
                          return same ? ReplayOutcome::Ok() : ReplayOutcome::Failed(Selected(*inventory));
                      }});
    engine::RegisterReplayCommand(ReplayCommand{
        "use item",
        {{A::Number, A::Number}, {A::Word}},
        "use item X Y | use item PATH",
        nullptr,
        [](ReplayContext& context, const ReplayCall& call) {
            // The form is the position in the list of argument forms above: 0 is the two numbers,
            // 1 is the single PATH word.
            if (call.form == 1) {
                engine::GameObject* object = context.driver.FindObject(call.args[0].text);
                if (!object) return ReplayOutcome::Failed("no object at " + call.args[0].text);
                // An object without a Hotspot gives null here, which UseSelectedOn reports as no
                // hotspot at that path.
                return UseSelectedOn(object->GetComponent<Kelv::Hotspot>(), call.args[0].text);
            }
            const Kelv::PlayerInteraction* interaction = Kelv::ViriZeredoz::playerInteraction();
            if (!interaction) return ReplayOutcome::Failed("no PlayerInteraction in the scene");
            // Flips the script's top-left Y to the bottom-left Y that the hotspot lookup is given:
            // with a height of 600, a Y of 50 becomes 550. This must stay in step with expect
            // hotspot, so that both commands find the same hotspot for the same numbers.
            const float height = static_cast<float>(context.driver.backend().height());
            const engine::Vector2 point{static_cast<float>(call.args[0].number),
                                        height - static_cast<float>(call.args[1].number)};
            return UseSelectedOn(interaction->HotspotAtScreenPoint(point), call.args[0].text + " " + call.args[1].text);
        }});
    engine::RegisterReplayCommand(
        ReplayCommand{"combine items",
                      {{A::Int, A::Int}},
                      "combine items ID ID",
                      nullptr,
                      [](ReplayContext&, const ReplayCall& call) {
                          Kelv::RuntimeInventory* inventory = Kelv::ViriZeredoz::runtimeInventory();
                          if (!inventory) return ReplayOutcome::Failed("no runtime inventory");
                          // Both items are looked up before anything is combined, so one missing
                          // item fails the command without a call to Combine. The order is passed
                          // on as written in the script.
                          const Kelv::InvItemPtr first = inventory->GetItem(static_cast<int>(call.args[0].integer));
                          const Kelv::InvItemPtr second = inventory->GetItem(static_cast<int>(call.args[1].integer));
                          if (!first || !second) return ReplayOutcome::Failed("item not carried");
                          inventory->Combine(first, second, false);
                          return ReplayOutcome::Ok();
                      }});
    engine::RegisterReplayCommand(ReplayCommand{
        "expect interaction label",
        {{A::Text}},
        "expect interaction label TEXT",
        nullptr,
        [](ReplayContext&, const ReplayCall& call) {
            const Kelv::PlayerInteraction* interaction = Kelv::ViriZeredoz::playerInteraction();
            if (!interaction) return ReplayOutcome::Failed("no PlayerInteraction in the scene");
            // An empty label can't be seen in a script, so the word "none" stands for it. The
            // failure text puts quotes around the label, which makes an empty one show up as ''.
            const std::string expected = call.args[0].text == "none" ? std::string() : call.args[0].text;
            if (interaction->interactionLabel == expected) return ReplayOutcome::Ok();
            return ReplayOutcome::Failed("'" + interaction->interactionLabel + "'");
        }});
    engine::RegisterReplayCommand(ReplayCommand{
        "expect crafted",
        {{A::Word, A::Word}},
        "expect crafted MENU ID|none",
        nullptr,
        [](ReplayContext&, const ReplayCall& call) {
            const Kelv::PlayerMenus* menus = Kelv::ViriZeredoz::playerMenus();
            // Without a PlayerMenus there is no menu either, so both cases end in the same "no
            // menu" failure.
            const Kelv::Menu* menu = menus ? menus->GetMenuWithName(call.args[0].text) : nullptr;
            if (!menu) return ReplayOutcome::Failed("no menu " + call.args[0].text);
            std::optional<int> id;
            // No check is registered for this command, so the word is validated here and the
            // result of ItemArgument must be tested.
            if (!ItemArgument(call.args[1].text, id)) return ReplayOutcome::Failed("expected an item ID or none");
            for (const auto& element : menu->elements) {
                const auto* crafting = dynamic_cast<const Kelv::MenuCrafting*>(element.get());
                // Skips other kinds of element and crafting elements that aren't outputs. The
                // first output found settles the command, because both paths after it return;
                // further outputs in the same menu are not looked at.
                if (!crafting || crafting->craftingType != Kelv::CraftingElementType::Output) continue;
                // An output without items counts as showing nothing, which is what "none" expects;
                // front must not be called on an empty list.
                const Kelv::InvItemPtr shown = crafting->items.empty() ? nullptr : crafting->items.front();
                const bool same = id ? shown && shown->id == *id : !shown;
                if (same) return ReplayOutcome::Ok();
                return ReplayOutcome::Failed(shown ? engine::FormatInt(shown->id) : "none");
            }
            // Reached only if the loop met no output element, which is a different failure from an
            // output that shows nothing.
            return ReplayOutcome::Failed("the menu has no crafting output");
        }});
}

}  // namespace app
