/*
 * Turns the parsed documents of a GameSource into assets, templates and scenes, in one of two
 * modes fixed at construction. While checking, the GameBuild owns the assets itself and keeps the
 * document builders so that RunRules can go over them; a real build hands assets to Resources
 * instead. BuildResources has to come first, because the document builders look names up in the
 * slots it fills. Scenes follow, through CheckScenes or CheckScene when checking and through
 * BuildScene for real. Faults in documents collect in one shared problem list, while lookups and
 * file loads report through an error string.
 */
#include "engine/loader/GameBuild.h"

#include <system_error>

#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/loader/Checker.h"
#include "engine/loader/DocumentBuilder.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Font.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"

namespace engine::loader {

namespace fs = std::filesystem;
using serial::DataKind;
using serial::DataValue;

namespace {

std::string Number(float f) { return FormatFloatRoundTrip(f); }

}  // namespace

GameBuild::GameBuild(std::shared_ptr<const GameSource> source_, bool checking_)
    : source(std::move(source_)), checking(checking_) {}

// Member order alone would not do: ownedMedia is declared after slots and so is destroyed before
// them, while template models could still point into it.
GameBuild::~GameBuild() {
    // Stand-in trees hold pointers to stand-in assets: drop them first.
    checkedScenes.clear();
    // Every model goes before any slot does, since a template in one slot may refer to an asset
    // owned by another.
    for (Slot& s : slots) s.model.reset();
}

// Linear search; the first slot wins if two share a name. The pointer stays good only while slots
// does not grow, which holds once the first loop of BuildResources is done.
GameBuild::Slot* GameBuild::FindSlot(std::string_view name) {
    for (Slot& s : slots) {
        if (s.file->name == name) return &s;
    }
    return nullptr;
}

// Works in three passes: create a slot per resource, read the fields of the assets, then build the
// templates. A resource that fails in the first pass is reported and gets no slot, so later
// references to it also fail as unknown names.
void GameBuild::BuildResources() {
    slots.reserve(source->resources.size());
    for (const SourceFile& f : source->resources) {
        if (!f.document) continue;  // already reported
        const DataValue root = f.document.Root();
        if (!root.IsObject()) {
            problems.push_back({f.file, "$", "expected an asset {\"kind\": ..., ...}, got " + root.Describe()});
            continue;
        }
        const DataValue kindValue = root.Find("kind");
        if (!kindValue) {
            problems.push_back({f.file, "$", "missing \"kind\""});
            continue;
        }
        if (kindValue.Kind() != DataKind::String) {
            problems.push_back({f.file, "$.kind", "expected string, got " + kindValue.Describe()});
            continue;
        }
        const std::string kindName(kindValue.AsString());
        Slot slot;
        // Points into source->resources, so that vector must not change once building has begun;
        // the shared pointer to the source keeps it alive.
        slot.file = &f;
        if (kindName == "Template") {
            slot.isTemplate = true;
            if (checking) {
                slot.owned = std::make_unique<Template>(f.name);
                slot.asset = slot.owned.get();
            } else {
                std::string error;
                slot.asset = Resources::CreateTemplate(f.name, &error);
                if (!slot.asset) {
                    problems.push_back({f.file, "", error});
                    continue;
                }
            }
        } else {
            const AssetKind* assetKind = TypeTables::FindAssetKind(kindName);
            // Two cases end here: a kind that is not registered, and a registered one without a
            // create function, which can only come from a media file.
            if (!assetKind || !assetKind->create) {
                problems.push_back({f.file, "$.kind",
                                    assetKind ? kindName + " assets are made from files: name the file instead"
                                              : "unknown asset kind " + Quoted(kindName)});
                continue;
            }
            slot.kind = assetKind;
            std::unique_ptr<Asset> asset = assetKind->create(f.name);
            if (checking) {
                // Take the raw pointer before the move below empties the unique_ptr.
                slot.asset = asset.get();
                slot.owned = std::move(asset);
            } else {
                slot.asset = Resources::Add(std::move(asset));
            }
        }
        slots.push_back(std::move(slot));
    }
    // Starts only when every slot exists, so an asset may name one that comes later in the list.
    for (Slot& s : slots) {
        if (s.isTemplate) continue;
        DocumentBuilder builder(*this, s.file->file, DocumentBuilder::Kind::Asset);
        builder.ReadAsset(s.file->document.Root(), *s.asset, *s.kind);
        if (!checking && s.kind->loaded) s.kind->loaded(*s.asset);
    }
    for (Slot& s : slots) {
        if (!s.isTemplate) continue;
        auto builder = std::make_unique<DocumentBuilder>(*this, s.file->file, DocumentBuilder::Kind::Template);
        GameObject* root = checking ? nullptr : static_cast<Template*>(s.asset)->root();
        builder->BuildTemplate(s.file->document.Root(), s.file->name, root);
        // The model must outlive this loop: RunRules, EachDocumentComponent and FindTemplate all
        // read it later. A real build drops its builder here.
        if (checking) s.model = std::move(builder);
    }
}

// Visits the slots only; textures, sprites, fonts and clips loaded from files sit in the media
// cache and are not passed on.
void GameBuild::EachAsset(const std::function<void(const Asset&)>& visit) const {
    for (const Slot& s : slots) {
        if (!s.isTemplate && s.asset) visit(*s.asset);
    }
}

void GameBuild::CheckScenes() {
    for (const SourceFile& s : source->scenes) {
        if (s.document) CheckScene(s);
    }
    scenesChecked = true;
}

void GameBuild::CheckScene(const SourceFile& scene) {
    auto builder = std::make_unique<DocumentBuilder>(*this, scene.file, DocumentBuilder::Kind::Scene);
    builder->BuildScene(scene.document.Root(), nullptr);
    checkedScenes.push_back(std::move(builder));
}

// Does nothing in a real build. Call it after the resources and scenes are in, as it covers only
// what slots and checkedScenes hold by then.
void GameBuild::RunRules() {
    if (!checking) return;
    for (Slot& s : slots) {
        if (s.isTemplate || !s.kind) continue;
        Checker check(*this, nullptr, s.file->file, "$");
        if (s.kind->walk) s.kind->walk(*s.asset, check);
        for (const auto& rule : s.kind->rules) rule(*s.asset, check);
    }
    for (Slot& s : slots) {
        if (s.model) s.model->RunRules();
    }
    for (auto& scene : checkedScenes) scene->RunRules();
}

void GameBuild::EachDocumentComponent(const std::function<void(const Component&)>& visit) const {
    for (const Slot& s : slots) {
        if (s.model) s.model->EachComponent(visit);
    }
    for (const auto& scene : checkedScenes) scene->EachComponent(visit);
}

// Problems found here go to the caller as text and are then removed from the shared list. With 0
// problems before and 2 after, error gains two lines and the list returns to 0, so one failed
// scene does not make the next look broken.
bool GameBuild::BuildScene(Scene& scene, std::string& error) {
    const SourceFile* file = source->FindScene(scene.name());
    if (!file || !file->document) {
        error = "no scene file for " + Quoted(scene.name());
        return false;
    }
    const std::size_t before = problems.size();
    {
        DocumentBuilder builder(*this, file->file, DocumentBuilder::Kind::Scene);
        builder.BuildScene(file->document.Root(), &scene);
    }
    if (problems.size() == before) return true;
    for (std::size_t i = before; i < problems.size(); ++i) {
        if (!error.empty()) error += '\n';
        error += problems[i].ToString();
    }
    problems.resize(before);
    return false;
}

// Templates share the slots with assets, so a template's name succeeds here too and yields the
// Template itself.
Asset* GameBuild::FindAsset(std::string_view name, std::string& error) {
    Slot* s = FindSlot(name);
    if (!s) {
        error = "no asset named " + Quoted(name);
        return nullptr;
    }
    return s->asset;
}

bool GameBuild::FindTemplate(std::string_view name, GameObject*& root, const DocNode*& standIn, std::string& error) {
    Slot* s = FindSlot(name);
    if (!s) {
        error = "no template named " + Quoted(name);
        return false;
    }
    if (!s->isTemplate) {
        error = Quoted(name) + " is a " + std::string(s->asset->KindName()) + ", not a template";
        return false;
    }
    root = checking ? nullptr : static_cast<Template*>(s->asset)->root();
    standIn = s->model ? s->model->Root() : nullptr;
    return true;
}

// Tries the game folder first, then the base folder, so a game's file hides a base file of the
// same path. Returns an empty string on failure, with error set.
std::string GameBuild::ResolveFile(std::string_view file, std::string& error) const {
    const fs::path relative{std::string(file)};
    bool inside = !file.empty() && !relative.has_root_path();
    // Any ".." part is refused, even where the path would stay inside: "a/../b.png" fails as
    // "../b.png" does.
    for (const fs::path& part : relative) inside = inside && part != "..";
    if (!inside) {
        error = "expected a file path inside the game folder, got " + Quoted(file);
        return {};
    }
    std::error_code ec;
    for (const fs::path* dir : {&source->gameDir, &source->baseDir}) {
        if (dir->empty()) continue;
        fs::path candidate = *dir / relative;
        // With ec passed in, a missing or unreadable path counts as not found instead of throwing,
        // and the search moves on to the next folder.
        if (!fs::is_regular_file(candidate, ec)) continue;
        // A link (to the file or a folder on its way) must not lead out of the folder.
        if (!Files::IsInside(candidate, *dir)) {
            error = "expected a file path inside the game folder, got " + Quoted(file) + " (a link leads outside)";
            return {};
        }
        return candidate.string();
    }
    error = "missing file " + Quoted(file);
    return {};
}

// Settles ownership by mode and returns a plain pointer. Null passes through, so callers can wrap
// a load directly and test the result once.
Asset* GameBuild::Keep(std::unique_ptr<Asset> asset) {
    if (!asset) return nullptr;
    if (checking) {
        ownedMedia.push_back(std::move(asset));
        return ownedMedia.back().get();
    }
    return Resources::Add(std::move(asset));
}

Texture* GameBuild::LoadTexture(const std::string& path, std::string& error) {
    const std::string key = "Texture|" + path;
    if (auto it = media.find(key); it != media.end()) return static_cast<Texture*>(it->second);
    Asset* texture = Keep(Texture::LoadFromFile(path, error));
    // Only successes are cached; a broken file is tried again on each use, so every reference to
    // it reports its own error.
    if (texture) media.emplace(key, texture);
    return static_cast<Texture*>(texture);
}

Asset* GameBuild::LoadFile(FileKind fileKind, std::string_view file, std::string& error) {
    const std::string path = ResolveFile(file, error);
    if (path.empty()) return nullptr;
    switch (fileKind) {
        case FileKind::Texture: return LoadTexture(path, error);
        case FileKind::Sprite:
            // Hands over the name as written, not the resolved path, because LoadSprite resolves
            // it itself.
            return LoadSprite(file, nullptr, Vector2(0.5f, 0.5f), Sprite::kDefaultPixelsPerUnit, error);
        case FileKind::Font:
        case FileKind::AudioClip: {
            const std::string key = (fileKind == FileKind::Font ? "Font|" : "AudioClip|") + path;
            if (auto it = media.find(key); it != media.end()) return it->second;
            Asset* asset = fileKind == FileKind::Font ? Keep(Font::LoadFromFile(path, error))
                                                      : Keep(AudioClip::LoadFromFile(path, error));
            if (asset) media.emplace(key, asset);
            return asset;
        }
    }
    return nullptr;
}

Asset* GameBuild::LoadSprite(std::string_view file, const Rect* rect, Vector2 pivot, float pixelsPerUnit,
                             std::string& error) {
    const std::string path = ResolveFile(file, error);
    if (path.empty()) return nullptr;
    // The key holds everything that shapes the sprite, so equal requests share one object. A
    // missing rect and a rect spanning the whole texture give different keys, hence two sprites.
    std::string key = "Sprite|" + path + "|" + Number(pivot.x) + "," + Number(pivot.y) + "|" + Number(pixelsPerUnit);
    if (rect)
        key += "|" + Number(rect->x) + "," + Number(rect->y) + "," + Number(rect->width) + "," + Number(rect->height);
    if (auto it = media.find(key); it != media.end()) return it->second;
    // Goes through the cache, so all sprites cut from one image share a single texture.
    Texture* texture = LoadTexture(path, error);
    if (!texture) return nullptr;
    const Rect area =
        rect ? *rect : Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    std::string name = fs::path(path).stem().string();
    // Tells pieces of one image apart by name: all of "hero.png" is called "hero", while a cut
    // piece has its rect in brackets after that.
    if (rect) {
        name +=
            "[" + Number(area.x) + "," + Number(area.y) + "," + Number(area.width) + "," + Number(area.height) + "]";
    }
    std::string spriteError;
    Asset* sprite = Keep(Sprite::Create(texture, area, pivot, pixelsPerUnit, std::move(name), &spriteError));
    if (!sprite) {
        error = spriteError.empty() ? Quoted(file) + ": not a valid sprite" : spriteError;
        return nullptr;
    }
    media.emplace(std::move(key), sprite);
    return sprite;
}

// The game's own layers are searched before the built-in ones, so a game that names layer 9
// "Water" gets 9, not 4. Returns -1 for an unknown name.
int GameBuild::LayerByName(std::string_view name) const {
    static constexpr std::pair<int, std::string_view> kBuiltIn[] = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    for (const auto& [index, layer] : source->info.layers) {
        if (layer == name) return index;
    }
    for (const auto& [index, layer] : kBuiltIn) {
        if (layer == name) return index;
    }
    return -1;
}

}  // namespace engine::loader
