/*
 * Turns locale codes and language names into the English names that the engine reports. FromLocale
 * looks codes up in a fixed table; EnvironmentLanguage feeds it from environment variables, while
 * LanguageNameFor tries full names first. SystemLanguage puts a stored override ahead of all this
 * and, without one, reads the environment anew on each call.
 */
#include "engine/Platform.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

struct LanguageCode {
    std::string_view code;  // ISO 639-1, lower case
    std::string_view name;
};

// Sorted by code. Chinese splits by script: Taiwan, Hong Kong and Macau write traditional.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"},       {"cs", "Czech"},
    {"da", "Danish"},    {"de", "German"},        {"el", "Greek"},
    {"en", "English"},   {"es", "Spanish"},       {"et", "Estonian"},
    {"eu", "Basque"},    {"fa", "Persian"},       {"fi", "Finnish"},
    {"fo", "Faroese"},   {"fr", "French"},        {"he", "Hebrew"},
    {"hi", "Hindi"},     {"hu", "Hungarian"},     {"id", "Indonesian"},
    {"is", "Icelandic"}, {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},    {"lt", "Lithuanian"},    {"lv", "Latvian"},
    {"nb", "Norwegian"}, {"nl", "Dutch"},         {"nn", "Norwegian"},
    {"no", "Norwegian"}, {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},       {"sk", "Slovak"},
    {"sl", "Slovenian"}, {"sr", "SerboCroatian"}, {"sv", "Swedish"},
    {"th", "Thai"},      {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"ur", "Urdu"},      {"vi", "Vietnamese"},    {"zh", "ChineseSimplified"},
};

// Kept out of the table because the code "zh" alone gives the simplified name; only the territory
// test in FromLocale selects this one.
constexpr std::string_view kTraditionalChinese = "ChineseTraditional";

std::optional<std::string>& Override() {
    static std::optional<std::string> value;
    return value;
}

// Only A to Z change, by adding 32 ('J' 74 becomes 'j' 106); bytes of non-ASCII text pass through
// as they are, whatever the C locale.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

std::optional<std::string> FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; "-" as the separator is accepted too.
    const std::string_view head = locale.substr(0, locale.find_first_of(".@"));
    if (head == "C" || head == "POSIX") return std::string("English");
    const std::size_t sep = head.find_first_of("_-");
    // With no separator, sep is npos and substr takes the whole head. "pt-BR.UTF-8" gives head
    // "pt-BR", code "pt" and territory "br", hence "Portuguese".
    const std::string code = Lower(head.substr(0, sep));
    const std::string territory = sep == std::string_view::npos ? std::string() : Lower(head.substr(sep + 1));
    if (code == "zh" && (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant")) {
        return std::string(kTraditionalChinese);
    }
    for (const LanguageCode& entry : kLanguages) {
        if (entry.code == code) return std::string(entry.name);
    }
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& KnownLanguageNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const LanguageCode& entry : kLanguages) all.emplace_back(entry.name);
        all.emplace_back(kTraditionalChinese);
        std::sort(all.begin(), all.end());
        // unique drops only neighbouring duplicates, so the sort must come first; "nb", "nn" and
        // "no" each add "Norwegian", and one stays.
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return names;
}

std::optional<std::string> LanguageNameFor(std::string_view localeOrName) {
    if (localeOrName.empty()) return std::nullopt;
    const std::string lowered = Lower(localeOrName);
    for (const std::string& name : KnownLanguageNames()) {
        if (Lower(name) == lowered) return name;
    }
    return FromLocale(localeOrName);
}

std::string EnvironmentLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        // The first variable with text decides even if its code is unknown: LC_ALL=xx with
        // LANG=fr_FR gives "Unknown", not "French".
        return FromLocale(value).value_or("Unknown");
    }
    return "English";
}

std::string SystemLanguage() {
    if (Override()) return *Override();
    return EnvironmentLanguage();
}

// The name is stored as given, without a check against the table, so SystemLanguage can return a
// name that KnownLanguageNames lacks.
void SetSystemLanguage(std::string_view name) {
    if (name.empty()) {
        Override().reset();
    } else {
        Override() = std::string(name);
    }
}

}  // namespace engine
