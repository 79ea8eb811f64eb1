/*
 * Registers replay commands that work menu elements and conversations and compare what they show.
 * Typing, single keys and slider drags go through the headless backend and the test driver, so
 * they pass through the game's input over several frames; choose option calls the conversation
 * directly. Commands that name an element by menu and title find it through ElementAt, which
 * explains a miss in words. The value comparison handles sliders as numbers with a tolerance and
 * turns the other supported kinds into text with ValueText.
 */
#include "app/MenuElementReplayCommands.h"

#include <cmath>
#include <string>

#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/media/InputMap.h"
#include "engine/backend/headless/TestDriver.h"
#include "input/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuCycle.h"
#include "menus/MenuDialogList.h"
#include "menus/MenuInput.h"
#include "menus/MenuJournal.h"
#include "menus/MenuSlider.h"
#include "menus/MenuToggle.h"
#include "menus/PlayerMenus.h"
#include "sound/Conversation.h"

namespace app {

namespace {

using engine::ReplayArg;
using engine::ReplayCall;
using engine::ReplayCommand;
using engine::ReplayContext;
using engine::ReplayOutcome;

// Returns null with the reason in why, or the element with why untouched. The menu is looked up on
// its own first, so that a wrong menu name and a wrong element name give different messages.
Kelv::MenuElement* ElementAt(const std::string& menuName, const std::string& elementName, std::string& why) {
    Kelv::PlayerMenus* menus = Kelv::ViriZeredoz::playerMenus();
    if (!menus) {
        why = "no menus running";
        return nullptr;
    }
    if (!menus->GetMenuWithName(menuName)) {
        why = "no menu " + menuName;
        return nullptr;
    }
    Kelv::MenuElement* element = menus->GetElementWithName(menuName, elementName);
    if (!element) why = "no element " + elementName + " in menu " + menuName;
    return element;
}

// The element's value as `expect value` compares it; nullopt for kinds without one.
std::optional<std::string> ValueText(const Kelv::MenuElement& element) {
    using namespace Kelv;
    // The kinds are tried in turn and the first matching cast decides. Sliders are missing on
    // purpose of the text form: expect value compares them as numbers before it comes here.
    if (const auto* toggle = dynamic_cast<const MenuToggle*>(&element)) return toggle->isOn ? "on" : "off";
    if (const auto* cycle = dynamic_cast<const MenuCycle*>(&element)) {
        const int i = cycle->selected;
        // A selection outside the options gives an empty text and not nullopt, because a cycle is
        // a kind that has a value; nullopt would be reported as "has no value".
        if (i < 0 || i >= static_cast<int>(cycle->optionsArray.size())) return std::string();
        return cycle->optionsArray[static_cast<std::size_t>(i)];
    }
    if (const auto* input = dynamic_cast<const MenuInput*>(&element)) return input->GetContents();
    // Shows the page and the total together: page 2 of 10 reads "2/10".
    if (const auto* journal = dynamic_cast<const MenuJournal*>(&element))
        return engine::FormatInt(journal->GetCurrentPageNumber()) + "/" +
               engine::FormatInt(journal->GetTotalNumberOfPages());
    if (const auto* list = dynamic_cast<const MenuDialogList*>(&element)) return engine::FormatInt(list->numSlots);
    return std::nullopt;
}

// The key that types `c` into a text box ("a".."z", "0".."9", " "), or None.
engine::KeyCode KeyForCharacter(char c) {
    // Capitals are folded to lower case, so "A" and "a" press the same key and no shift key is
    // involved. Characters other than letters, digits and the space give None, which the check of
    // the type command uses to refuse the text.
    if (c == ' ') return engine::KeyCode::Space;
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const bool typeable = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9');
    // The view points at the local variable, so it is valid only during this call.
    return typeable ? engine::KeyFromName(std::string_view(&lower, 1)) : engine::KeyCode::None;
}

// Queues all keys first and then runs enough frames to play them: three keys take 3 * 2 + 1 = 7
// frames. The command returns after those frames have run, so the next command sees their effect.
ReplayOutcome PressKeys(ReplayContext& context, const std::vector<engine::KeyCode>& keys) {
    for (const engine::KeyCode key : keys) context.driver.backend().QueueKeyPress(key, 1);
    // Each key is down one frame and up the next; one more frame lets the last one be read.
    context.driver.Run(static_cast<int>(keys.size()) * 2 + 1);
    return ReplayOutcome::Ok();
}

}  // namespace

void RegisterMenuElementReplayCommands() {
    // Types through the keyboard, one key after another, as a player at a text box would.
    engine::RegisterReplayCommand(ReplayCommand{
        "type",
        {{ReplayArg::Text}},
        "type TEXT",
        [](const ReplayCall& call) -> std::string {
            // The whole text is tested before the action runs, so one unsupported character
            // refuses the command before any key is pressed.
            for (const char c : call.args[0].text) {
                if (KeyForCharacter(c) == engine::KeyCode::None)
                    return "TEXT may hold letters, digits and spaces only, got '" + std::string(1, c) + "'";
            }
            return {};
        },
        [](ReplayContext& context, const ReplayCall& call) {
            std::vector<engine::KeyCode> keys;
            // No key is None here, since the check above has passed each character through the
            // same function.
            for (const char c : call.args[0].text) keys.push_back(KeyForCharacter(c));
            return PressKeys(context, keys);
        }});
    engine::RegisterReplayCommand(ReplayCommand{
        "key",
        {{ReplayArg::Word}},
        "key NAME",
        [](const ReplayCall& call) -> std::string {
            if (engine::KeyFromName(call.args[0].text) != engine::KeyCode::None) return {};
            return "NAME must be a key such as backspace, return, escape, up, down, a or 7, got '" +
                   call.args[0].text + "'";
        },
        [](ReplayContext& context, const ReplayCall& call) {
            return PressKeys(context, {engine::KeyFromName(call.args[0].text)});
        }});
    engine::RegisterReplayCommand(ReplayCommand{
        "expect selection",
        {{ReplayArg::Word, ReplayArg::Word, ReplayArg::Int}, {ReplayArg::Word, ReplayArg::Word}},
        "expect selection MENU ELEMENT [SLOT] | expect selection MENU none",
        nullptr,
        [](ReplayContext&, const ReplayCall& call) {
            Kelv::PlayerMenus* menus = Kelv::ViriZeredoz::playerMenus();
            Kelv::Menu* menu = menus ? menus->GetMenuWithName(call.args[0].text) : nullptr;
            if (!menu) return ReplayOutcome::Failed("no menu " + call.args[0].text);
            const Kelv::MenuElement* selected = menu->SelectedElement();
            // The selection is compared as one text made of title and slot: element Start at slot
            // 0 reads "Start 0". Title and slot must therefore both match.
            const std::string shown =
                selected ? selected->title + " " + engine::FormatInt(menu->selected_slot) : std::string("none");
            // Form 0 is the one with a SLOT; the shorter form stands for slot 0, so "Start" alone
            // is the same as "Start 0". The element word "none" expects no selection, whatever
            // slot follows it.
            const std::string wanted =
                call.args[1].text == "none"
                    ? std::string("none")
                    : call.args[1].text + " " + (call.form == 0 ? call.args[2].text : std::string("0"));
            return shown == wanted ? ReplayOutcome::Ok() : ReplayOutcome::Failed(shown);
        }});

    engine::RegisterReplayCommand(ReplayCommand{
        "drag slider",
        {{ReplayArg::Word, ReplayArg::Word, ReplayArg::Number}},
        "drag slider MENU ELEMENT FRACTION",
        [](const ReplayCall& call) -> std::string {
            // Both ends are allowed. The test asks for the valid range and doesn't look for values
            // outside it, so a NaN is refused too.
            const double f = call.args[2].number;
            return f >= 0 && f <= 1 ? "" : "FRACTION must be 0 to 1, got " + call.args[2].text;
        },
        [](ReplayContext& context, const ReplayCall& call) {
            std::string why;
            // A failed lookup and an element of another kind both leave slider null, because
            // dynamic_cast passes null through. The text in why tells them apart: it stays empty
            // when the element was found but is no slider.
            auto* slider = dynamic_cast<Kelv::MenuSlider*>(ElementAt(call.args[0].text, call.args[1].text, why));
            if (!slider) return ReplayOutcome::Failed(why.empty() ? call.args[1].text + " is not a slider" : why);
            // A drag acts on what is on screen, so a hidden slider or a disabled menu is an error
            // here and not a drag without effect. The parent is tested for null before it is asked
            // anything.
            if (!slider->parentMenu || !slider->parentMenu->IsEnabled() || !slider->IsVisible())
                return ReplayOutcome::Failed("the slider is not on screen");
            // The drag starts where the slider stands now and stays at half the bar's height. For
            // a bar at x 100 with width 200 and a visual amount of 0.25, FRACTION 0.75 drags from
            // x 150 to x 250.
            const engine::Rect bar = slider->BarRect(0);
            const float y = bar.y + bar.height / 2;
            const engine::Vector2 from{bar.x + bar.width * slider->visualAmount, y};
            const engine::Vector2 to{bar.x + bar.width * static_cast<float>(call.args[2].number), y};
            // The outcome isn't read back; Ok says only that the drag was carried out, and expect
            // value can test where the slider ended.
            context.driver.Drag(from, to, 5);
            return ReplayOutcome::Ok();
        }});

    engine::RegisterReplayCommand(
        ReplayCommand{"expect value",
                      {{ReplayArg::Word, ReplayArg::Word, ReplayArg::Text}},
                      "expect value MENU ELEMENT VALUE",
                      nullptr,
                      [](ReplayContext&, const ReplayCall& call) {
                          std::string why;
                          const Kelv::MenuElement* element = ElementAt(call.args[0].text, call.args[1].text, why);
                          if (!element) return ReplayOutcome::Failed(why);
                          const std::string& expected = call.args[2].text;
                          // Sliders come first because they need a numeric comparison: 0.504
                          // passes against an expected 0.5, since the difference is within 0.01. A
                          // VALUE that isn't a number fails with its own message.
                          if (const auto* slider = dynamic_cast<const Kelv::MenuSlider*>(element)) {
                              const auto number = engine::ParseDouble(expected);
                              if (!number)
                                  return ReplayOutcome::Failed("a slider's value is a number, not " + expected);
                              if (std::fabs(slider->amount - *number) <= 0.01) return ReplayOutcome::Ok();
                              return ReplayOutcome::Failed(engine::FormatFloat(slider->amount));
                          }
                          // Nullopt means the kind has no value to compare, while an empty string
                          // is a real value, such as that of an empty text box.
                          const std::optional<std::string> value = ValueText(*element);
                          if (!value) return ReplayOutcome::Failed(std::string(element->KindName()) + " has no value");
                          return *value == expected ? ReplayOutcome::Ok() : ReplayOutcome::Failed(*value);
                      }});

    engine::RegisterReplayCommand(
        ReplayCommand{"expect conversation",
                      {{ReplayArg::Text}},
                      "expect conversation NAME|none",
                      nullptr,
                      [](ReplayContext&, const ReplayCall& call) {
                          const Kelv::PlayerInput* input = Kelv::ViriZeredoz::playerInput();
                          // Having no PlayerInput is treated like having no conversation, so both
                          // give "none".
                          const Kelv::Conversation* shown = input ? input->activeConversation.Get() : nullptr;
                          const std::string name = shown ? shown->GetName() : "none";
                          return name == call.args[0].text ? ReplayOutcome::Ok() : ReplayOutcome::Failed(name);
                      }});

    engine::RegisterReplayCommand(ReplayCommand{
        "choose option",
        {{ReplayArg::Int}},
        "choose option SLOT",
        [](const ReplayCall& call) -> std::string { return call.args[0].integer >= 1 ? "" : "SLOT counts from 1"; },
        [](ReplayContext&, const ReplayCall& call) {
            const Kelv::PlayerInput* input = Kelv::ViriZeredoz::playerInput();
            Kelv::Conversation* shown = input ? input->activeConversation.Get() : nullptr;
            if (!shown) return ReplayOutcome::Failed("no conversation shown");
            // SLOT counts from 1 and the conversation from 0. With 3 options, SLOT 3 becomes index
            // 2 and runs, while SLOT 4 becomes index 3 and fails with "3 options shown".
            const int slot = call.args[0].integer - 1;
            if (slot >= shown->GetCount())
                return ReplayOutcome::Failed(engine::FormatInt(shown->GetCount()) + " options shown");
            shown->RunOption(slot, false);
            return ReplayOutcome::Ok();
        }});
}

}  // namespace app
