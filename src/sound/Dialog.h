#pragma once
// Dialog: the scene service that keeps the lines of speech being shown (Speech), steps their
// input in the frame update and their reveal in the late update, ends them, and answers who is
// speaking. Until the menus draw subtitles, it shows the latest live line itself on a canvas of
// its own ("Subtitles": speaker name and text at the bottom of the screen).
//
// - Starting a line while gameplay is free makes it background speech whatever was asked; a
//   new line ends every shown line of the same speaker (narration counts as one speaker).
// - Lines are removed in the late update, one per frame: the first found no longer alive.
// - The volumes of all sound objects are re-applied when a line with voice starts and when
//   a line ends, so ducking follows the speech.

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "sound/Speech.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

namespace Kelv {

class Char;

enum class SpeechMenuLimit : int { All = 0, BlockingOnly = 1, BackgroundOnly = 2 };
enum class SpeechMenuType : int {
    All = 0,
    CharactersOnly = 1,
    NarrationOnly = 2,
    SpecificCharactersOnly = 3,
    AllExceptSpecificCharacters = 4
};

class Dialog : public engine::Component {
public:
    std::vector<std::unique_ptr<Speech>> speechList;
    float conversationDelay = 0.1f;
    std::vector<std::string> richTextTags = {"b", "i", "size", "color"};
    std::vector<std::string> speechEventTokenKeys;

    Dialog() = default;
    // A copy (of a template) takes the settings; lines belong to the one that shows them.
    Dialog(const Dialog& other)
        : engine::Component(other),
          conversationDelay(other.conversationDelay),
          richTextTags(other.richTextTags),
          speechEventTokenKeys(other.speechEventTokenKeys) {}
    Dialog& operator=(const Dialog&) = delete;

    void OnAwake() {}
    void OnDestroy() override;

    Speech* StartDialog(Char* _speaker, const std::string& _text, bool isBackground = false, int lineID = -1,
                        bool noAnimation = false, bool preventSkipping = false);
    void _Update();
    void _LateUpdate();
    void EndSpeech(std::size_t i, bool stopCharacter);
    void KillDialog(Speech* speech);
    void KillDialog(bool stopCharacter, bool forceMenusOff, SpeechMenuLimit speechMenuLimit = SpeechMenuLimit::All,
                    SpeechMenuType speechMenuType = SpeechMenuType::All, const std::string& limitToCharacters = "");

    Speech* GetLatestSpeech() const;
    Speech* GetLiveSpeechWithID(int lineID) const;
    bool IsAnySpeechPlaying(bool ignoreBackgroundSpeech = false) const;
    bool CharacterIsSpeaking(const Char* _char) const;
    Char* GetSpeakingCharacter() const;
    void EndSpeechByCharacter(const Char* character);
    // Whether a line's voice audio is playing (other sounds duck under it).
    bool AudioIsPlaying() const;
    // Every live line with audio takes the player's speech volume now.
    void UpdateSpeechVolumes();

    // The source a line's voice plays on: the speaker's own, else the narrator's (made on this
    // object when first needed).
    engine::AudioSource* SourceFor(Char* speaker);
    // The text the subtitle line shows now ("" when none).
    std::string SubtitleText() const;

    BOOST_DESCRIBE_CLASS(Dialog, (), (conversationDelay, richTextTags, speechEventTokenKeys), (), ())

private:
    static bool MeetsConditions(const Speech& speech, SpeechMenuLimit limit, SpeechMenuType type,
                                const std::string& limitToCharacters);
    void DrawSubtitle();

    engine::Ref<engine::AudioSource> narratorAudioSource;
    engine::Ref<engine::GameObject> subtitleCanvas;
    engine::Ref<engine::Text> subtitleText;
    const Speech* shownSpeech = nullptr;
    std::size_t shownLength = 0;
};

}  // namespace Kelv
