#pragma once
// The mistakes in the data of options and languages that `kelvarium check` reports: speech
// lines without a translation per language or sharing an ID, texts naming lines that do not
// exist, option defaults out of range, mixer groups and variables that are not there.

namespace engine::loader {
class Checker;
}

namespace Kelv {

class ActionManageProfiles;
class ActionOptionSet;
class SettingsManager;
class SpeechManager;
class TranslatableText;

namespace OptionsRules {

void CheckSpeechManager(const SpeechManager& speech, engine::loader::Checker& check);
void CheckTranslatableText(const TranslatableText& text, engine::loader::Checker& check);
void CheckOptionSettings(const SettingsManager& settings, engine::loader::Checker& check);
void CheckOptionSet(const ActionOptionSet& action, engine::loader::Checker& check);
void CheckManageProfiles(const ActionManageProfiles& action, engine::loader::Checker& check);

}  // namespace OptionsRules

}  // namespace Kelv
