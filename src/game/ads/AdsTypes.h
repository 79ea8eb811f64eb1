#pragma once
// Registration of the ads scripts with the loader, with the operations scene data may bind
// (buttons, list events) and their checks of meaning. Call once at start-up after the
// framework's registration. Idempotent.

void RegisterAdsTypes();
