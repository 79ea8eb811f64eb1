/*
 * Works out which format a saved text is in before a file-format handler reads it, and finds the
 * constant IDs that tie objects to their saved data. Texts are passed as views and trimmed from
 * the front without copying, so a returned view is valid only as long as the caller's text.
 */
#include "save/Serializer.h"

#include "core/KelvDebug.h"
#include "engine/serial/XmlFormat.h"
#include "options/OptionsData.h"
#include "save/FileFormatHandler_Xml.h"
#include "save/SaveSystem.h"

namespace Kelv {

namespace {

// The byte-order mark is removed only when it comes before any white space.
std::string_view SkipSpaceAndMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n')) {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

const iFileFormatHandler& Serializer::Handler() { return SaveSystem::FileFormatHandler(); }

// Built on first use and kept, so XML stays readable whichever handler the settings or an override
// choose.
const iFileFormatHandler& Serializer::XmlHandler() {
    static const FileFormatHandler_Xml handler;
    return handler;
}

// Removes the word once and only at the very start: leading white space makes the text come back
// unchanged.
std::string_view Serializer::StripMethodWord(std::string_view text, const iFileFormatHandler& handler) {
    const std::string method = handler.GetSaveMethod();
    if (!method.empty() && text.starts_with(method)) text.remove_prefix(method.size());
    return text;
}

std::optional<std::string_view> Serializer::XmlDocumentIn(std::string_view text) {
    std::string_view rest = SkipSpaceAndMark(text);
    // At most one word is removed. With "Json" as the current handler's word, "Json <a>" becomes
    // "<a>" and counts as XML, while "Json {" leaves "{" and gives none.
    for (const std::string& word : {XmlHandler().GetSaveMethod(), Handler().GetSaveMethod()}) {
        if (rest.starts_with(word)) {
            rest = SkipSpaceAndMark(rest.substr(word.size()));
            break;
        }
    }
    if (!engine::serial::LooksLikeXml(rest)) return std::nullopt;
    return rest;
}

std::optional<OptionsData> Serializer::DeserializeOptionsData(std::string_view dataString) {
    const iFileFormatHandler& handler = Handler();
    const std::string method = handler.GetSaveMethod();
    // Tested before the list of known words, which may hold this handler's own word and would then
    // turn a readable profile into defaults.
    if (dataString.starts_with(method)) return handler.DeserializeObject<OptionsData>(dataString.substr(method.size()));
    for (std::string_view other : {"XML", "Json", "Binary"}) {
        if (dataString.starts_with(other)) return OptionsData{};
    }
    return handler.DeserializeObject<OptionsData>(dataString);
}

bool Serializer::CarriesID(const engine::GameObject& object, int constantID) {
    // Looks at every ConstantID on the object, while GetConstantID below uses just the one
    // GetComponent returns.
    for (const ConstantID* id : object.GetComponents<ConstantID>()) {
        if (id->constantID == constantID) return true;
    }
    return false;
}

int Serializer::GetConstantID(const engine::GameObject* sceneObject) {
    if (!sceneObject) return 0;
    const ConstantID* id = sceneObject->GetComponent<ConstantID>();
    if (!id) {
        KelvDebug::LogWarning(
            "The object '" + sceneObject->GetName() + "' was not saved because it has no Constant ID component.",
            sceneObject);
        return 0;
    }
    if (id->constantID == 0) {
        KelvDebug::LogWarning(
            "The object '" + sceneObject->GetName() + "' was not saved because its Constant ID number is 0.",
            sceneObject);
        return 0;
    }
    return id->constantID;
}

}  // namespace Kelv
