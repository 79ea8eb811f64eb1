#pragma once
// Registration of the room's props and small scene scripts (and the swipe gesture they bind
// to) with the loader, with the operations design data may call and the checks of meaning that
// `kelvarium check` and loading run on their data. Call once at start-up after the puzzles'
// registration. Idempotent.

void RegisterPropsTypes();
