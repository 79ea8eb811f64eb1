#include "menus/MenusTypes.h"

#include "core/KelvRegistration.h"
#include "menus/MenuManager.h"
#include "menus/MenuPreview.h"
#include "menus/MenuSystem.h"
#include "menus/PlayerMenus.h"
#include "menus/RuntimeDocuments.h"

namespace Kelv {

void RegisterMenusTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<PlayerMenus>("PlayerMenus");
    RegisterKelvComponent<MenuSystem>("MenuSystem");
    RegisterKelvComponent<MenuPreview>("MenuPreview");
    RegisterKelvComponent<RuntimeDocuments>("RuntimeDocuments");
    RegisterKelvAsset<MenuManager>("MenuManager");
}

}  // namespace Kelv
