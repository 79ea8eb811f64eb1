#include "save/SaveText.h"

#include "engine/TextUtil.h"

namespace Kelv {

std::string SaveText::PrepareStringForSaving(std::string_view text) {
    return engine::TextUtil::Replace(engine::TextUtil::Replace(text, "|", "*PIPE*"), ":", "*COLON*");
}

std::string SaveText::PrepareStringForLoading(std::string_view text) {
    return engine::TextUtil::Replace(engine::TextUtil::Replace(text, "*PIPE*", "|"), "*COLON*", ":");
}

}  // namespace Kelv
