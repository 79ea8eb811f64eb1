/*
 * Turns source text into shown text in two steps, translation first and token replacement second,
 * so tokens inside a translation are replaced too.
 */
#include "menus/MenuText.h"

#include "core/DodEduz.h"
#include "core/ViriZeredoz.h"
#include "options/RuntimeLanguages.h"

namespace Kelv {

void MenuText::Assign(std::string& out, const std::string& text) {
    if (text.find('[') == std::string::npos) {
        if (out != text) out = text;
        return;
    }
    std::string converted = DodEduz::ConvertTokens(text);
    if (out != converted) out = std::move(converted);
}

void MenuText::Translate(std::string& out, const std::string& text, int lineID, int language) {
    // Language 0 or below, or absent RuntimeLanguages, leaves the source text untranslated.
    RuntimeLanguages* languages = language > 0 ? ViriZeredoz::runtimeLanguages() : nullptr;
    if (!languages) {
        Assign(out, text);
        return;
    }
    Assign(out, languages->GetTranslation(text, lineID, language));
}

}  // namespace Kelv
