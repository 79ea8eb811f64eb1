#pragma once

namespace app {

// Adds the value-element, journal and conversation replay commands to the replay table
// (idempotent):
//   drag slider MENU ELEMENT FRACTION  a finger drags the slider's handle to FRACTION (0..1) of
//                                      its bar
//   expect value MENU ELEMENT VALUE    an element's value: a slider's amount (within 0.01), a
//                                      toggle's on|off, a cycle's choice, a text box's text, a
//                                      journal's PAGE/PAGES, a dialogue list's slot count
//   expect conversation NAME|none      the conversation whose options are shown
//   choose option SLOT                 chooses the shown option in SLOT (from 1), as its number
//                                      key does
void RegisterMenuElementReplayCommands();

}  // namespace app
