#pragma once
// JSON Schemas (draft 2020-12) of a game folder's files, made from the loader's registrations
// (see LoaderRegistry.h and TypeShape.h), so an editor can complete and check what the loader
// accepts:
//   game.schema.json      game.json
//   scene.schema.json     scenes/<Name>.scene.json
//   resource.schema.json  resources/<Name>.json, every asset kind and templates
// Each file stands alone (its $defs hold every type it needs) and has a "urn:kelvarium:schema:…"
// $id, so nothing is ever fetched. The schema checks shapes; meaning (IDs that exist, scenes in
// the build list, ...) stays with `kelvarium check`.
//
// Call after every RegisterXxxTypes() and with an Engine current (defaults are read off
// default-made components).

#include <string>
#include <utility>
#include <vector>

namespace engine::loader {

class GameSchema {
public:
    // (file name, JSON text) of every schema file, in a fixed order.
    static std::vector<std::pair<std::string, std::string>> Files();
};

}  // namespace engine::loader
