#pragma once
// RuntimeLanguages: the running languages service. It gives the text of a line in a language,
// knows which languages read right to left, and takes in translations while the game runs.
// Language numbers are those of the options: 0 is the text as written, k >= 1 the k-th entry of
// the line's translations.
//
// The line table points at the speech settings' own lines, so translations added at run time
// (CreateLanguage, ImportRuntimeTranslation, UpdateRuntimeTranslation) change the shared asset
// for the rest of the run and survive every rebuild of the table; none of them is saved.
//
// Lookups never fail: a missing line or translation gives the text as written (or "" for a
// translation the line does not have), with a warning. A bad row of a translation file is
// reported and skipped; the rest of the file is still read.
//
// Per-frame use: Translate returns a view of stored text and allocates nothing when it finds
// the line; GetTranslation is the copying form with the full logging.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "options/Options.h"

namespace Kelv {

struct SpeechLine;

class RuntimeLanguages : public engine::Component {
public:
    // Fills the language lists from the speech settings (start-up, before the options load).
    void OnAwake();

    const std::vector<std::string>& Languages() const { return languages; }

    // The text of a line in a language.
    std::string GetTranslation(const std::string& originalText, int _lineID, int language);
    // The same without copying: a view of the stored translation or of originalText (which
    // must outlive the view). Lines without an ID (-1) are not reported.
    std::string_view Translate(std::string_view originalText, int _lineID, int language);
    // A copy of the line's translations; empty for -1 or an unknown line.
    std::vector<std::string> GetTranslations(int _lineID) const;
    // GetTranslation(t.GetTranslatableString(i), t.GetTranslationID(i), the options' language).
    template <class Translatable>
    std::string GetTranslatableText(const Translatable& translatable, int index = 0);

    // Replaces translation `languageIndex` (>= 1) of a line that has it.
    void UpdateRuntimeTranslation(int lineID, int languageIndex, const std::string& translationText);
    // The flag of that language; an index without a flag (negative included) and an unknown
    // name give language 0's flag.
    bool LanguageReadsRightToLeft(int languageIndex);
    bool LanguageReadsRightToLeft(const std::string& languageName);
    // Adds a language; every line starts with its text as written as the new translation.
    void CreateLanguage(const std::string& name, bool isRTL);
    // Reads a translation file into the language of that name (made when missing), taking the
    // texts of column newTextColumn (>= 1).
    void ImportRuntimeTranslation(std::string_view fileName, std::string_view fileText, const std::string& languageName,
                                  int newTextColumn, bool ignoreEmptyCells, bool isRTL);
    // Rebuilds the line table (unless speech files are named automatically and it is filled),
    // then starts loading the voice package of that language when packages are used.
    void LoadAssetPackage(int language);

    // A translation file of every line: a header ("ID", then the language names), then per
    // line its ID, its text and its translation into each of `languageIndices` (>= 1). False
    // with `error` when a text holds "|" or an index names no language.
    bool ExportTranslationFile(const std::vector<int>& languageIndices, std::string& out, std::string& error) const;

    static std::string AddLineBreaks(std::string_view text);

    BOOST_DESCRIBE_CLASS(RuntimeLanguages, (), (), (), ())

private:
    void ProcessTranslationFile(int i, std::string_view csvText, int newTextColumn, bool ignoreEmptyCells);
    SpeechLine* FindLine(int lineID) const;

    std::unordered_map<int, SpeechLine*> speechLinesDictionary;
    std::vector<std::string> languages;
    std::vector<bool> languageIsRightToLeft;
    std::vector<std::string> languageAudioAssetPackages;
    std::vector<std::string> languageLipsyncAssetPackages;
};

template <class Translatable>
std::string RuntimeLanguages::GetTranslatableText(const Translatable& translatable, int index) {
    return GetTranslation(translatable.GetTranslatableString(index), translatable.GetTranslationID(index),
                          Options::GetLanguage());
}

}  // namespace Kelv
