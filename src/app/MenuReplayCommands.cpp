/*
 * Gives replay scripts commands that switch menus on and off, tap their elements and compare what
 * they show. A handler gets the parsed call, finds its target by name through FindMenu or
 * FindElement, and returns Ok, or Failed with the reason or the value actually found. The handlers
 * read call.args by position without checking its size, so they depend on the argument shapes
 * given at registration. No menu pointer is kept between commands; the lookup is done afresh for
 * each one.
 */
#include "app/MenuReplayCommands.h"

#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/backend/headless/TestDriver.h"
#include "menus/Menu.h"
#include "menus/MenuElement.h"
#include "menus/PlayerMenus.h"
#include "options/Options.h"

namespace app {

namespace {

using engine::ReplayArg;
using engine::ReplayCall;
using engine::ReplayContext;
using engine::ReplayOutcome;

// The runtime menu of that title, or a failure that says why there is none.
Kelv::Menu* FindMenu(const std::string& name, std::string& why) {
    Kelv::PlayerMenus* menus = Kelv::ViriZeredoz::playerMenus();
    if (!menus) {
        why = "no PlayerMenus service";
        return nullptr;
    }
    Kelv::Menu* menu = menus->GetMenuWithName(name);
    if (!menu) why = "no menu '" + name + "'";
    return menu;
}

// Chains the two lookups so that `why` names the step that failed: the service, the menu or the
// element. `menu` is set even when only the element is missing, and is null when the menu itself
// was not found.
Kelv::MenuElement* FindElement(const std::string& menuName, const std::string& elementName, Kelv::Menu*& menu,
                               std::string& why) {
    menu = FindMenu(menuName, why);
    if (!menu) return nullptr;
    Kelv::MenuElement* element = menu->GetElementWithName(elementName);
    if (!element) why = "no element '" + elementName + "' in menu '" + menuName + "'";
    return element;
}

// Returns Ok once the menu has been told to switch, without looking at the resulting state; a
// script that needs it confirmed follows with expect menu.
ReplayOutcome OpenOrClose(const ReplayCall& call, bool open) {
    std::string why;
    Kelv::Menu* menu = FindMenu(call.args[0].text, why);
    if (!menu) return ReplayOutcome::Failed(why);
    if (open) {
        menu->TurnOn(true);
    } else {
        menu->TurnOff(true);
    }
    return ReplayOutcome::Ok();
}

ReplayOutcome TapMenu(ReplayContext& context, const ReplayCall& call) {
    std::string why;
    Kelv::Menu* menu = nullptr;
    Kelv::MenuElement* element = FindElement(call.args[0].text, call.args[1].text, menu, why);
    if (!element) return ReplayOutcome::Failed(why);
    // The three-argument shape carries SLOT; the two-argument one means slot 0.
    const int slot = call.args.size() > 2 ? static_cast<int>(call.args[2].integer) : 0;
    // The refusals come before the tap because a tap is only a screen position: on a hidden
    // element it would land on whatever else is there and still count as Ok.
    if (!menu->IsEnabled()) return ReplayOutcome::Failed("menu '" + menu->title + "' is off");
    if (!element->isVisible) return ReplayOutcome::Failed("element '" + element->title + "' is hidden");
    // Slots count from 0, so an element with 3 slots takes 0 to 2, and one with none refuses even
    // the default slot.
    if (slot < 0 || slot >= element->numSlots) {
        return ReplayOutcome::Failed("element '" + element->title + "' shows " + engine::FormatInt(element->numSlots) +
                                     " slots");
    }
    const engine::Rect r = element->GetSlotRectOnScreen(slot);
    context.driver.Tap(r.center().x, r.center().y);
    return ReplayOutcome::Ok();
}

ReplayOutcome ExpectMenu(ReplayContext&, const ReplayCall& call) {
    std::string why;
    const Kelv::Menu* menu = FindMenu(call.args[0].text, why);
    if (!menu) return ReplayOutcome::Failed(why);
    const bool wanted = call.args[1].text == "on";
    if (menu->IsEnabled() == wanted) return ReplayOutcome::Ok();
    return ReplayOutcome::Failed(menu->IsEnabled() ? "on" : "off");
}

// Compares the label in the language set at that moment, so the expected text has to follow any
// language switch earlier in the script.
ReplayOutcome ExpectText(const ReplayCall& call, int slot, const std::string& wanted) {
    std::string why;
    Kelv::Menu* menu = nullptr;
    const Kelv::MenuElement* element = FindElement(call.args[0].text, call.args[1].text, menu, why);
    if (!element) return ReplayOutcome::Failed(why);
    const std::string shown = element->GetLabel(slot, Kelv::Options::GetLanguage());
    if (shown == wanted) return ReplayOutcome::Ok();
    return ReplayOutcome::Failed("\"" + shown + "\"");
}

}  // namespace

void RegisterMenuReplayCommands() {
    engine::RegisterReplayCommand(engine::ReplayCommand{
        "menu open", {{ReplayArg::Text}}, "menu open NAME", {},
        [](ReplayContext&, const ReplayCall& call) { return OpenOrClose(call, true); }});
    engine::RegisterReplayCommand(engine::ReplayCommand{
        "menu close", {{ReplayArg::Text}}, "menu close NAME", {},
        [](ReplayContext&, const ReplayCall& call) { return OpenOrClose(call, false); }});
    engine::RegisterReplayCommand(engine::ReplayCommand{"tap menu",
                                                        {{ReplayArg::Word, ReplayArg::Word, ReplayArg::Int},
                                                         {ReplayArg::Word, ReplayArg::Word}},
                                                        "tap menu MENU ELEMENT [SLOT]",
                                                        {},
                                                        TapMenu});
    // The check turns down anything but on and off. ExpectMenu reads every word other than "on" as
    // off, so a typo such as "onn" would otherwise pass for a closed menu.
    engine::RegisterReplayCommand(engine::ReplayCommand{
        "expect menu", {{ReplayArg::Word, ReplayArg::Word}}, "expect menu NAME on|off",
        [](const ReplayCall& call) -> std::string {
            const std::string& state = call.args[1].text;
            return state == "on" || state == "off" ? "" : "expected on or off, got '" + state + "'";
        },
        ExpectMenu});
    engine::RegisterReplayCommand(engine::ReplayCommand{
        "expect element", {{ReplayArg::Word, ReplayArg::Word, ReplayArg::AnyText}}, "expect element MENU ELEMENT TEXT",
        {}, [](ReplayContext&, const ReplayCall& call) { return ExpectText(call, 0, call.args[2].text); }});
    engine::RegisterReplayCommand(engine::ReplayCommand{
        "expect slot", {{ReplayArg::Word, ReplayArg::Word, ReplayArg::Int, ReplayArg::AnyText}},
        "expect slot MENU ELEMENT SLOT TEXT", {}, [](ReplayContext&, const ReplayCall& call) {
            return ExpectText(call, static_cast<int>(call.args[2].integer), call.args[3].text);
        }});
}

}  // namespace app
