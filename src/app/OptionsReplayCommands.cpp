/*
 * Gives replay scripts commands that change the language and the volumes and that check options,
 * profile and system language. Changes go through Kelv::Options, while expect option loads the
 * active profile back from the store rather than reading the options in memory. Arguments that can
 * be judged from the script alone are refused by checks given at registration; what depends on the
 * running game, such as its languages, is refused by the handler. The handlers rely on those
 * checks having passed and do not repeat them.
 */
#include "app/OptionsReplayCommands.h"

#include <cmath>

#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/Platform.h"
#include "engine/backend/headless/ReplayScript.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"

namespace app {

namespace {

using engine::ReplayArg;
using engine::ReplayCall;
using engine::ReplayContext;
using engine::ReplayOutcome;

// Shown when a name is refused; it has to list the same names that StoredOption tests below.
constexpr const char* kOptionNames =
    "language, voiceLanguage, subtitles, sfxVolume, musicVolume, speechVolume or label";

// The stored value of an option as text; false for an unknown name.
bool StoredOption(const Kelv::OptionsData& stored, const std::string& name, std::string& value, bool& isVolume) {
    isVolume = false;
    // Languages come out as their index, so a script writes expect option language 1 and not a
    // language name.
    if (name == "language")
        value = engine::FormatInt(stored.language);
    else if (name == "voiceLanguage")
        value = engine::FormatInt(stored.voiceLanguage);
    else if (name == "subtitles")
        value = stored.showSubtitles ? "true" : "false";
    else if (name == "label")
        value = stored.label;
    else {
        // Set for an unknown name too, so isVolume means something only when the function returns
        // true.
        isVolume = true;
        if (name == "sfxVolume")
            value = engine::FormatFloat(stored.sfxVolume);
        else if (name == "musicVolume")
            value = engine::FormatFloat(stored.musicVolume);
        else if (name == "speechVolume")
            value = engine::FormatFloat(stored.speechVolume);
        else
            return false;
    }
    return true;
}

ReplayOutcome ExpectOption(ReplayContext&, const ReplayCall& call) {
    const std::optional<Kelv::OptionsData> stored =
        Kelv::Options::LoadPrefsFromID(Kelv::Options::GetActiveProfileID(), false, false);
    if (!stored) return ReplayOutcome::Failed("no stored options profile");
    std::string value;
    bool isVolume = false;
    // The result can be ignored: the check at registration has already refused the names
    // StoredOption does not know.
    StoredOption(*stored, call.args[0].text, value, isVolume);
    const std::string& wanted = call.args[1].text;
    if (isVolume) {
        // Volumes are compared as numbers with a tolerance, not as text: a stored 0.5 matches
        // 0.5005 but not 0.502. If either side does not parse, control falls through to the
        // failure below, which quotes the stored value.
        const std::optional<double> want = engine::ParseDouble(wanted);
        const std::optional<double> got = engine::ParseDouble(value);
        if (want && got && std::fabs(*want - *got) <= 0.001) return ReplayOutcome::Ok();
    } else if (value == wanted) {
        return ReplayOutcome::Ok();
    }
    return ReplayOutcome::Failed("\"" + value + "\"");
}

ReplayOutcome SetLanguage(ReplayContext&, const ReplayCall& call) {
    const Kelv::RuntimeLanguages* languages = Kelv::ViriZeredoz::runtimeLanguages();
    if (!languages) return ReplayOutcome::Failed("no RuntimeLanguages service");
    const std::vector<std::string>& names = languages->Languages();
    const std::string& wanted = call.args[0].text;
    int index = -1;
    // A whole number is taken as an index before names are looked at. The index stays -1 when the
    // text is no number and matches no name.
    if (std::optional<int> number = engine::ParseInt(wanted)) {
        index = *number;
    } else {
        // The loop runs to the end without a break, so if two languages shared a name the last one
        // would win.
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == wanted) index = static_cast<int>(i);
        }
    }
    // One range test covers both routes: with 3 languages, 0 to 2 pass, while 3, a negative number
    // and an unmatched name are refused with the list of known names.
    if (index < 0 || index >= static_cast<int>(names.size())) {
        std::string known;
        for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
        return ReplayOutcome::Failed("no language " + wanted + " (the game has " + known + ")");
    }
    Kelv::Options::SetLanguage(index);
    return ReplayOutcome::Ok();
}

// Doubles as the test for a valid word: the check at registration asks only whether there is a
// value, and SetVolume then uses it.
std::optional<Kelv::SoundType> VolumeType(const std::string& word) {
    if (word == "sfx") return Kelv::SoundType::SFX;
    if (word == "music") return Kelv::SoundType::Music;
    if (word == "speech") return Kelv::SoundType::Speech;
    return std::nullopt;
}

// What a volume slider does: store the volume, re-apply it to the sound objects, set the mixer.
ReplayOutcome SetVolume(ReplayContext&, const ReplayCall& call) {
    // Dereferenced without a test, which holds only because the check at registration refuses
    // other words.
    const Kelv::SoundType type = *VolumeType(call.args[0].text);
    if (!Kelv::Options::optionsData) return ReplayOutcome::Failed("no options profile is loaded");
    Kelv::Options::SetVolume(type, static_cast<float>(call.args[1].number));
    // This call gets the type but no number, so the new volume has to be stored before it.
    Kelv::Options::ApplyVolumeToMixer(type);
    return ReplayOutcome::Ok();
}

}  // namespace

void RegisterOptionsReplayCommands() {
    engine::RegisterReplayCommand(engine::ReplayCommand{"set volume",
                                                        {{ReplayArg::Word, ReplayArg::Number}},
                                                        "set volume sfx|music|speech VOLUME",
                                                        [](const ReplayCall& call) -> std::string {
                                                            if (!VolumeType(call.args[0].text))
                                                                return "expected sfx, music or speech, got '" +
                                                                       call.args[0].text + "'";
                                                            // Both ends are allowed: 0 and 1 pass, 1.01 does
                                                            // not.
                                                            if (call.args[1].number < 0 || call.args[1].number > 1)
                                                                return "a volume is 0 to 1";
                                                            return {};
                                                        },
                                                        SetVolume});
    engine::RegisterReplayCommand(
        engine::ReplayCommand{"expect option",
                              {{ReplayArg::Word, ReplayArg::Text}},
                              "expect option NAME VALUE",
                              [](const ReplayCall& call) -> std::string {
                                  std::string value;
                                  bool isVolume = false;
                                  // Run on default options purely to learn whether the name is
                                  // known; the text it yields is dropped. The check and
                                  // ExpectOption thus share one set of names.
                                  if (StoredOption(Kelv::OptionsData(), call.args[0].text, value, isVolume)) return {};
                                  return "NAME is " + std::string(kOptionNames) + ", got '" + call.args[0].text + "'";
                              },
                              ExpectOption});
    // There is no check here because whether an index or name exists depends on the running game's
    // list, which SetLanguage reads.
    engine::RegisterReplayCommand(
        engine::ReplayCommand{"set language", {{ReplayArg::Text}}, "set language INDEX|NAME", {}, SetLanguage});
    engine::RegisterReplayCommand(engine::ReplayCommand{
        "expect profile", {{ReplayArg::Int}}, "expect profile ID", {}, [](ReplayContext&, const ReplayCall& call) {
            const int active = Kelv::Options::GetActiveProfileID();
            if (active == call.args[0].integer) return ReplayOutcome::Ok();
            return ReplayOutcome::Failed(engine::FormatInt(active));
        }});
    engine::RegisterReplayCommand(engine::ReplayCommand{"expect system language",
                                                        {{ReplayArg::Word}},
                                                        "expect system language NAME",
                                                        {},
                                                        [](ReplayContext&, const ReplayCall& call) {
                                                            // The comparison is exact, letter case included, and
                                                            // a failure quotes the name the game really sees.
                                                            const std::string language = engine::SystemLanguage();
                                                            if (language == call.args[0].text)
                                                                return ReplayOutcome::Ok();
                                                            return ReplayOutcome::Failed("\"" + language + "\"");
                                                        }});
}

}  // namespace app
