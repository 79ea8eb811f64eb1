#pragma once
// The loader's tables of registered types: component readers, asset kinds and polymorphic
// records. Process-wide, filled once by the RegisterXxxTypes() functions (see LoaderRegistry.h,
// which is what registering code includes); read by the document builder and the field readers.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {
class Asset;
class Component;
class Object;
}  // namespace engine

namespace engine::serial {
class DataValue;
class ReadContext;
}  // namespace engine::serial

namespace engine::loader {

class Checker;
struct FieldInfo;

// Maps an object of a copied tree to its copy (itself when it lies outside the copied tree).
using ObjectMapper = std::function<Object*(Object*)>;

struct ComponentReader {
    std::string name;     // registered type name, as written in "type"
    std::string cppName;  // for messages
    std::type_index type = typeid(void);
    // Reads the fields of a component of this type (members "type" and "enabled" excepted).
    void (*read)(const serial::DataValue&, Component&, serial::ReadContext&) = nullptr;
    // Points every reference field that targets the copied tree at the copy.
    void (*remap)(Component&, const ObjectMapper&) = nullptr;
    // For the type reference, the schema and the check.
    std::string summary;                           // one line, written next to the registration
    std::vector<FieldInfo> (*fields)() = nullptr;  // the described fields with defaults
    // Runs the rules of the records held in the fields (actions of a list, ...).
    void (*walk)(const Component&, Checker&) = nullptr;
    std::vector<std::function<void(const Component&, Checker&)>> rules;
    std::vector<std::type_index> ruleSources;  // the rule's own type: registering it again adds nothing
};

struct AssetKind {
    std::string name;  // as written in "kind"
    std::type_index type = typeid(void);
    // Null for kinds the loader makes from media files (Texture, Sprite, Font, AudioClip) and
    // for templates.
    std::unique_ptr<Asset> (*create)(std::string assetName) = nullptr;
    void (*read)(const serial::DataValue&, Asset&, serial::ReadContext&) = nullptr;
    // Called once the fields of an asset loaded for real have been read (not while checking).
    std::function<void(Asset&)> loaded;
    std::string summary;
    std::vector<FieldInfo> (*fields)() = nullptr;
    void (*walk)(const Asset&, Checker&) = nullptr;
    std::vector<std::function<void(const Asset&, Checker&)>> rules;
    std::vector<std::type_index> ruleSources;
};

// A class of a polymorphic family (an action of an action list) made by name. Objects travel
// as void* that always point at the Base subobject.
// A record of a polymorphic family (a Base*) owned until it is released into its typed owner, so
// a read that fails or throws never leaks it.
using RecordPtr = std::unique_ptr<void, void (*)(void*)>;

struct RecordKind {
    std::string name;  // as written in "type"
    std::type_index base = typeid(void);
    std::type_index type = typeid(void);
    RecordPtr (*create)() = nullptr;  // a new T, as Base*, owned until released
    void (*read)(const serial::DataValue&, void* base, serial::ReadContext&) = nullptr;
    void (*remap)(void* base, const ObjectMapper&) = nullptr;
    std::string summary;
    std::string baseName;  // the family, as the reference names it ("Action")
    std::vector<FieldInfo> (*fields)() = nullptr;
    // Walks the record's own fields, then runs its rules.
    void (*walk)(const void* base, Checker&) = nullptr;
    std::vector<std::function<void(const void* base, Checker&)>> rules;
    std::vector<std::type_index> ruleSources;
};

class TypeTables {
public:
    // False (and a registration problem) when the name or the type is taken by another entry;
    // true also for an exact repeat, which changes nothing.
    static bool AddComponent(ComponentReader reader);
    static bool AddAssetKind(AssetKind kind);
    static bool AddRecord(RecordKind kind);

    static const ComponentReader* FindComponent(std::string_view name);
    static const ComponentReader* FindComponent(std::type_index type);
    static const AssetKind* FindAssetKind(std::string_view name);
    static const AssetKind* FindAssetKind(std::type_index type);
    static const RecordKind* FindRecord(std::type_index base, std::string_view name);
    static const RecordKind* FindRecord(std::type_index base, std::type_index type);
    // For registration wrappers that add a summary or rules after the entry exists.
    static ComponentReader* EditComponent(std::type_index type);
    static AssetKind* EditAssetKind(std::type_index type);
    static RecordKind* EditRecord(std::type_index base, std::type_index type);

    // Every entry in registration order.
    static std::vector<const ComponentReader*> Components();
    static std::vector<const AssetKind*> AssetKinds();
    static std::vector<const RecordKind*> Records();

    // Mistakes made while registering (a name used twice, a kind whose KindName() differs).
    // Check and Install report them with the game's problems.
    static const std::vector<std::string>& Problems();
    static void AddProblem(std::string text);
};

}  // namespace engine::loader
