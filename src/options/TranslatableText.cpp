/*
 * Keeps the text a scene object was given and writes its translation into the Text component when
 * the language changes. Awake has to read the text before a translation overwrites it, because
 * later lookups start from that stored copy.
 */
#include "options/TranslatableText.h"

#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/media/Text.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"

namespace Kelv {

void TranslatableText::Awake() {
    if (const engine::Text* text = gameObject().GetComponent<engine::Text>()) {
        originalText = text->text;
    } else {
        KelvDebug::LogWarning("TranslatableText needs a Text on the same object.", &gameObject());
    }
}

void TranslatableText::OnEnable() {
    EventManager::OnChangeLanguage.Add(this, &TranslatableText::OnChangeLanguage);
    // Enabled again after a language change it did not hear: catch up.
    if (started) OnChangeLanguage(Options::GetLanguage());
}

void TranslatableText::Start() {
    // From here on OnEnable refreshes the text by itself; the first enable leaves that to Start.
    started = true;
    OnChangeLanguage(Options::GetLanguage());
}

void TranslatableText::OnDisable() { EventManager::OnChangeLanguage.Remove(this, &TranslatableText::OnChangeLanguage); }

void TranslatableText::OnChangeLanguage(int language) {
    engine::Text* text = gameObject().GetComponent<engine::Text>();
    RuntimeLanguages* languages = ViriZeredoz::runtimeLanguages();
    if (!text) return;
    if (!languages) {
        text->text = originalText;
        return;
    }
    // The view may point into originalText or a stored translation, so the Text gets its own copy.
    text->text = std::string(languages->Translate(originalText, lineID, language));
}

}  // namespace Kelv
