#pragma once
// The escaping of free text inside compact save strings, where "|" separates entries and ":"
// the parts of an entry. Not injective by design: a text that already holds "*PIPE*" comes
// back with "|" in its place.

#include <string>
#include <string_view>

namespace Kelv {

class SaveText {
public:
    // Every "|" becomes "*PIPE*", then every ":" becomes "*COLON*".
    static std::string PrepareStringForSaving(std::string_view text);
    // "*PIPE*" back to "|", then "*COLON*" back to ":".
    static std::string PrepareStringForLoading(std::string_view text);
};

}  // namespace Kelv
