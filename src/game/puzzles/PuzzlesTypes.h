#pragma once
// Registration of the room's puzzles with the loader, with the operations their buttons may be
// bound to (each takes the piece's number, or nothing). Call once at start-up after the
// framework's registration. Idempotent.

void RegisterPuzzlesTypes();
