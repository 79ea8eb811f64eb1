#include "save/ConstantID.h"

namespace Kelv {

namespace {

template <class T, class Convert>
std::optional<std::vector<T>> SplitList(std::string_view text, Convert convert) {
    if (text.empty()) return std::nullopt;
    std::vector<T> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('|', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        out.push_back(convert(piece));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace

std::optional<std::vector<int>> ConstantID::StringToIntArray(std::string_view text) {
    return SplitList<int>(text, [](std::string_view piece) { return engine::ParseInt(piece).value_or(0); });
}

std::optional<std::vector<float>> ConstantID::StringToFloatArray(std::string_view text) {
    return SplitList<float>(text, [](std::string_view piece) { return engine::ParseFloatLenient(piece).value_or(0.0f); });
}

std::optional<std::vector<bool>> ConstantID::StringToBoolArray(std::string_view text) {
    return SplitList<bool>(text, [](std::string_view piece) { return piece != "False"; });
}

std::optional<std::vector<std::string>> ConstantID::StringToStringArray(std::string_view text) {
    return SplitList<std::string>(text, [](std::string_view piece) { return SaveText::PrepareStringForLoading(piece); });
}

}  // namespace Kelv
