/*
 * Checks option and language data and reports mistakes through Checker::Problem, naming the field
 * and what was expected there; the data itself is not changed. Each public function takes one
 * object and looks up what it refers to (speech lines, mixers, global variables) among the
 * checker's assets. Where exactly one SpeechManager is needed and cannot be had, the tests against
 * its contents are left out.
 */
#include "options/OptionsRules.h"

#include <map>
#include <string>

#include "core/GVar.h"
#include "core/SettingsManager.h"
#include "core/VariablesManager.h"
#include "engine/NumberText.h"
#include "engine/loader/Checker.h"
#include "engine/media/AudioMixer.h"
#include "options/OptionsActions.h"
#include "options/TranslatableText.h"
#include "sound/SpeechManager.h"

namespace Kelv::OptionsRules {

namespace {

using engine::loader::Checker;

std::string Num(std::size_t n) { return std::to_string(n); }

// The game's speech settings, when there is exactly one.
const SpeechManager* TheSpeechManager(const Checker& check) {
    // With none or several, it would be unclear which one to test against, so callers get null and
    // must allow for it.
    const std::vector<const SpeechManager*> all = check.Assets<SpeechManager>();
    return all.size() == 1 ? all[0] : nullptr;
}

// Asks the VariablesManager assets in turn; the first one that knows the ID decides, and null
// means that none does.
const GVar* GlobalVariable(const Checker& check, int id) {
    for (const VariablesManager* vars : check.Assets<VariablesManager>()) {
        if (const GVar* var = vars->GetVariable(id)) return var;
    }
    return nullptr;
}

void CheckVolume(Checker& check, const char* field, float volume) {
    // The test is for the good range, so a NaN, for which both comparisons are false, is reported
    // as well.
    if (volume >= 0 && volume <= 1) return;
    check.Problem(field, "expected a volume from 0 to 1, got " + engine::FormatFloat(volume));
}

// An empty group name is accepted. The first group found with the name settles the result, good or
// bad, so a group of the same name in a later mixer is not looked at.
void CheckMixerGroup(Checker& check, const char* field, const std::string& group, const std::string& parameter) {
    if (group.empty()) return;
    for (const engine::AudioMixer* mixer : check.Assets<engine::AudioMixer>()) {
        for (const engine::AudioMixerGroup& g : mixer->groups) {
            if (g.name != group) continue;
            for (const engine::AudioMixerParameter& p : mixer->exposedParameters) {
                // The parameter has to belong to this very group; one of the same name exposed for
                // another group does not count.
                if (p.name == parameter && p.group == group) return;
            }
            check.Problem(field, "expected mixer group '" + group + "' to expose the parameter '" + parameter + "'");
            return;
        }
    }
    check.Problem(field, "expected the name of a group of an audio mixer, got '" + group + "'");
}

// typeName appears only in the messages, so callers must pass the name that matches type. A
// missing variable and one of the wrong type get different messages.
void NeedsVariable(Checker& check, const char* field, int id, VariableType type, const char* typeName) {
    const GVar* var = GlobalVariable(check, id);
    if (!var) {
        check.Problem(
            field, "expected the ID of a global " + std::string(typeName) + " variable, got " + engine::FormatInt(id));
    } else if (var->type != type) {
        check.Problem(field, "expected a global " + std::string(typeName) + " variable, variable " +
                                 engine::FormatInt(id) + " is of another type");
    }
}

}  // namespace

void CheckSpeechManager(const SpeechManager& speech, Checker& check) {
    if (speech.languages.empty()) {
        check.Problem("languages", "expected at least one name: the language the texts are written in");
    }
    // The flags belong to the languages by position, so both lists need the same length.
    if (speech.languageIsRightToLeft.size() != speech.languages.size()) {
        check.Problem("languageIsRightToLeft", "expected one flag per language (" + Num(speech.languages.size()) +
                                                   "), got " + Num(speech.languageIsRightToLeft.size()));
    }
    // The first language is the line's own text, so three languages need two translations. The
    // test for an empty list keeps the unsigned size() - 1 from wrapping round to a huge number.
    const std::size_t translations = speech.languages.empty() ? 0 : speech.languages.size() - 1;
    std::map<int, std::size_t> seen;
    for (std::size_t i = 0; i < speech.lines.size(); ++i) {
        const SpeechLine& line = speech.lines[i];
        const std::string at = "lines[" + Num(i) + "]";
        if (line.lineID < 0) {
            check.Problem(at + ".lineID", "expected a line ID of 0 or more, got " + engine::FormatInt(line.lineID));
        } else if (auto [it, added] = seen.emplace(line.lineID, i); !added) {
            check.Problem(at + ".lineID", "expected a line ID of its own, " + engine::FormatInt(line.lineID) +
                                              " is also the ID of lines[" + Num(it->second) + "]");
        }
        if (line.translationText.size() != translations) {
            check.Problem(at + ".translationText", "expected one translation per language after the first (" +
                                                       Num(translations) + "), got " +
                                                       Num(line.translationText.size()));
        }
    }
}

void CheckTranslatableText(const TranslatableText& text, Checker& check) {
    const SpeechManager* speech = TheSpeechManager(check);
    // A negative ID is reported in every case. Without a single SpeechManager, an ID of 0 or more
    // passes, since there is nothing to look it up in.
    if (text.lineID >= 0 && (!speech || speech->GetLine(text.lineID))) return;
    check.Problem("lineID", "expected the ID of a line of the speech settings, got " + engine::FormatInt(text.lineID));
}

void CheckOptionSettings(const SettingsManager& settings, Checker& check) {
    CheckVolume(check, "defaultSfxVolume", settings.defaultSfxVolume);
    CheckVolume(check, "defaultMusicVolume", settings.defaultMusicVolume);
    CheckVolume(check, "defaultSpeechVolume", settings.defaultSpeechVolume);
    if (const SpeechManager* speech = TheSpeechManager(check)) {
        const int n = static_cast<int>(speech->languages.size());
        // With three languages the values 0 to 2 pass and 3 is reported.
        const auto inRange = [&](const char* field, int value) {
            if (value >= 0 && value < n) return;
            check.Problem(field, "expected a language 0.." + engine::FormatInt(n - 1) +
                                     " of the speech settings, got " + engine::FormatInt(value));
        };
        inRange("defaultLanguage", settings.defaultLanguage);
        inRange("defaultVoiceLanguage", settings.defaultVoiceLanguage);
    }
    // The group names are tested only when the volumes are controlled through mixer groups.
    if (settings.volumeControl != VolumeControl::AudioMixerGroups) return;
    CheckMixerGroup(check, "musicMixerGroup", settings.musicMixerGroup, settings.musicAttentuationParameter);
    CheckMixerGroup(check, "sfxMixerGroup", settings.sfxMixerGroup, settings.sfxAttentuationParameter);
    CheckMixerGroup(check, "speechMixerGroup", settings.speechMixerGroup, settings.speechAttentuationParameter);
}

void CheckOptionSet(const ActionOptionSet& action, Checker& check) {
    // index is a language number only for the Language method, and it is left untested when
    // indexParameterID is set. No upper bound is tested, because RuntimeLanguages::CreateLanguage
    // can add languages while the game runs.
    if (action.method != OptionSetMethod::Language || action.indexParameterID >= 0) return;
    if (action.index < 0)
        check.Problem("index", "expected a language number of 0 or more, got " + engine::FormatInt(action.index));
}

void CheckManageProfiles(const ActionManageProfiles& action, Checker& check) {
    // Renaming needs the label variable in every case, creating only with useCustomLabel.
    const bool needsLabel = action.manageProfileType == ManageProfileType::RenameProfile ||
                            (action.manageProfileType == ManageProfileType::CreateProfile && action.useCustomLabel);
    if (needsLabel) NeedsVariable(check, "varID", action.varID, VariableType::String, "String");
    // Creating addresses no existing profile, so a deleteProfileType left over in such an action
    // does not call for a slot variable.
    if (action.manageProfileType != ManageProfileType::CreateProfile &&
        action.deleteProfileType == DeleteProfileType::SlotIndexFromVariable) {
        NeedsVariable(check, "slotVarID", action.slotVarID, VariableType::Integer, "Integer");
    }
    // The field name is empty because the setting lies outside the action. Each SettingsManager
    // with useProfiles off adds a problem.
    for (const SettingsManager* settings : check.Assets<SettingsManager>()) {
        if (!settings->useProfiles)
            check.Problem("", "expected the settings' useProfiles to be on for profile actions");
    }
}

}  // namespace Kelv::OptionsRules
