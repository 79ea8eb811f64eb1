#include "input/InputTypes.h"

#include "core/KelvRegistration.h"
#include "input/ArrowPrompt.h"
#include "input/CursorManager.h"
#include "input/DetectHotspots.h"
#include "input/Highlight.h"
#include "input/Hotspot.h"
#include "input/Kelv_Trigger.h"
#include "input/PlayerCursor.h"
#include "input/PlayerInput.h"
#include "input/PlayerInteraction.h"
#include "input/PlayerQTE.h"

namespace Kelv {

void RegisterInputTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<PlayerInput>("PlayerInput");
    RegisterKelvComponent<PlayerInteraction>("PlayerInteraction");
    RegisterKelvComponent<PlayerCursor>("PlayerCursor");
    RegisterKelvComponent<PlayerQTE>("PlayerQTE");
    RegisterKelvComponent<DetectHotspots>("DetectHotspots");
    RegisterKelvComponent<Hotspot>("Hotspot");
    RegisterKelvComponent<Highlight>("Highlight");
    RegisterKelvComponent<Kelv_Trigger>("Kelv_Trigger");
    RegisterKelvComponent<ArrowPrompt>("ArrowPrompt");
    RegisterKelvAsset<CursorManager>("CursorManager");
}

}  // namespace Kelv
