/*
 * Runs the speech actions as small state machines that are called again and again. Run returns a
 * delay while there is something to wait for, and 0 with isRunning cleared once the action is
 * done. AssignValues must come first, because it resolves the speaker and the text that the run
 * then uses. For playing speech, StartSpeech picks, translates and starts one line through the
 * Dialog service, and later Run calls watch that line until it ends, then move on to the next line
 * or a closing delay. The Dialog owns the lines, so the pointer kept between calls is checked
 * against its list before use.
 */
#include "sound/SpeechActions.h"

#include "actions/ActionRegistration.h"
#include "actions/VariableActions.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/loader/Checker.h"
#include "motion/Char.h"
#include "motion/Player.h"
#include "sound/SoundRules.h"
#include "sound/SoundServices.h"
#include "sound/Speech.h"
#include "sound/SpeechManager.h"

namespace Kelv {

namespace {

// Looks the pointer up by address in the dialog's list and reads isAlive only through a match, so
// a line that the dialog has already dropped is never dereferenced. A line still listed but no
// longer alive counts as ended.
bool IsLive(const Dialog* dialog, const Speech* speech) {
    if (!dialog || !speech) return false;
    for (const auto& s : dialog->speechList) {
        if (s.get() == speech) return s->isAlive;
    }
    return false;
}

}  // namespace

// ---- Play speech ----

ActionSpeech::ActionSpeech() {
    category = ActionCategory::Dialogue;
    title = "Play speech";
    description = "Makes a Character talk, or - if no Character is specified - displays a message.";
}

// The result holds at least one entry: an empty text gives one empty line, and "a\n" gives "a" and
// an empty line.
std::vector<std::string> ActionSpeech::SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lines.emplace_back();
        } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            lines.emplace_back();
            // Steps over the n as well, or it would become the first letter of the new line. A
            // backslash at the very end of the text stays as plain text.
            ++i;
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

void ActionSpeech::AssignValues(ParameterList* _parameters) {
    // Kept because StartSpeech converts the tokens in the text later, once per line, so the list
    // has to outlive the run.
    parameters = _parameters;
    Char* found = nullptr;
    if (isPlayer) {
        found = ViriZeredoz::player();
    } else {
        found = AssignFile<Char>(_parameters, parameterID, constantID, speaker.Get());
    }
    runtimeSpeaker = engine::Ref<Char>(found);
    runtimeMessage = AssignString(_parameters, messageParameterID, messageText);
}

// The first line uses lineID and later ones use multiLineIDs shifted by one: with IDs {11, 12},
// index 2 gives 12 and index 3 gives -1.
int ActionSpeech::LineIDOf(int index) const {
    if (index <= 0) return lineID;
    const auto at = static_cast<std::size_t>(index - 1);
    return at < multiLineIDs.size() ? multiLineIDs[at] : -1;
}

// On an early false the speech member keeps its old value, so Run sets it to null before each
// call.
bool ActionSpeech::StartSpeech() {
    const SpeechManager* settings = ViriZeredoz::speechManager();
    Dialog* dialog = ViriZeredoz::dialog();
    if (!settings || !dialog) return false;
    std::string text = SoundServices::TranslateLine(runtimeMessage, lineID);
    int id = lineID;
    if (settings->separateLines) {
        // Splits the untranslated text and translates each part under its own ID, so a translation
        // cannot change how many lines Run counts.
        const std::vector<std::string> lines = SplitLines(runtimeMessage);
        if (lines.size() > 1) {
            // Clamps the index into the list: with three lines, -1 becomes 0 and 5 becomes 2.
            const std::size_t at = std::min(static_cast<std::size_t>(std::max(splitIndex, 0)), lines.size() - 1);
            id = LineIDOf(static_cast<int>(at));
            text = SoundServices::TranslateLine(lines[at], id);
        }
    } else {
        // Splitting and joining again turns each typed backslash and n into a real newline, while
        // the text stays one line of speech.
        std::string joined;
        const std::vector<std::string> lines = SplitLines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
        text = joined;
    }
    if (text.empty()) return false;
    // Comes after the translation, so tokens inside a translated text are converted too.
    text = VariableText::ConvertTokens(text, 0, nullptr, parameters);
    speech = dialog->StartDialog(runtimeSpeaker.Get(), text, isBackground || runActionListInBackground, id, noAnimation,
                                 false);
    return speech != nullptr;
}

float ActionSpeech::Run() {
    const SpeechManager* settings = ViriZeredoz::speechManager();
    Dialog* dialog = ViriZeredoz::dialog();
    if (!settings || !dialog) {
        KelvDebug::Log("No Speech Manager present");
        return 0;
    }
    if (!isRunning) {
        splitIndex = 0;
        inFinalWait = inLinePause = false;
        speech = nullptr;
        if (!StartSpeech()) return 0;
        // A background line leaves isRunning false, so the action ends at once and nothing here
        // follows the line any further.
        if (speech->isBackground) {
            const std::vector<std::string> lines = SplitLines(runtimeMessage);
            if (settings->separateLines && lines.size() > 1) {
                KelvDebug::LogWarning(
                    "Cannot separate multiple speech lines when 'Is Background?' is checked - will "
                    "only play '" +
                    lines[0] + "'");
            }
            return 0;
        }
        isRunning = true;
        return defaultPauseTime;
    }
    // Reached on the call after the closing delay. It is tested before the line itself, because
    // speech is already null by then.
    if (inFinalWait) {
        isRunning = false;
        return 0;
    }
    if (inLinePause) {
        inLinePause = false;
        // The index moves on only after the pause, so during the pause it still names the line
        // that has just ended.
        ++splitIndex;
        // The result is not needed: if the line is empty, speech stays null and the next call goes
        // on to the line after it.
        StartSpeech();
        return defaultPauseTime;
    }
    if (speech && IsLive(dialog, speech)) {
        if (speech->continueFromSpeech) {
            // Clears the request so that it counts once. The action ends here while the line
            // itself goes on showing.
            speech->continueFromSpeech = false;
            isRunning = false;
            return 0;
        }
        return defaultPauseTime;
    }
    speech = nullptr;
    // With two lines, index 0 passes as 1 < 2 and starts the second line; index 1 fails as 2 < 2
    // and falls through to the closing delay.
    if (settings->separateLines && splitIndex + 1 < static_cast<int>(SplitLines(runtimeMessage).size())) {
        if (settings->separateLinePause > 0) {
            inLinePause = true;
            return settings->separateLinePause;
        }
        ++splitIndex;
        StartSpeech();
        return defaultPauseTime;
    }
    if (waitTimeOffset > 0) {
        inFinalWait = true;
        return waitTimeOffset;
    }
    isRunning = false;
    return 0;
}

// Without a dialog nothing is logged. Otherwise one entry covers the whole text, even when it
// would have been spoken as several lines.
void ActionSpeech::Skip() {
    isRunning = false;
    Dialog* dialog = ViriZeredoz::dialog();
    if (!dialog) return;
    dialog->KillDialog(true, true, SpeechMenuLimit::All, SpeechMenuType::All, "");
    SoundServices::StopTalking(runtimeSpeaker.Get());
    SpeechLog entry;
    entry.fullText = runtimeMessage;
    entry.speakerName = runtimeSpeaker ? runtimeSpeaker->gameObject().GetName() : "Narrator";
    entry.lineID = lineID;
    SoundServices::AddToSpeechLog(entry);
}

// ---- Stop speech ----

ActionSpeechStop::ActionSpeechStop() {
    category = ActionCategory::Dialogue;
    title = "Stop speech";
    description = "Ends any currently-playing speech instantly.";
}

// Finishes in a single call, and does nothing when there is no dialog.
float ActionSpeechStop::Run() {
    if (Dialog* dialog = ViriZeredoz::dialog()) {
        dialog->KillDialog(true, forceMenus, speechMenuLimit, speechMenuType, limitToCharacters);
    }
    return 0;
}

// ---- Wait for speech ----

ActionSpeechWait::ActionSpeechWait() {
    category = ActionCategory::Dialogue;
    title = "Wait for speech";
    description = "Waits until a particular character has stopped speaking.";
}

void ActionSpeechWait::AssignValues(ParameterList* parameters) {
    Char* found =
        isPlayer ? ViriZeredoz::player() : AssignFile<Char>(parameters, parameterID, constantID, speaker.Get());
    runtimeSpeaker = engine::Ref<Char>(found);
}

// Asks the dialog afresh on each call instead of holding on to a line. A missing speaker ends the
// wait with a warning, and a missing dialog counts as silence.
float ActionSpeechWait::Run() {
    Char* who = runtimeSpeaker.Get();
    if (!who) {
        KelvDebug::LogWarning("No speaker set.");
        return 0;
    }
    const Dialog* dialog = ViriZeredoz::dialog();
    if (dialog && dialog->CharacterIsSpeaking(who)) {
        isRunning = true;
        return defaultPauseTime;
    }
    isRunning = false;
    return 0;
}

void RegisterSpeechActions() {
    // The loader's tables live as long as the process; a second registration (every test
    // world makes one) would add each rule again.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // An action class added to this file needs its own entry here, after the guard.
    RegisterAction<ActionSpeech>("ActionSpeech").Summary("Dialogue: makes a character speak a line, or shows a message without one.").Rule(&SoundRules::Speech);
    RegisterAction<ActionSpeechStop>("ActionSpeechStop").Summary("Stop speech: ends lines that are playing.").Rule(&SoundRules::SpeechStop);
    RegisterAction<ActionSpeechWait>("ActionSpeechWait").Summary("Wait for speech: waits until a character's line ends.");
}

}  // namespace Kelv
