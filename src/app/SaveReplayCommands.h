#pragma once

namespace app {

// Adds the save system's replay commands to the replay table (idempotent):
//   save SLOT                 saves the game under that ID (0 is the autosave); fails when the
//                             save failed
//   load SLOT                 loads that save; a save that cannot be loaded raises the load
//                             failure event and the game goes on (check with "expect log")
//   save format Binary|Json|XML  the record format of this run's saves and loads
//   damage save SLOT          cuts that save file to half its length, as an interrupted copy
//                             of the file would (fails when there is no such file)
//   save labelled SLOT LABEL  saves under that ID with its own label
//   continue                  loads the profile's last save, as the title screen's Continue
//   expect save SLOT true|false   whether that save exists
//   expect save label SLOT TEXT   the label that save is listed with
//   tap slot MENU ELEMENT SLOT    taps a slot in use of a running menu's element (then two
//                                 frames); fails for a slot the element does not use
//   expect slot label MENU ELEMENT SLOT TEXT   the text that slot shows
//   expect slot picture MENU ELEMENT SLOT true|false   whether a saves list's slot shows a
//                                 picture (its save's screenshot, or the blank slot picture)
void RegisterSaveReplayCommands();

}  // namespace app
