#include "engine/loader/SourceLocator.h"

#include <optional>
#include <string_view>
#include <variant>

namespace engine::loader {

namespace {

using serial::DataKind;
using serial::DataValue;

// One step of a path: a member name or an index.
using Step = std::variant<std::string, std::size_t>;

// "$.a.b[2].c" -> a, b, 2, c; nullopt when the path is not one the readers write.
std::optional<std::vector<Step>> ParsePath(std::string_view path) {
    if (!path.starts_with('$')) return std::nullopt;
    std::vector<Step> steps;
    std::size_t i = 1;
    while (i < path.size()) {
        if (path[i] == '.') {
            const std::size_t end = path.find_first_of(".[", i + 1);
            steps.emplace_back(std::string(path.substr(i + 1, end - i - 1)));
            i = end == std::string_view::npos ? path.size() : end;
        } else if (path[i] == '[') {
            const std::size_t end = path.find(']', i);
            if (end == std::string_view::npos) return std::nullopt;
            std::size_t index = 0;
            for (std::size_t k = i + 1; k < end; ++k) {
                if (path[k] < '0' || path[k] > '9') return std::nullopt;
                index = index * 10 + static_cast<std::size_t>(path[k] - '0');
            }
            steps.emplace_back(index);
            i = end + 1;
        } else {
            return std::nullopt;
        }
    }
    return steps;
}

// A forward reader of JSON text that finds where values start; the text parsed once already,
// so it only needs to be right for valid JSON.
class TextCursor {
public:
    explicit TextCursor(std::string_view text_) : text(text_) {}
    std::size_t Position() const { return pos; }

    void SkipSpace() {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '\t'))
            ++pos;
    }
    // At a '"': past the string; the raw text between the quotes goes to `raw`.
    bool SkipString(std::string_view* raw = nullptr) {
        if (pos >= text.size() || text[pos] != '"') return false;
        const std::size_t start = ++pos;
        while (pos < text.size() && text[pos] != '"') pos += text[pos] == '\\' ? 2 : 1;
        if (pos >= text.size()) return false;
        if (raw) *raw = text.substr(start, pos - start);
        ++pos;
        return true;
    }
    bool SkipValue() {
        SkipSpace();
        if (pos >= text.size()) return false;
        if (text[pos] == '"') return SkipString();
        if (text[pos] != '{' && text[pos] != '[') {
            while (pos < text.size() && text.substr(pos, 1).find_first_of(",]} \n\r\t") == std::string_view::npos)
                ++pos;
            return true;
        }
        int depth = 0;
        while (pos < text.size()) {
            const char c = text[pos];
            if (c == '"') {
                if (!SkipString()) return false;
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') --depth;
            ++pos;
            if (depth == 0) return true;
        }
        return false;
    }
    // At an object: onto the value of member `name`.
    bool EnterMember(std::string_view name) {
        SkipSpace();
        if (pos >= text.size() || text[pos] != '{') return false;
        ++pos;
        for (;;) {
            SkipSpace();
            std::string_view key;
            if (!SkipString(&key)) return false;
            SkipSpace();
            if (pos >= text.size() || text[pos] != ':') return false;
            ++pos;
            SkipSpace();
            // Keys with escapes are compared as written; names in design data have none.
            if (key == name) return true;
            if (!SkipValue()) return false;
            SkipSpace();
            if (pos >= text.size() || text[pos] != ',') return false;
            ++pos;
        }
    }
    // At an array: onto element `index`.
    bool EnterIndex(std::size_t index) {
        SkipSpace();
        if (pos >= text.size() || text[pos] != '[') return false;
        ++pos;
        for (std::size_t i = 0; i < index; ++i) {
            if (!SkipValue()) return false;
            SkipSpace();
            if (pos >= text.size() || text[pos] != ',') return false;
            ++pos;
        }
        SkipSpace();
        return pos < text.size() && text[pos] != ']';
    }

private:
    std::string_view text;
    std::size_t pos = 0;
};

// The label an element carries in paths: its name, else its type or template.
std::string Label(const DataValue& element) {
    if (!element.IsObject()) return "";
    for (const char* member : {"name", "type", "template", "kind"}) {
        const DataValue v = element.Find(member);
        if (v && v.Kind() == DataKind::String && !v.AsString().empty()) return "(" + std::string(v.AsString()) + ")";
    }
    return "";
}

void LineAndColumn(std::string_view text, std::size_t pos, int& line, int& column) {
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < pos && i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {  // count characters, not UTF-8 continuation bytes
            ++column;
        }
    }
}

}  // namespace

void SourceLocator::Locate(const SourceFile& file, Problem& problem) {
    if (!file.document || problem.path.empty()) return;
    const std::optional<std::vector<Step>> steps = ParsePath(problem.path);
    if (!steps) return;
    DataValue value = file.document.Root();
    TextCursor cursor(file.text);
    bool inText = true;
    cursor.SkipSpace();
    std::size_t located = cursor.Position();  // the deepest value found in the text
    std::string shown = "$";
    for (const Step& step : *steps) {
        if (const std::string* member = std::get_if<std::string>(&step)) {
            shown += "." + *member;
            value = value.IsObject() ? value.Find(*member) : DataValue();
            inText = inText && value && cursor.EnterMember(*member);
        } else {
            const std::size_t index = std::get<std::size_t>(step);
            shown += "[" + std::to_string(index) + "]";
            value = value.IsArray() && index < value.Size() ? value.At(index) : DataValue();
            shown += Label(value);
            inText = inText && value && cursor.EnterIndex(index);
        }
        if (inText) {
            cursor.SkipSpace();
            located = cursor.Position();
        }
    }
    problem.path = std::move(shown);
    LineAndColumn(file.text, located, problem.line, problem.column);
}

void SourceLocator::LocateAll(const GameSource& source, std::vector<Problem>& problems) {
    for (Problem& p : problems) {
        if (const SourceFile* file = source.FindFile(p.file)) Locate(*file, p);
    }
}

}  // namespace engine::loader
