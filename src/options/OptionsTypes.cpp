#include "options/OptionsTypes.h"

#include "core/KelvRegistration.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"

namespace Kelv {

void RegisterOptionsTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<Options>("Options");
    RegisterKelvComponent<RuntimeLanguages>("RuntimeLanguages");
}

}  // namespace Kelv
