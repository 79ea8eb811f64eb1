/*
 * Turns the loader's registered types into the text of three JSON Schemas. A Defs object walks the
 * shape of a field's value: plain shapes become inline schemas, while enums, records and
 * polymorphic families are stored once under "$defs" and reached through "$ref". ObjectDefs adds
 * the component and object definitions that scenes and templates share, so the scene and resource
 * schemas both start with it. Their bodies take d.defs by move, so definitions have to be complete
 * before the body is built. The schema of game.json doesn't use Defs: its body is the fixed text
 * from GameJsonSchemaBody.
 */
#include "engine/loader/GameSchema.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/loader/GameSource.h"
#include "engine/loader/TypeShape.h"
#include "engine/loader/TypeTables.h"

namespace engine::loader {

namespace {

using json = nlohmann::ordered_json;
using K = ValueShape::Kind;

constexpr const char* kDraft = "https://json-schema.org/draft/2020-12/schema";

json Ref(const std::string& def) { return {{"$ref", "#/$defs/" + def}}; }
// The given schema may itself be an "anyOf", as for object and asset references; nesting the two
// still accepts null or one of the inner forms.
json Nullable(json schema) { return {{"anyOf", json::array({json{{"type", "null"}}, std::move(schema)})}}; }
// Equal lower and upper limits fix the length: Numbers(3) takes [0, 1, 0] and refuses [0, 1].
json Numbers(std::size_t count) {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", count}, {"maxItems", count}};
}
// A closed object in which properties outside `required` may be left out. The members needn't be
// strings: the sprite form passes number arrays through here.
json StringMember(std::initializer_list<const char*> required, json properties) {
    return {{"type", "object"},
            {"properties", std::move(properties)},
            {"required", required},
            {"additionalProperties", false}};
}

// The $defs of one schema file, filled as types are met.
class Defs {
public:
    // Keys carry a prefix such as "enum.", "record." or "component.", so an enum and a record with
    // the same full name can't overwrite each other.
    json defs = json::object();

    // Gives the schema to put where the value stands. Besides returning it, the call may add
    // entries to defs, because a named type is returned as a reference to its definition.
    json Value(const ValueShape& s) {
        switch (s.kind) {
            case K::Bool: return {{"type", "boolean"}};
            case K::Int: return {{"type", "integer"}, {"minimum", -2147483648LL}, {"maximum", 2147483647LL}};
            case K::Int64: return {{"type", "integer"}};
            case K::Float:
            case K::Double: return {{"type", "number"}};
            case K::String: return {{"type", "string"}};
            case K::Enum: return Enum(*s.enumShape);
            case K::List: return {{"type", "array"}, {"items", Value(*s.element)}};
            case K::Record: return Record(*s.record);
            case K::Floats: return Numbers(s.count);
            // Three or four numbers, or a hex string: "#FF8800" and "#FF880080" match, the short
            // form "#F80" doesn't.
            case K::Color:
                return {{"anyOf",
                         json::array(
                             {{{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 4}},
                              {{"type", "string"}, {"pattern", "^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"}}})}};
            // Both forms are closed objects, so a value with "object" and "template" together fits
            // neither.
            case K::ObjectRef:
                return Nullable(
                    {{"anyOf", json::array({StringMember({"object"}, {{"object", {{"type", "string"}}}}),
                                            StringMember({"template"}, {{"template", {{"type", "string"}}}})})}});
            case K::ComponentRef:
                return Nullable(
                    StringMember({"object"}, {{"object", {{"type", "string"}}}, {"component", {{"type", "string"}}}}));
            case K::AssetRef: return Asset(s);
            // This refers to a definition it doesn't create. Calls() must run on the same Defs, or
            // the reference points at nothing; ObjectDefs does that first.
            case K::Callbacks: return Ref("calls");
            case K::Polymorphic: return Family(s);
            // An empty schema accepts any JSON value, so a custom type isn't constrained here.
            case K::Custom: return json::object();
        }
        return json::object();
    }

    // The properties of described fields, with their defaults.
    json Fields(const std::vector<FieldInfo>& fields) {
        json properties = json::object();
        for (const FieldInfo& f : fields) {
            json schema = Value(*f.shape);
            // The default is JSON text, such as 1.5 or "left" in quotes. Parsing runs without
            // exceptions, so text that isn't JSON just leaves the default out. Draft 2020-12
            // allows "default" to stand beside a "$ref".
            if (!f.defaultText.empty()) {
                json value = json::parse(f.defaultText, nullptr, false);
                if (!value.is_discarded()) schema["default"] = std::move(value);
            }
            properties[f.name] = std::move(schema);
        }
        return properties;
    }

    // The early return makes repeated calls harmless. "component" and "arg" are optional in a
    // call; "object" and "method" are not.
    void Calls() {
        if (defs.contains("calls")) return;
        json call = {{"type", "object"},
                     {"properties",
                      {{"object", {{"type", "string"}}},
                       {"component", {{"type", "string"}}},
                       {"method", {{"type", "string"}}},
                       {"arg", {{"type", "integer"}}}}},
                     {"required", {"object", "method"}},
                     {"additionalProperties", false}};
        defs["calls"] = {{"type", "array"}, {"items", std::move(call)}};
    }

private:
    json Enum(const EnumShape& e) {
        const std::string key = "enum." + e.fullName;
        if (!defs.contains(key)) {
            json schema;
            // Without described values there are no names to offer, so any integer is accepted.
            if (!e.described) {
                schema = {{"type", "integer"}};
            } else {
                // A value may be written by name or by number. An enum E with A = 0 and B = 1
                // gives ["A", "B", 0, 1] and the description "E: A = 0, B = 1".
                json values = json::array();
                std::string description;
                for (const auto& [name, number] : e.values) values.push_back(name);
                for (const auto& [name, number] : e.values) {
                    values.push_back(number);
                    description += (description.empty() ? "" : ", ") + name + " = " + std::to_string(number);
                }
                schema = {{"description", e.name + ": " + description}, {"enum", std::move(values)}};
            }
            defs[key] = std::move(schema);
        }
        return Ref(key);
    }

    json Record(const RecordShape& r) {
        const std::string key = "record." + r.fullName;
        if (!defs.contains(key)) {
            defs[key] = json::object();  // placeholder: a record may hold itself
            json schema = {{"type", "object"}, {"properties", Fields(r.fields)}, {"additionalProperties", false}};
            // The key is looked up again instead of keeping a reference to the placeholder: Fields
            // may have added entries to defs, and ordered_json keeps its members in a vector,
            // which can move them when it grows.
            defs[key] = std::move(schema);
        }
        return Ref(key);
    }

    // The {"asset": name} form and null are accepted for every asset type; a bare file name and
    // the sprite form depend on the flags of the shape.
    json Asset(const ValueShape& s) {
        json forms = json::array({StringMember({"asset"}, {{"asset", {{"type", "string"}}}})});
        if (s.byFile) forms.push_back({{"type", "string"}, {"description", "a file of the game folder"}});
        if (s.sprite) {
            forms.push_back(StringMember({"sprite"}, {{"sprite", {{"type", "string"}}},
                                                      {"rect", Numbers(4)},
                                                      {"pivot", Numbers(2)},
                                                      {"pixelsPerUnit", {{"type", "number"}}}}));
        }
        return Nullable({{"anyOf", std::move(forms)}});
    }

    json Family(const ValueShape& s) {
        const std::string key = "family." + s.name;
        if (!defs.contains(key)) {
            // As with records, the key must exist before the fields are walked: a member of the
            // family may hold a value of the same family, and would otherwise recurse without end.
            defs[key] = json::object();
            std::vector<const RecordKind*> kinds;
            for (const RecordKind* k : TypeTables::Records()) {
                if (k->base == s.family) kinds.push_back(k);
            }
            // Sorting by name keeps the output independent of the order in which types were
            // registered.
            std::sort(kinds.begin(), kinds.end(),
                      [](const RecordKind* a, const RecordKind* b) { return a->name < b->name; });
            json names = json::array();
            json cases = json::array();
            for (const RecordKind* k : kinds) {
                names.push_back(k->name);
                // "type" goes in before the fields, and insert leaves existing keys alone, so a
                // field of the same name can't replace the constant.
                json properties = {{"type", {{"const", k->name}}}};
                json fields = Fields(k->fields ? k->fields() : std::vector<FieldInfo>{});
                properties.insert(fields.begin(), fields.end());
                json record = {
                    {"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
                if (!k->summary.empty()) record["description"] = k->summary;
                const std::string recordKey = "record." + s.name + "." + k->name;
                defs[recordKey] = std::move(record);
                // The "required" in the condition matters: "properties" passes when "type" is
                // absent, so without it an object lacking "type" would match every case. The
                // "type": "object" test does the same for null, which would otherwise enter each
                // branch and be refused there.
                cases.push_back(
                    {{"if",
                      {{"type", "object"}, {"properties", {{"type", {{"const", k->name}}}}}, {"required", {"type"}}}},
                     {"then", Ref(recordKey)}});
            }
            // Object keywords pass a null by themselves; one schema keeps the errors precise.
            defs[key] = {{"type", {"object", "null"}},
                         {"required", {"type"}},
                         {"properties", {{"type", {{"enum", std::move(names)}}}}},
                         {"allOf", std::move(cases)}};
        }
        return Ref(key);
    }
};

// Takes the list by value, so sorting doesn't disturb the caller's order.
template <class T>
std::vector<const T*> ByName(std::vector<const T*> entries) {
    std::sort(entries.begin(), entries.end(), [](const T* a, const T* b) { return a->name < b->name; });
    return entries;
}

// Objects of scenes and templates, with their components; every component type by "type".
void ObjectDefs(Defs& d) {
    d.Calls();
    json names = json::array();
    json cases = json::array();
    for (const ComponentReader* r : ByName(TypeTables::Components())) {
        names.push_back(r->name);
        // "enabled" is added to every component here, next to "type" and ahead of the component's
        // own fields.
        json properties = {{"type", {{"const", r->name}}}, {"enabled", {{"type", "boolean"}, {"default", true}}}};
        json fields = d.Fields(r->fields ? r->fields() : std::vector<FieldInfo>{});
        properties.insert(fields.begin(), fields.end());
        json component = {{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
        if (!r->summary.empty()) component["description"] = r->summary;
        d.defs["component." + r->name] = std::move(component);
        // Family's condition also tests for an object, to let null through. A component can't be
        // null, so that test isn't needed here.
        cases.push_back({{"if", {{"properties", {{"type", {{"const", r->name}}}}}, {"required", {"type"}}}},
                         {"then", Ref("component." + r->name)}});
    }
    d.defs["component"] = {{"type", "object"},
                           {"required", {"type"}},
                           {"properties", {{"type", {{"enum", std::move(names)}}}}},
                           {"allOf", std::move(cases)}};
    // An object needs a "name" or a "template" and may have both. "children" refers back to this
    // definition, so nesting has no depth limit.
    d.defs["object"] = {
        {"type", "object"},
        {"properties",
         {{"name", {{"type", "string"}}},
          {"tag", {{"type", "string"}}},
          {"layer",
           {{"anyOf", json::array({{{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}, {{"type", "string"}}})}}},
          {"active", {{"type", "boolean"}, {"default", true}}},
          {"position", Numbers(3)},
          {"rotation", Numbers(3)},
          {"scale", Numbers(3)},
          {"components", {{"type", "array"}, {"items", Ref("component")}}},
          {"children", {{"type", "array"}, {"items", Ref("object")}}},
          {"template", {{"type", "string"}, {"description", "places a copy of this template"}}}}},
        {"anyOf", json::array({json{{"required", {"name"}}}, json{{"required", {"template"}}}})},
        {"additionalProperties", false}};
}

// ordered_json writes members in insertion order, so the identifying members come first. The
// body's members land at the top level, which is where references to "#/$defs/..." look.
json Document(const std::string& id, const std::string& title, json body) {
    json out = {{"$schema", kDraft}, {"$id", "urn:kelvarium:schema:" + id}, {"title", title}};
    out.insert(body.begin(), body.end());
    return out;
}

json SceneSchema() {
    Defs d;
    ObjectDefs(d);
    json body = {{"type", "object"},
                 {"properties", {{"objects", {{"type", "array"}, {"items", Ref("object")}}}}},
                 {"required", {"objects"}},
                 {"additionalProperties", false},
                 {"$defs", std::move(d.defs)}};
    return Document("scene", "A scene file of a game folder (scenes/<Name>.scene.json)", std::move(body));
}

json ResourceSchema() {
    Defs d;
    ObjectDefs(d);
    // Template isn't in the table of asset kinds, so its name, definition and case are written by
    // hand ahead of the registered ones.
    json kinds = json::array({"Template"});
    json cases = json::array();
    d.defs["asset.Template"] = {{"type", "object"},
                                {"properties", {{"kind", {{"const", "Template"}}}, {"object", Ref("object")}}},
                                {"required", {"object"}},
                                {"additionalProperties", false}};
    cases.push_back({{"if", {{"properties", {{"kind", {{"const", "Template"}}}}}, {"required", {"kind"}}}},
                     {"then", Ref("asset.Template")}});
    for (const AssetKind* k : ByName(TypeTables::AssetKinds())) {
        // Skipping here keeps the kind out of the "kind" list too, so a resource file naming it is
        // refused.
        if (!k->create) continue;  // made from media files
        kinds.push_back(k->name);
        json properties = {{"kind", {{"const", k->name}}}};
        json fields = d.Fields(k->fields ? k->fields() : std::vector<FieldInfo>{});
        properties.insert(fields.begin(), fields.end());
        json asset = {{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
        if (!k->summary.empty()) asset["description"] = k->summary;
        d.defs["asset." + k->name] = std::move(asset);
        cases.push_back({{"if", {{"properties", {{"kind", {{"const", k->name}}}}}, {"required", {"kind"}}}},
                         {"then", Ref("asset." + k->name)}});
    }
    json body = {{"type", "object"},
                 {"required", {"kind"}},
                 {"properties", {{"kind", {{"enum", std::move(kinds)}}}}},
                 {"allOf", std::move(cases)},
                 {"$defs", std::move(d.defs)}};
    return Document("resource", "A resource of a game folder (resources/<Name>.json)", std::move(body));
}

}  // namespace

// The game.json text is parsed with exceptions on, so an edit that breaks its JSON makes this
// throw.
std::vector<std::pair<std::string, std::string>> GameSchema::Files() {
    json game = Document("game", "game.json of a game folder", json::parse(GameJsonSchemaBody()));
    return {{"game.schema.json", game.dump(2) + "\n"},
            {"scene.schema.json", SceneSchema().dump(2) + "\n"},
            {"resource.schema.json", ResourceSchema().dump(2) + "\n"}};
}

}  // namespace engine::loader
