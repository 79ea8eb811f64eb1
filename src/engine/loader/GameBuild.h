#pragma once
// Internal to the loader: builds what a GameSource describes, either for checking (stand-ins
// owned here, thrown away with the GameBuild) or for real (into the current Engine's Resources,
// and scenes on demand through BuildScene).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loader/GameSource.h"
#include "engine/loader/Problem.h"
#include "engine/loader/Resolver.h"
#include "engine/loader/TypeTables.h"

namespace engine {
class Asset;
class Component;
class GameObject;
class Scene;
class Template;
class Texture;
}  // namespace engine

namespace engine::loader {

class DocumentBuilder;

class GameBuild {
public:
    GameBuild(std::shared_ptr<const GameSource> source, bool checking);
    ~GameBuild();
    GameBuild(const GameBuild&) = delete;
    GameBuild& operator=(const GameBuild&) = delete;

    bool Checking() const { return checking; }
    const GameSource& Source() const { return *source; }
    std::vector<Problem>& Problems() { return problems; }

    // Every resource: assets and templates are created first (so that they can refer to each
    // other), then the assets' fields are read, then the templates' objects are built.
    void BuildResources();
    // Checking: every scene of the build list, or one scene file. Their stand-ins stay until
    // RunRules has run.
    void CheckScenes();
    void CheckScene(const SourceFile& scene);
    // Checking: the rules of meaning of every asset, template and checked scene (Checker.h),
    // once everything is read.
    void RunRules();
    // Every component of the templates and the checked scenes; whether every scene of the build
    // list was checked (rules about the whole game look only then).
    void EachDocumentComponent(const std::function<void(const Component&)>& visit) const;
    bool ScenesChecked() const { return scenesChecked; }
    // Real: fills `scene` (being built by the SceneManager) from its file.
    bool BuildScene(Scene& scene, std::string& error);

    // For the document builders.
    Asset* FindAsset(std::string_view name, std::string& error);
    // Real: the template's root; checking: the stand-in tree of its object. False when there
    // is no template of that name.
    bool FindTemplate(std::string_view name, GameObject*& root, const DocNode*& standIn, std::string& error);
    Asset* LoadFile(FileKind kind, std::string_view file, std::string& error);
    Asset* LoadSprite(std::string_view file, const Rect* rect, Vector2 pivot, float pixelsPerUnit, std::string& error);
    // A layer by number or by name (built-in names and the game's).
    int LayerByName(std::string_view name) const;
    // Every asset built (stand-ins while checking), templates excepted.
    void EachAsset(const std::function<void(const Asset&)>& visit) const;

private:
    struct Slot {
        const SourceFile* file = nullptr;
        const AssetKind* kind = nullptr;  // null for templates
        bool isTemplate = false;
        Asset* asset = nullptr;
        std::unique_ptr<Asset> owned;            // checking
        std::unique_ptr<DocumentBuilder> model;  // checking: a template's stand-ins
    };

    Slot* FindSlot(std::string_view name);
    std::string ResolveFile(std::string_view file, std::string& error) const;
    Texture* LoadTexture(const std::string& path, std::string& error);
    Asset* Keep(std::unique_ptr<Asset> asset);

    std::shared_ptr<const GameSource> source;
    bool checking;
    std::vector<Problem> problems;
    std::vector<Slot> slots;
    std::map<std::string, Asset*> media;             // by kind and resolved path (and rect)
    std::vector<std::unique_ptr<Asset>> ownedMedia;  // checking
    std::vector<std::unique_ptr<DocumentBuilder>> checkedScenes;
    bool scenesChecked = false;
};

}  // namespace engine::loader
