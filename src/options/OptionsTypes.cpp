/*
 * Registers the option and language types by name, with their summaries and the checks from
 * OptionsRules. RegisterOptionsTypes can be called repeatedly: the block with the rules runs on
 * the first call only, the registrations after it on each call.
 */
#include "options/OptionsTypes.h"

#include "actions/ActionRegistration.h"
#include "core/KelvRegistration.h"
#include "core/SettingsManager.h"
#include "options/Options.h"
#include "options/OptionsActions.h"
#include "options/OptionsRules.h"
#include "options/RuntimeLanguages.h"
#include "options/TranslatableText.h"
#include "sound/SpeechManager.h"

namespace Kelv {

void RegisterOptionsTypes() {
    EnsureCoreResetHooks();
    // Rules are added to the registrations, so they are added once however often this runs.
    static const bool rulesAdded = [] {
        // SpeechManager and SettingsManager are registered only in this block. The other three
        // types are registered again below for their summaries, so a second registration of a name
        // has to reach the same entry.
        RegisterKelvAsset<SpeechManager>("SpeechManager").Summary("The speech settings: every speech line, its translations and voice files, subtitles and scrolling.").Rule(OptionsRules::CheckSpeechManager);
        RegisterKelvAsset<SettingsManager>("SettingsManager").Rule(OptionsRules::CheckOptionSettings);
        RegisterKelvComponent<TranslatableText>("TranslatableText").Rule(OptionsRules::CheckTranslatableText);
        RegisterAction<ActionOptionSet>("ActionOptionSet").Rule(OptionsRules::CheckOptionSet);
        RegisterAction<ActionManageProfiles>("ActionManageProfiles").Rule(OptionsRules::CheckManageProfiles);
        // The value carries no meaning; it lets the lambda initialise a static variable, which C++
        // does only once.
        return true;
    }();
    (void)rulesAdded;
    // Options and RuntimeLanguages get a summary but no rule here.
    RegisterKelvComponent<Options>("Options").Summary(
        "The player's options profile (languages, subtitles, volumes), kept in the settings store.");
    RegisterKelvComponent<RuntimeLanguages>("RuntimeLanguages")
        .Summary("The running languages: texts of speech lines in a language, right-to-left flags, imports.");
    RegisterKelvComponent<TranslatableText>("TranslatableText")
        .Summary("Shows the Text of its object in the player's language, from the speech line lineID.");
    RegisterAction<ActionOptionSet>("ActionOptionSet")
        .Summary("Set Option: sets the language, the subtitles or a volume.");
    RegisterAction<ActionManageProfiles>("ActionManageProfiles")
        .Summary("Manage profiles: creates, deletes, renames or switches options profiles.");
}

}  // namespace Kelv
