#include "save/SaveText.h"

#include "engine/TextUtil.h"

namespace Kelv {

std::string SaveText::PrepareStringForSaving(std::string_view text) {
    // One pass: neither replacement contains the other's character.
    std::string out;
    out.reserve(text.size());
    std::size_t runStart = 0;
    for (std::size_t i = text.find_first_of("|:"); i != std::string_view::npos; i = text.find_first_of("|:", i + 1)) {
        out.append(text.substr(runStart, i - runStart));
        out += text[i] == '|' ? "*PIPE*" : "*COLON*";
        runStart = i + 1;
    }
    out.append(text.substr(runStart));
    return out;
}

std::string SaveText::PrepareStringForLoading(std::string_view text) {
    // Both escapes start with "*"; most texts hold none.
    if (text.find('*') == std::string_view::npos) return std::string(text);
    return engine::TextUtil::Replace(engine::TextUtil::Replace(text, "*PIPE*", "|"), "*COLON*", ":");
}

}  // namespace Kelv
