#pragma once
// The speech actions: "Play speech" shows a line (or each line of a multi-line text in turn)
// and waits for it; "Stop speech" ends lines at once; "Wait for speech" waits until a
// character has stopped speaking.
//
// A line started while gameplay is free is background speech and does not hold its list.
// Skipping "Play speech" ends every shown line and still writes the line to the speech log.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "actions/Action.h"
#include "engine/Ref.h"
#include "sound/Dialog.h"

namespace Kelv {

class Char;
class Speech;

class ActionSpeech : public Action {
public:
    int constantID = 0;
    int parameterID = -1;
    int messageParameterID = -1;
    bool isPlayer = false;
    engine::Ref<Char> speaker;
    std::string messageText;
    int lineID = -1;
    std::vector<int> multiLineIDs;
    bool isBackground = false;
    bool noAnimation = false;
    float waitTimeOffset = 0;
    int splitIndex = 0;
    bool splitDelay = false;
    bool runActionListInBackground = false;

    ActionSpeech();
    KELV_ACTION_CLONE(ActionSpeech)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

    // The text's lines: split at newlines and at the two characters backslash and n.
    static std::vector<std::string> SplitLines(const std::string& text);

    BOOST_DESCRIBE_CLASS(ActionSpeech, (Action),
                         (constantID, parameterID, messageParameterID, isPlayer, speaker, messageText, lineID,
                          multiLineIDs, isBackground, noAnimation, waitTimeOffset, runActionListInBackground),
                         (), ())

private:
    // Starts the line at splitIndex; false when there was nothing to say.
    bool StartSpeech();
    int LineIDOf(int index) const;

    engine::Ref<Char> runtimeSpeaker;
    Speech* speech = nullptr;
    std::string runtimeMessage;
    ParameterList* parameters = nullptr;
    bool inFinalWait = false;
    bool inLinePause = false;
};

class ActionSpeechStop : public Action {
public:
    bool forceMenus = false;
    SpeechMenuLimit speechMenuLimit = SpeechMenuLimit::All;
    SpeechMenuType speechMenuType = SpeechMenuType::All;
    std::string limitToCharacters;

    ActionSpeechStop();
    KELV_ACTION_CLONE(ActionSpeechStop)
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionSpeechStop, (Action), (forceMenus, speechMenuLimit, speechMenuType, limitToCharacters),
                         (), ())
};

class ActionSpeechWait : public Action {
public:
    int constantID = 0;
    int parameterID = -1;
    bool isPlayer = false;
    engine::Ref<Char> speaker;

    ActionSpeechWait();
    KELV_ACTION_CLONE(ActionSpeechWait)
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override {}

    BOOST_DESCRIBE_CLASS(ActionSpeechWait, (Action), (constantID, parameterID, isPlayer, speaker), (), ())

private:
    engine::Ref<Char> runtimeSpeaker;
};

void RegisterSpeechActions();

}  // namespace Kelv
