#pragma once

// Facts about the machine the game runs on, as the framework compares them.
//
// System language: the player's language as an English name ("English", "Japanese", "French",
// ...), the form game scripts compare with. On desktop and headless runs it comes from the
// environment: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty (the order
// the C library uses for message texts). "C" and "POSIX" mean "English"; a code this table does
// not know gives "Unknown". The program's --language option overrides it for the whole run; the
// override is process-wide like the data folder, so an Engine reset leaves it in place.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The system language: the override when set, else the environment's.
std::string SystemLanguage();
// The language the environment names (ignores the override).
std::string EnvironmentLanguage();
// Overrides the system language; an empty name removes the override.
void SetSystemLanguage(std::string_view name);

// The English name of a locale ("fr_FR.UTF-8", "pt-BR", "ja") or of a language name in any
// case ("japanese"); nullopt when neither is known. "C" and "POSIX" give "English".
std::optional<std::string> LanguageNameFor(std::string_view localeOrName);
// Every English name LanguageNameFor can answer, in alphabetical order.
const std::vector<std::string>& KnownLanguageNames();

}  // namespace engine
