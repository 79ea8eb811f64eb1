#pragma once
// Internal to the loader: builds the objects of one document (a scene file, a template's
// object) or reads one asset, and answers the field readers' questions about it (it is their
// Resolver). Building goes in three passes so that every reference can be resolved while the
// fields are read, against the whole document:
//   1. objects: every object and child is created (templates placed and copied),
//   2. components: every component entry is created (or found on a template's copy),
//   3. fields: every component entry's fields are read.
// Checking builds stand-ins (DocNode trees with unattached components) instead of objects.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/loader/Resolver.h"
#include "engine/loader/TypeTables.h"
#include "engine/serial/DataValue.h"

namespace engine {
class Scene;
}

namespace engine::loader {

class GameBuild;

class DocumentBuilder final : public Resolver {
public:
    enum class Kind { Scene, Template, Asset };

    DocumentBuilder(GameBuild& game, std::string file, Kind kind);
    ~DocumentBuilder() override;
    DocumentBuilder(const DocumentBuilder&) = delete;
    DocumentBuilder& operator=(const DocumentBuilder&) = delete;

    // A scene file {"objects": [...]}, into `scene` (being built; null while checking).
    void BuildScene(const serial::DataValue& root, Scene* scene);
    // A template file {"kind": "Template", "object": {...}}, onto the template's root object
    // (null while checking).
    void BuildTemplate(const serial::DataValue& root, std::string_view name, GameObject* rootObject);
    // The fields of an asset file {"kind": ..., fields...}.
    void ReadAsset(const serial::DataValue& root, Asset& asset, const AssetKind& kind);

    // The document's first root (a template's root), null when none was built.
    const DocNode* Root() const { return roots.empty() ? nullptr : roots.front(); }

    // For the check's rules (see Checker.h).
    struct CallRecord {
        const Component* receiver;
        std::string method;
        std::optional<int> argument;
        std::string path;
    };
    bool IsScene() const { return kind == Kind::Scene; }
    const std::vector<CallRecord>& Calls() const { return calls; }
    void EachComponent(const std::function<void(const Component&)>& visit) const;
    // Components for which `matches` holds, kept per type after the first call (rules run once
    // the document is complete, so the answer does not change).
    const std::vector<const Component*>& ComponentsMatching(std::type_index type, bool (*matches)(const Component&)) const;
    // The object holding `component` in this document; null when it is not here.
    const DocNode* NodeOf(const Component& component) const;
    // Checking: the rules of every component read (GameBuild calls it once all is read).
    void RunRules();

    // Resolver
    bool Checking() const override;
    const DocNode* FindObject(std::string_view path, std::string& error) override;
    bool FindTemplate(std::string_view name, GameObject*& root, std::string& error) override;
    Asset* FindAsset(std::string_view name, std::string& error) override;
    Asset* LoadFile(FileKind kind, std::string_view file, std::string& error) override;
    Asset* LoadSprite(std::string_view file, const Rect* rect, Vector2 pivot, float pixelsPerUnit,
                      std::string& error) override;
    void NoteCall(const DocNode& node, std::string_view componentType, std::string_view method,
                  std::optional<int> argument, std::string_view path) override;
    void NoteReference(std::string_view path) override;
    // Checking: whether the field at `path` named an object or component of this document.
    bool NamesReference(std::string_view path) const;

private:
    struct PendingComponent {
        DocNode* node;
        serial::DataValue entry;
        std::string path;
        bool overrides;  // an entry of a placed template: changes the copy's component of its type
    };
    struct PendingFields {
        Component* component;
        const ComponentReader* reader;
        serial::DataValue entry;
        std::string path;
    };

    DocNode* BuildObject(const serial::DataValue& value, DocNode* parent, const std::string& path, DocNode* given);
    DocNode* NewObject(DocNode* parent, std::string name);
    DocNode* PlaceTemplate(DocNode* parent, const std::string& name, const std::string& path);
    DocNode* Mirror(GameObject& object, DocNode* parent);
    DocNode* CopyStandIns(const DocNode& source, DocNode* parent);
    void ApplyObjectFields(DocNode& node, const serial::DataValue& value, const std::string& path, bool placed);
    void CreateComponents();
    void ReadComponentFields();
    void Finish();

    // Reads one member with the field readers; false when absent or wrong.
    template <class V>
    bool ReadMember(const serial::DataValue& object, std::string_view member, const std::string& path, V& out);
    void AddProblem(std::string path, std::string message);
    void AddProblems(const serial::ReadContext& ctx);

    GameBuild& game;
    std::string file;
    Kind kind;
    Scene* scene = nullptr;
    GameObject* templateRoot = nullptr;
    std::deque<DocNode> nodes;
    mutable std::unordered_map<std::type_index, std::vector<const Component*>> componentsByType;
    std::vector<DocNode*> roots;
    std::vector<std::unique_ptr<Component>> standIns;
    std::vector<PendingComponent> pendingComponents;
    std::vector<PendingFields> pendingFields;
    std::vector<CallRecord> calls;
    std::unordered_set<std::string> referencePaths;
};

}  // namespace engine::loader
