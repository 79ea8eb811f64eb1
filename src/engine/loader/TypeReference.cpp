/*
 * Builds Markdown text about the registered types, either all of them or those with a given name.
 * Entries come from TypeTables and go to the writer for their table, which appends a heading, a
 * summary and, where the type has written fields, a field table to one output string. While a
 * field table is written, TypeText puts each field's shape into words and notes in a Seen the
 * enums and records it passes. WriteTrailer has to run after the other writers, since it describes
 * what they collected.
 */
#include "engine/loader/TypeReference.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/TypeRegistry.h"
#include "engine/loader/TypeShape.h"
#include "engine/loader/TypeTables.h"

namespace engine::loader {

namespace {

using K = ValueShape::Kind;

// Enums and nested records met while describing fields, listed after the types.
struct Seen {
    // Keyed by full name because two enums may share a short one. The shapes are static objects
    // made in TypeShape.h, so the pointers outlive a Seen.
    std::map<std::string, const EnumShape*> enums;      // by full name
    std::map<std::string, const RecordShape*> records;  // by full name
};

// Besides returning the text of a type cell, adds to `seen` the enums and records reached through
// lists and record fields. For a list of Slot records with a Mode enum inside, it returns "list of
// record Slot" and leaves both Slot and Mode in `seen`.
std::string TypeText(const ValueShape& s, Seen& seen) {
    switch (s.kind) {
        case K::Bool: return "bool";
        case K::Int: return "int";
        case K::Int64: return "int (64-bit)";
        case K::Float:
        case K::Double: return "number";
        case K::String: return "string";
        case K::Enum: seen.enums.emplace(s.enumShape->fullName, s.enumShape); return "enum " + s.enumShape->name;
        case K::List: return "list of " + TypeText(*s.element, seen);
        case K::Record:
            seen.records.emplace(s.record->fullName, s.record);
            // Called only for what it adds to `seen`; the returned text is dropped. Without it,
            // the lookup by name would miss enums and records that occur only inside another
            // record.
            for (const FieldInfo& f : s.record->fields) TypeText(*f.shape, seen);
            return "record " + s.record->name;
        case K::Floats: return s.name;
        case K::Color: return "colour [r, g, b, a] or \"#RRGGBB(AA)\"";
        case K::ObjectRef: return "object {\"object\": path} or {\"template\": name}";
        case K::ComponentRef: return s.name + " {\"object\": path, \"component\": type}";
        // A sprite shape has byFile set too, so sprite is tested first; the other way round its
        // longer form would never be shown.
        case K::AssetRef:
            return s.name + " asset {\"asset\": name}" +
                   (s.sprite   ? ", file or {\"sprite\": file, \"rect\", \"pivot\"}"
                    : s.byFile ? " or file"
                               : "");
        case K::Callbacks: return "calls [{\"object\", \"component\", \"method\", \"arg\"}]";
        case K::Polymorphic: return s.name + " {\"type\": name, ...} or null";
        case K::Custom: return s.name;
    }
    // Reached only by a kind outside the enumerators, since each case above returns.
    return s.name;
}

// Empty text stays empty instead of becoming a bare pair of backticks, so a field with no default
// to show gets a blank cell.
std::string Code(std::string_view text) { return text.empty() ? "" : "`" + std::string(text) + "`"; }

// Table cells may not hold '|'.
std::string Cell(std::string text) {
    // The escape is needed even inside backticks, where a bare bar would still end the cell: a|b
    // becomes a\|b.
    std::string out;
    for (char c : text) {
        if (c == '|')
            out += "\\|";
        else
            out += c;
    }
    return out;
}

void FieldTable(const std::vector<FieldInfo>& fields, std::string& out, Seen& seen) {
    if (fields.empty()) {
        out += "No fields.\n";
        return;
    }
    out += "| field | type | default |\n|---|---|---|\n";
    for (const FieldInfo& f : fields) {
        out += "| `" + f.name + "` | " + Cell(TypeText(*f.shape, seen)) + " | " + Cell(Code(f.defaultText)) + " |\n";
    }
}

std::string Summary(const std::string& summary) { return summary.empty() ? "(no summary yet)" : summary; }

// Walks from the type up through its bases, so a method name found at several levels is listed
// once, as the most derived type has it. A null `type`, or a chain without methods, writes
// nothing.
void WriteMethods(const ComponentType* type, std::string& out) {
    std::string list;
    std::set<std::string> named;
    // Bounds the walk at 64 levels, so it ends even if the Base() chain should loop.
    int guard = 0;
    for (const ComponentType* t = type; t && guard < 64; t = t->Base(), ++guard) {
        for (std::size_t i = 0; i < t->methods.size(); ++i) {
            const std::string& name = t->methods[i].first;
            if (!named.insert(name).second) continue;
            // methodArguments is matched to methods by index but may be shorter: with three
            // methods and two arguments, the third is shown as taking "any".
            const std::string arg = i < t->methodArguments.size() ? t->methodArguments[i] : "any";
            if (!list.empty()) list += ", ";
            list += "`" + name + "(" + arg + ")`";
            if (t != type) list += " (from " + t->name + ")";
        }
    }
    if (!list.empty()) out += "\nMethods data can call: " + list + ".\n";
}

void WriteComponent(const ComponentReader& r, std::string& out, Seen& seen) {
    // Null when the kernel's registry does not have the type; the derivation and method lines are
    // then left out, while the fields still come from the reader.
    const ComponentType* type = TypeRegistry::Find(r.type);
    out += "### " + r.name + "\n\n" + Summary(r.summary) + "\n\n";
    if (type && type->Base()) out += "Derived from " + type->Base()->name + ".\n\n";
    FieldTable(r.fields ? r.fields() : std::vector<FieldInfo>{}, out, seen);
    WriteMethods(type, out);
    out += "\n";
}

void WriteAsset(const AssetKind& k, std::string& out, Seen& seen) {
    out += "### " + k.name + "\n\n" + Summary(k.summary) + "\n\n";
    // A kind without a create function ends here, before its fields are looked at.
    if (!k.create) {
        out += "Made from a media file of the game folder; not written as a resource.\n\n";
        return;
    }
    out += "A file `resources/<Name>.json` with `\"kind\": \"" + k.name + "\"`.\n\n";
    FieldTable(k.fields ? k.fields() : std::vector<FieldInfo>{}, out, seen);
    out += "\n";
}

void WriteRecord(const RecordKind& k, std::string& out, Seen& seen) {
    out += "### " + k.name + "\n\n" + Summary(k.summary) + "\n\nA " + k.baseName + ": `{\"type\": \"" + k.name +
           "\", ...}`.\n\n";
    FieldTable(k.fields ? k.fields() : std::vector<FieldInfo>{}, out, seen);
    out += "\n";
}

void WriteEnum(const EnumShape& e, std::string& out) {
    out += "### " + e.name + "\n\n";
    if (!e.described) {
        out += "Numbers only: the names of this enum are not described yet.\n\n";
        return;
    }
    out += "Written as the name or the number.\n\n| name | number |\n|---|---|\n";
    for (const auto& [name, number] : e.values) out += "| `" + name + "` | " + std::to_string(number) + " |\n";
    out += "\n";
}

void NestedRecord(const RecordShape& r, std::string& out, Seen& seen) {
    out += "### " + r.name + "\n\nAn object with these fields.\n\n";
    FieldTable(r.fields, out, seen);
    out += "\n";
}

// Sorts its own copy of the pointers, so the registration order in the tables stays as it is.
template <class T>
std::vector<const T*> SortedByName(std::vector<const T*> entries) {
    std::sort(entries.begin(), entries.end(), [](const T* a, const T* b) { return a->name < b->name; });
    return entries;
}

void WriteTrailer(Seen& seen, std::string& out) {
    // Records may name more records and enums: describe until nothing new turns up.
    std::set<std::string> done;
    std::string records;
    for (bool more = true; more;) {
        more = false;
        // Loops over a copy because NestedRecord can add to seen.records through TypeText; what it
        // adds is met on the next pass. `done` keeps a record from being written twice, and a pass
        // that writes nothing ends the loop.
        for (const auto& [full, shape] : std::map(seen.records)) {
            if (!done.insert(full).second) continue;
            NestedRecord(*shape, records, seen);
            more = true;
        }
    }
    if (!records.empty()) out += "## Records inside fields\n\n" + records;
    // Enums wait until the record passes are over, because describing a record can still add some.
    if (!seen.enums.empty()) {
        out += "## Enums\n\n";
        for (const auto& [full, shape] : seen.enums) WriteEnum(*shape, out);
    }
}

}  // namespace

std::string TypeReference::Markdown() {
    // One Seen serves all sections, so a record used by both a component and an asset kind is
    // described once, in the trailer.
    Seen seen;
    std::string out =
        "# Type reference\n\n"
        "Every type a game folder can name, with its fields, their defaults and the methods that\n"
        "callback lists can call. Made by `kelvarium types` from the registrations the loader\n"
        "uses; regenerate it with `scripts/gen-docs` instead of editing it.\n\n";
    out +=
        "## Component types\n\nWritten in an object's `\"components\"` as `{\"type\": name, \"enabled\": bool, "
        "...fields}`.\n\n";
    for (const ComponentReader* r : SortedByName(TypeTables::Components())) WriteComponent(*r, out, seen);
    out += "## Asset kinds\n\n";
    for (const AssetKind* k : SortedByName(TypeTables::AssetKinds())) WriteAsset(*k, out, seen);
    out += "## Record types\n\nWritten where a field holds a record of their family, chosen by `\"type\"`.\n\n";
    for (const RecordKind* k : SortedByName(TypeTables::Records())) WriteRecord(*k, out, seen);
    WriteTrailer(seen, out);
    return out;
}

bool TypeReference::Markdown(std::string_view name, std::string& out) {
    Seen seen;
    out.clear();
    // These scans do not stop at the first match: a name may occur in several tables, or in
    // several record families, and each match is appended.
    for (const ComponentReader* r : TypeTables::Components()) {
        if (r->name == name) WriteComponent(*r, out, seen);
    }
    for (const AssetKind* k : TypeTables::AssetKinds()) {
        if (k->name == name) WriteAsset(*k, out, seen);
    }
    for (const RecordKind* k : TypeTables::Records()) {
        if (k->name == name) WriteRecord(*k, out, seen);
    }
    if (out.empty()) {
        // Enums and records are found through the fields that hold them.
        Seen all;
        // Run only to fill `all`. It is kept apart from `seen` so that this search does not put
        // unrelated types into the output.
        for (const ComponentReader* r : TypeTables::Components()) {
            if (r->fields)
                for (const FieldInfo& f : r->fields()) TypeText(*f.shape, all);
        }
        for (const AssetKind* k : TypeTables::AssetKinds()) {
            if (k->fields)
                for (const FieldInfo& f : k->fields()) TypeText(*f.shape, all);
        }
        for (const RecordKind* k : TypeTables::Records()) {
            if (k->fields)
                for (const FieldInfo& f : k->fields()) TypeText(*f.shape, all);
        }
        // A short name can fit several enums or records, and then each is written; the full name
        // tells them apart.
        for (const auto& [full, shape] : all.enums) {
            if (shape->name == name || full == name) WriteEnum(*shape, out);
        }
        for (const auto& [full, shape] : all.records) {
            // No trailer follows on this path, so records and enums inside the match are named in
            // its table but not described.
            if (shape->name == name || full == name) NestedRecord(*shape, out, seen);
        }
        return !out.empty();
    }
    // `seen` holds just what the matched types' fields led to, so the trailer stays limited to
    // those.
    WriteTrailer(seen, out);
    return true;
}

}  // namespace engine::loader
