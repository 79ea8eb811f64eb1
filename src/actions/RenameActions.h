#pragma once
// "Rename": gives a hotspot a new label. The hotspot's hotspotName becomes the new name; its
// displayed translation line becomes lineID when that is 0 or more, else the hotspot's own
// line. An empty new name changes nothing. The new name is a translatable text of its own
// (GetTranslatableString / GetTranslationID, whatever the index).

#include <string>

#include <boost/describe/class.hpp>

#include "actions/Action.h"
#include "engine/Ref.h"
#include "input/Hotspot.h"

namespace Kelv {

class ActionRename : public Action {
public:
    int constantID = 0;
    int parameterID = -1;
    engine::Ref<Hotspot> hotspot;
    engine::Ref<Hotspot> runtimeHotspot;
    std::string newName;
    int lineID = -1;

    ActionRename();
    KELV_ACTION_CLONE(ActionRename)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    std::string GetTranslatableString(int /*index*/) const { return newName; }
    int GetTranslationID(int /*index*/) const { return lineID; }

    BOOST_DESCRIBE_CLASS(ActionRename, (Action), (constantID, parameterID, hotspot, newName, lineID), (), ())
};

// The hotspot's label and its displayed line, as ActionRename sets them.
void SetHotspotName(Hotspot& hotspot, const std::string& newName, int lineID);

// Registers "Rename" for design data. Idempotent.
void RegisterRenameActions();

}  // namespace Kelv
