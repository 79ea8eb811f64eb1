#pragma once
// The reference of every type design data can name, made from the loader's registrations (see
// LoaderRegistry.h): component types with their fields, defaults and the methods data may call,
// asset kinds, record families (the actions of a list), the records and enums they hold.
// docs/types.md is TypeReference::Markdown() of the program's registrations.
//
// Call after every RegisterXxxTypes() and with an Engine current (fields' defaults are read
// off default-made components).

#include <string>
#include <string_view>

namespace engine::loader {

class TypeReference {
public:
    // The whole reference as Markdown, types sorted by name in each section.
    static std::string Markdown();
    // One type, enum or record by its name (as written in "type" or "kind"); false when no type
    // has that name.
    static bool Markdown(std::string_view name, std::string& out);
};

}  // namespace engine::loader
