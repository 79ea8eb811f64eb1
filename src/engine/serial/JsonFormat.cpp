#include "engine/serial/JsonFormat.h"

#include "engine/Guarded.h"
#include "engine/serial/DataTreeBuilder.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace engine::serial {

namespace {

// Builds our tree straight from the parser's events: order is kept, float digits are kept for
// exact reading, and no intermediate document is made.
class TreeSax {
public:
    using json = nlohmann::json;
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    TreeSax() = default;

    bool null() { return Check(builder.Null()); }
    bool boolean(bool value) { return Check(builder.Bool(value)); }
    bool number_integer(number_integer_t value) { return Check(builder.Int(value)); }
    bool number_unsigned(number_unsigned_t value) {
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            return Check(builder.Float(static_cast<double>(value)));
        }
        return Check(builder.Int(static_cast<std::int64_t>(value)));
    }
    bool number_float(number_float_t value, const string_t& digits) { return Check(builder.Float(value, digits)); }
    bool string(string_t& value) { return Check(builder.String(value)); }
    bool binary(binary_t&) { return Check(false); }
    bool start_object(std::size_t) { return Check(builder.BeginObject()); }
    bool key(string_t& name) { return Check(builder.Key(name)); }
    bool end_object() { return Check(builder.End()); }
    bool start_array(std::size_t) { return Check(builder.BeginArray()); }
    bool end_array() { return Check(builder.End()); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        // The parser's text already names line and column; keep it from there on.
        std::string_view what = ex.what();
        std::size_t at = what.find("line ");
        error = at == std::string_view::npos ? std::string(what) : std::string(what.substr(at));
        return false;
    }

    detail::DataTreeBuilder builder;
    std::string error;

private:
    bool Check(bool ok) {
        if (!ok && error.empty()) error = "JSON refused: " + builder.FailReason();
        return ok;
    }
};

}  // namespace

DataDocument ParseJson(std::string_view text, std::string& error) {
    TreeSax sax;
    bool ok = false;
    CallGuarded(
        [&] {
            ok = nlohmann::json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json,
                                           /*strict=*/true, /*ignore_comments=*/false);
        },
        [&](const char* what) {
            sax.error = what;
            ok = false;
        });
    if (!ok) {
        error = sax.error.empty() ? "invalid JSON" : sax.error;
        return {};
    }
    auto tree = sax.builder.Finish();
    if (!tree) {
        error = "invalid JSON";
        return {};
    }
    return DataDocument(std::move(tree));
}

}  // namespace engine::serial
