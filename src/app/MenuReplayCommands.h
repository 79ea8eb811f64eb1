#pragma once

namespace app {

// Adds the menus' replay commands to the replay table (idempotent):
//   menu open NAME                     turns a menu on with its transition (as a button would)
//   menu close NAME                    turns it off with its transition
//   tap menu MENU ELEMENT [SLOT]       a tap on the middle of an element's slot (default 0), through
//                                      the pointer like a player's; refused when not on screen
//   expect menu NAME on|off            whether the menu is enabled (on or fading)
//   expect element MENU ELEMENT TEXT   the text an element's first slot shows
//   expect slot MENU ELEMENT SLOT TEXT the text a slot shows
void RegisterMenuReplayCommands();

}  // namespace app
