#pragma once
// Save records to text and back through the file-format handler in use
// (SaveSystem::FileFormatHandler()), and the constant-ID lookups of the save system.
//
// Text recognised as XML is read as XML whatever the handler: it must start, after an optional
// byte-order mark, white space and method word, with "<". (Looking for "xml version" anywhere
// would send a JSON record whose strings hold those words to the XML reader.)

#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "save/ConstantID.h"
#include "save/iFileFormatHandler.h"

namespace Kelv {

struct OptionsData;

class Serializer {
public:
    // The handler's text of the record, without method word. Every Remember component's
    // SaveData ends here.
    template <class T>
    static std::string SaveScriptData(const T& dataObject) {
        return SerializeObject(dataObject, false);
    }
    // None for empty text and for the text of another record (a neighbour's string). A leading
    // method word is accepted.
    template <class T>
    static std::optional<T> LoadScriptData(std::string_view dataString) {
        if (dataString.empty()) return std::nullopt;
        const iFileFormatHandler& handler = Handler();
        return handler.LoadScriptData<T>(StripMethodWord(dataString, handler));
    }
    // With addMethodName the method word comes first (not for an empty result).
    template <class T>
    static std::string SerializeObject(const T& dataObject, bool addMethodName) {
        const iFileFormatHandler& handler = Handler();
        std::string text = handler.SerializeObject(dataObject);
        if (addMethodName && !text.empty()) text.insert(0, handler.GetSaveMethod());
        return text;
    }
    // The record, or why it cannot be read (which record class and field).
    template <class T>
    static engine::Result<T> ReadObject(std::string_view dataString) {
        if (dataString.empty()) return engine::Error("the record text is empty");
        if (std::optional<std::string_view> xml = XmlDocumentIn(dataString)) return XmlHandler().ReadObject<T>(*xml);
        const iFileFormatHandler& handler = Handler();
        return handler.ReadObject<T>(StripMethodWord(dataString, handler));
    }
    template <class T>
    static std::optional<T> DeserializeObject(std::string_view dataString) {
        engine::Result<T> read = ReadObject<T>(dataString);
        if (!read) return std::nullopt;
        return std::move(read).value();
    }
    // An options profile: a text in the current format (its method word removed), default
    // options for a text that names another format, otherwise the text read as it is.
    static std::optional<OptionsData> DeserializeOptionsData(std::string_view dataString);

    // 0 when the object is missing, has no ConstantID or carries the ID 0 (the last two warn).
    static int GetConstantID(const engine::GameObject* sceneObject);
    // The first T in the scene of sceneObject (the active scene without one) whose object
    // carries a ConstantID with that number; null for 0.
    template <class T>
    static T* returnComponent(int constantID, const engine::GameObject* sceneObject = nullptr);

    static const iFileFormatHandler& Handler();
    static const iFileFormatHandler& XmlHandler();
    // The XML document of a text that is one (see the top of this file).
    static std::optional<std::string_view> XmlDocumentIn(std::string_view text);
    static std::string_view StripMethodWord(std::string_view text, const iFileFormatHandler& handler);

private:
    static bool CarriesID(const engine::GameObject& object, int constantID);
};

template <class T>
T* Serializer::returnComponent(int constantID, const engine::GameObject* sceneObject) {
    if (constantID == 0) return nullptr;
    const engine::Scene* scene = sceneObject ? sceneObject->scene() : &engine::SceneManager::GetActiveScene();
    for (T* component : engine::FindObjectsOfType<T>(scene)) {
        if (CarriesID(component->gameObject(), constantID)) return component;
    }
    return nullptr;
}

}  // namespace Kelv
