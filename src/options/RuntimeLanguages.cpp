/*
 * Keeps the running list of languages and finds the text of a speech line in one of them. OnAwake
 * copies the language lists, but the lines are not copied: speechLinesDictionary points into the
 * SpeechManager's own lines, so a changed translation changes them directly. Lookups find nothing
 * until LoadAssetPackage has filled that dictionary. Language 0 is the original text, and language
 * n is at translationText[n - 1]. An import picks or creates its language, then writes the file's
 * cells one by one through UpdateRuntimeTranslation.
 */
#include "options/RuntimeLanguages.h"

#include "core/DodEduz.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "options/OptionsServices.h"
#include "options/TranslationFile.h"
#include "sound/SpeechManager.h"

namespace Kelv {

void RuntimeLanguages::OnAwake() {
    // The speech manager is asked for only once GetReferences succeeds; otherwise the lists stay
    // as they are.
    const SpeechManager* speech = DodEduz::GetReferences() ? ViriZeredoz::speechManager() : nullptr;
    if (!speech) return;
    languages = speech->languages;
    languageIsRightToLeft = speech->languageIsRightToLeft;
    languageAudioAssetPackages = speech->languageAudioAssetPackages;
    languageLipsyncAssetPackages = speech->languageLipsyncAssetPackages;
}

SpeechLine* RuntimeLanguages::FindLine(int lineID) const {
    const auto it = speechLinesDictionary.find(lineID);
    return it == speechLinesDictionary.end() ? nullptr : it->second;
}

void RuntimeLanguages::LoadAssetPackage(int language) {
    SpeechManager* speech = ViriZeredoz::speechManager();
    if (!speech) return;
    // With autoNameSpeechFiles on, a dictionary that is already filled is kept; otherwise it is
    // rebuilt. It holds addresses of elements of speech->lines, so a change that moves those
    // elements makes it stale until the next rebuild. When lines share an ID, the last one is
    // kept.
    if (!(speech->autoNameSpeechFiles && !speechLinesDictionary.empty())) {
        speechLinesDictionary.clear();
        for (SpeechLine& line : speech->lines) speechLinesDictionary[line.lineID] = &line;
    }
    if (speech->useAssetPackages) OptionsServices::LoadVoicePackage(language);
}

// The returned view points into originalText or into the stored translation, so it must not
// outlive either. Language 0, a negative language, an empty text and line ID -1 give the original
// back without a message.
std::string_view RuntimeLanguages::Translate(std::string_view originalText, int _lineID, int language) {
    if (language == 0 || originalText.empty() || _lineID == -1 || language < 0) return originalText;
    const SpeechLine* line = FindLine(_lineID);
    if (!line) {
        KelvDebug::LogWarning("Cannot find translation for '" + std::string(originalText) + "' because it's Line ID (" +
                              engine::FormatInt(_lineID) + ") was not found in the Speech Manager.");
        return originalText;
    }
    // With two translations, language 2 reads translationText[1]; language 3 gets a warning and an
    // empty text, not the original.
    if (static_cast<std::size_t>(language) <= line->translationText.size()) {
        return line->translationText[static_cast<std::size_t>(language - 1)];
    }
    KelvDebug::LogWarning("A translation is being requested that does not exist!");
    return {};
}

// Returns a copy of its own, unlike Translate. Line ID -1 and a negative language are caught here
// first because Translate would pass over them without a log line.
std::string RuntimeLanguages::GetTranslation(const std::string& originalText, int _lineID, int language) {
    if (language == 0 || originalText.empty()) return originalText;
    if (_lineID == -1 || language < 0) {
        KelvDebug::Log("Cannot find translation for '" + originalText +
                       "' because the text has not been added to the Speech Manager.");
        return originalText;
    }
    return std::string(Translate(originalText, _lineID, language));
}

std::vector<std::string> RuntimeLanguages::GetTranslations(int _lineID) const {
    if (_lineID == -1) return {};
    const SpeechLine* line = FindLine(_lineID);
    return line ? line->translationText : std::vector<std::string>{};
}

void RuntimeLanguages::UpdateRuntimeTranslation(int lineID, int languageIndex, const std::string& translationText) {
    // Language 0 has no slot in translationText, and languageIndex - 1 would be below zero.
    if (languageIndex <= 0) {
        KelvDebug::LogWarning("The language index must be greater than zero.");
        return;
    }
    SpeechLine* line = FindLine(lineID);
    // An unknown line or a language beyond the line's translations is skipped without a message.
    // The list does not grow here, so the slot must already exist.
    if (line && static_cast<std::size_t>(languageIndex) <= line->translationText.size()) {
        line->translationText[static_cast<std::size_t>(languageIndex - 1)] = translationText;
    }
}

bool RuntimeLanguages::LanguageReadsRightToLeft(int languageIndex) {
    if (languageIndex >= 0 && static_cast<std::size_t>(languageIndex) < languageIsRightToLeft.size()) {
        return languageIsRightToLeft[static_cast<std::size_t>(languageIndex)];
    }
    // An index out of range takes the flag of language 0; an empty list first gets one false entry
    // so that element 0 exists.
    if (languageIsRightToLeft.empty()) languageIsRightToLeft.push_back(false);
    return languageIsRightToLeft[0];
}

// The first language with this name decides, and an unknown name is answered as language 0.
bool RuntimeLanguages::LanguageReadsRightToLeft(const std::string& languageName) {
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i] == languageName) return LanguageReadsRightToLeft(static_cast<int>(i));
    }
    return LanguageReadsRightToLeft(0);
}

void RuntimeLanguages::CreateLanguage(const std::string& name, bool isRTL) {
    languages.push_back(name);
    languageIsRightToLeft.push_back(isRTL);
    SpeechManager* speech = ViriZeredoz::speechManager();
    if (!speech) return;
    for (SpeechLine& line : speech->lines) {
        // The new slot starts with the original text, which shows until a translation replaces it.
        // Only the line that the dictionary holds for its ID is extended. With three languages
        // before, a line has two translations, and the new language 3 lands in translationText[2].
        if (FindLine(line.lineID) == &line) line.translationText.push_back(line.text);
    }
}

void RuntimeLanguages::ImportRuntimeTranslation(std::string_view fileName, std::string_view fileText,
                                                const std::string& languageName, int newTextColumn,
                                                bool ignoreEmptyCells, bool isRTL) {
    if (fileText.empty()) return;
    if (newTextColumn <= 0) {
        KelvDebug::LogWarning("Error importing language from " + std::string(fileName) +
                              " - newTextColumn must be greater than zero, as the first column is reserved for ID "
                              "numbers.");
        return;
    }
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i] != languageName) continue;
        // A language that already exists keeps its number; its reading direction is replaced and
        // its texts are updated in place.
        if (i < languageIsRightToLeft.size()) languageIsRightToLeft[i] = isRTL;
        ProcessTranslationFile(static_cast<int>(i), fileText, newTextColumn, ignoreEmptyCells);
        KelvDebug::Log("Updated language " + languageName);
        return;
    }
    // This has to come before the file is processed, because UpdateRuntimeTranslation writes only
    // into existing slots. The new language is the last in the list, hence the number size() - 1.
    CreateLanguage(languageName, isRTL);
    ProcessTranslationFile(static_cast<int>(languages.size()) - 1, fileText, newTextColumn, ignoreEmptyCells);
    KelvDebug::Log("Created new language " + languageName);
}

void RuntimeLanguages::ProcessTranslationFile(int i, std::string_view csvText, int newTextColumn,
                                              bool ignoreEmptyCells) {
    const TranslationFile::Grid grid = TranslationFile::Read(csvText);
    // The grid is addressed as grid[column][row], so its size is the number of columns; text
    // column 2 needs at least three.
    if (grid.size() <= static_cast<std::size_t>(newTextColumn)) {
        KelvDebug::LogWarning(
            "Cannot import translation file, as it does not have enough columns - searching for column index " +
            engine::FormatInt(newTextColumn));
        return;
    }
    const std::size_t rows = grid[0].size();
    if (rows < 2) return;
    // Row 0 is the header, as ExportTranslationFile writes it.
    for (std::size_t row = 1; row < rows; ++row) {
        const std::string& idCell = grid[0][row];
        if (idCell.empty()) continue;
        // An ID that does not fit an int is as unreadable as one with letters in it.
        const std::optional<int> id = engine::ParseInt(idCell);
        if (!id) {
            KelvDebug::LogWarning("Error importing translation (ID:" + idCell +
                                  ") - make sure that the CSV file is delimited by a '|' character.");
            continue;
        }
        std::string text = TranslationFile::AddLineBreaks(grid[static_cast<std::size_t>(newTextColumn)][row]);
        // With ignoreEmptyCells an empty cell leaves the present translation alone; without it,
        // the translation becomes empty.
        if (ignoreEmptyCells && text.empty()) continue;
        UpdateRuntimeTranslation(*id, i, text);
    }
}

// Builds the table row by row: the ID, the original text, then the requested languages in the
// order given. With three languages, the indices 1 and 2 are accepted; a bad index sets error and
// returns false before out is touched. Without a speech manager only the header is written.
bool RuntimeLanguages::ExportTranslationFile(const std::vector<int>& languageIndices, std::string& out,
                                             std::string& error) const {
    const SpeechManager* speech = ViriZeredoz::speechManager();
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header = {"ID", languages.empty() ? std::string("Original") : languages[0]};
    for (int index : languageIndices) {
        if (index < 1 || static_cast<std::size_t>(index) >= languages.size()) {
            error = "language " + engine::FormatInt(index) + " is not a translation (1 to " +
                    engine::FormatInt(static_cast<int>(languages.size()) - 1) + ")";
            return false;
        }
        header.push_back(languages[static_cast<std::size_t>(index)]);
    }
    rows.push_back(std::move(header));
    if (speech) {
        for (const SpeechLine& line : speech->lines) {
            std::vector<std::string> row = {engine::FormatInt(line.lineID), line.text};
            for (int index : languageIndices) {
                const std::size_t k = static_cast<std::size_t>(index - 1);
                // A line with too few translations gets an empty cell, so that its later cells
                // stay under the right headings.
                row.push_back(k < line.translationText.size() ? line.translationText[k] : std::string());
            }
            rows.push_back(std::move(row));
        }
    }
    return TranslationFile::Write(rows, out, error);
}

std::string RuntimeLanguages::AddLineBreaks(std::string_view text) { return TranslationFile::AddLineBreaks(text); }

}  // namespace Kelv
