#pragma once
// One options profile: the player's languages, subtitles and volumes, the values of the global
// variables linked to the options and the labels of the save games made under it. Stored apart
// from save games (Options), so it survives a new game and every load.
//
// Every constructor names the profile "Profile " + (ID + 1). The copy constructor form
// OptionsData(other, ID) takes the six option values, linkedVariables and saveFileNames of
// another profile, with lastSaveID -1 and the default label of the new ID.

#include <string>

#include <boost/describe/class.hpp>

namespace Kelv {

struct OptionsData {
    int language = 0;       // 0: the language the game's texts are written in
    int voiceLanguage = 0;  // used only when voice and text languages are kept apart
    bool showSubtitles = false;
    float sfxVolume = 0.9f;
    float musicVolume = 0.6f;
    float speechVolume = 1.0f;
    std::string linkedVariables;  // the variable string of the options-linked global variables
    std::string saveFileNames;    // ID ":" escaped label, joined by "|"
    int lastSaveID = -1;
    std::string label = DefaultLabel(0);
    int ID = 0;

    OptionsData() = default;
    explicit OptionsData(int _ID) : label(DefaultLabel(_ID)), ID(_ID) {}
    OptionsData(int _language, int _voiceLanguage, bool _showSubtitles, float _sfxVolume, float _musicVolume,
                float _speechVolume, int _ID)
        : language(_language),
          voiceLanguage(_voiceLanguage),
          showSubtitles(_showSubtitles),
          sfxVolume(_sfxVolume),
          musicVolume(_musicVolume),
          speechVolume(_speechVolume),
          label(DefaultLabel(_ID)),
          ID(_ID) {}
    OptionsData(const OptionsData& _optionsData, int _ID)
        : language(_optionsData.language),
          voiceLanguage(_optionsData.voiceLanguage),
          showSubtitles(_optionsData.showSubtitles),
          sfxVolume(_optionsData.sfxVolume),
          musicVolume(_optionsData.musicVolume),
          speechVolume(_optionsData.speechVolume),
          linkedVariables(_optionsData.linkedVariables),
          saveFileNames(_optionsData.saveFileNames),
          label(DefaultLabel(_ID)),
          ID(_ID) {}
    OptionsData(const OptionsData&) = default;
    OptionsData& operator=(const OptionsData&) = default;

    static std::string DefaultLabel(int id) { return "Profile " + std::to_string(id + 1); }

    BOOST_DESCRIBE_CLASS(OptionsData, (),
                         (language, voiceLanguage, showSubtitles, sfxVolume, musicVolume, speechVolume, linkedVariables,
                          saveFileNames, lastSaveID, label, ID),
                         (), ())
};

}  // namespace Kelv
