/*
 * Gives validation rules their view of the game and files their complaints under a JSON path.
 * Questions about one document go to the DocumentBuilder and those about the build to the
 * GameBuild; without a document the former answer empty or false. `path` is shared, changing
 * state: a Scope lengthens it, and problems reported while that Scope lives point at the nested
 * value.
 */
#include "engine/loader/Checker.h"

#include <algorithm>

#include "engine/loader/DocumentBuilder.h"
#include "engine/loader/GameBuild.h"

namespace engine::loader {

Checker::Checker(GameBuild& game_, const DocumentBuilder* document_, std::string file_, std::string path_)
    : game(game_), document(document_), file(std::move(file_)), path(std::move(path_)) {}

void Checker::Problem(std::string_view field, std::string message) {
    std::string at = path;
    // With path "$.a", field "b" gives "$.a.b", "[2]" gives "$.a[2]", and an empty field reports
    // at "$.a" itself.
    if (!field.empty()) at += (field.front() == '[' ? "" : ".") + std::string(field);
    game.Problems().push_back({file, std::move(at), std::move(message)});
}

void Checker::ProblemAt(std::string at, std::string message) {
    game.Problems().push_back({file, std::move(at), std::move(message)});
}

const std::vector<std::string>& Checker::Scenes() const { return game.Source().info.scenes; }

bool Checker::HasScene(std::string_view name) const {
    const auto& scenes = Scenes();
    return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
}

bool Checker::InScene() const { return document && document->IsScene(); }

bool Checker::GivesReference(std::string_view field) const {
    if (!document) return false;
    // Has to spell the path just as Problem does, because the document compares it as plain text.
    std::string at = path;
    if (!field.empty()) at += (field.front() == '[' ? "" : ".") + std::string(field);
    return document->NamesReference(at);
}

std::vector<Checker::Call> Checker::CallsTo(const Component& target) const {
    std::vector<Call> out;
    if (!document) return out;
    for (const DocumentBuilder::CallRecord& c : document->Calls()) {
        if (c.receiver == &target) out.push_back({c.method, c.argument, c.path});
    }
    return out;
}

std::string Checker::ObjectName(const Component& component) const {
    const DocNode* node = document ? document->NodeOf(component) : nullptr;
    return node ? node->name : std::string();
}

bool Checker::SameObject(const Component& a, const Component& b) const {
    if (!document) return false;
    const DocNode* node = document->NodeOf(a);
    // The null test matters: two components unknown to this document would otherwise both give
    // null and count as one object.
    return node && node == document->NodeOf(b);
}

const std::vector<const Component*>& Checker::Matching(std::type_index type, bool (*matches)(const Component&)) const {
    // The function returns a reference, so the empty answer needs storage that outlives the call.
    static const std::vector<const Component*> none;
    return document ? document->ComponentsMatching(type, matches) : none;
}

void Checker::EachComponent(const std::function<void(const Component&)>& visit) const {
    if (document) document->EachComponent(visit);
}

void Checker::EachGameComponent(const std::function<void(const Component&)>& visit) const {
    game.EachDocumentComponent(visit);
}

bool Checker::GameWide() const { return game.ScenesChecked(); }

void Checker::EachAsset(const std::function<void(const Asset&)>& visit) const { game.EachAsset(visit); }

Checker::Scope::Scope(Checker& checker_, std::string_view member)
    : checker(checker_), previousLength(checker_.path.size()) {
    checker.path += '.';
    checker.path += member;
}

Checker::Scope::Scope(Checker& checker_, std::size_t index) : checker(checker_), previousLength(checker_.path.size()) {
    checker.path += '[' + std::to_string(index) + ']';
}

// Cuts the path back to its length before this Scope, so nested Scopes must end in reverse order:
// "$.a" grows to "$.a[3]" and shrinks to "$.a".
Checker::Scope::~Scope() { checker.path.resize(previousLength); }

}  // namespace engine::loader
