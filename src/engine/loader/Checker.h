#pragma once
// What a type's validation rule sees while `kelvarium check` (and every load, which checks
// first) looks for mistakes of meaning: values that read fine but cannot work, such as an ID that
// names nothing or a count that cannot be reached. A rule is registered next to its type:
//
//   RegisterComponent<TapSequence>("TapSequence")
//       .Rule([](const TapSequence& t, engine::loader::Checker& check) {
//           if (t._maxCount < 1) check.Problem("_maxCount", "expected at least 1, got " + ...);
//       });
//
// Rules run on the checked stand-ins once the whole game is read (every asset, template and
// scene of the build list), so they may look at the rest of the game.
// They never run on a real load: the check before it already did.
// Problem(field) reports at the value's JSON path plus `field` ("_answer[2]", empty for the
// value itself); the report adds the file, object names, line and column.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {
class Asset;
class Component;
}  // namespace engine

namespace engine::loader {

class DocumentBuilder;
class GameBuild;

class Checker {
public:
    struct Call {
        std::string method;
        std::optional<int> argument;
        std::string path;  // of the call in its callback list
    };

    void Problem(std::string_view field, std::string message);
    // At a path of the same file given whole, such as a Call's.
    void ProblemAt(std::string path, std::string message);

    // The build list.
    const std::vector<std::string>& Scenes() const;
    bool HasScene(std::string_view name) const;
    // True while checking a scene file; false in an asset or a template, whose lists may run in
    // any scene (rules about "the scene concerned" have nothing to look at there).
    bool InScene() const;

    // Components of type C in the document being checked (a scene or a template).
    template <class C>
    std::vector<const C*> Components() const {
        std::vector<const C*> out;
        for (const Component* c : Matching(typeid(C), [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; })) {
            out.push_back(dynamic_cast<const C*>(c));
        }
        return out;
    }
    // Components of type C in every template and, once GameWide(), every scene of the build
    // list: for data (an asset's actions) that may run in any scene.
    template <class C>
    std::vector<const C*> ComponentsInGame() const {
        std::vector<const C*> out;
        EachGameComponent([&](const Component& c) {
            if (const C* typed = dynamic_cast<const C*>(&c)) out.push_back(typed);
        });
        return out;
    }
    // True when every scene of the build list was checked with this one (not when a single
    // file is checked alone): only then can a rule say that nothing in the game has an ID.
    bool GameWide() const;
    // The game's assets of kind A (base folder included).
    template <class A>
    std::vector<const A*> Assets() const {
        std::vector<const A*> out;
        EachAsset([&](const Asset& a) {
            if (const A* typed = dynamic_cast<const A*>(&a)) out.push_back(typed);
        });
        return out;
    }
    // The name of the object holding `component` in this document ("" when it is not here), and
    // whether two components sit on one object.
    std::string ObjectName(const Component& component) const;
    bool SameObject(const Component& a, const Component& b) const;

    // Whether `field` of the value checked names an object or component of this document: such
    // references are not stored while checking, so a rule cannot see them in the field itself.
    bool GivesReference(std::string_view field) const;

    // The calls that callback lists of this document make to `target`.
    std::vector<Call> CallsTo(const Component& target) const;

    // Moves the path into a member or an element while walking nested values.
    class Scope {
    public:
        Scope(Checker& checker, std::string_view member);
        Scope(Checker& checker, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Checker& checker;
        std::size_t previousLength;
    };

    Checker(GameBuild& game, const DocumentBuilder* document, std::string file, std::string path);

private:
    // The document's components that `matches`, found once per document and type: rules of
    // every component of a kind ask for them.
    const std::vector<const Component*>& Matching(std::type_index type, bool (*matches)(const Component&)) const;
    void EachComponent(const std::function<void(const Component&)>& visit) const;
    void EachAsset(const std::function<void(const Asset&)>& visit) const;
    void EachGameComponent(const std::function<void(const Component&)>& visit) const;

    GameBuild& game;
    const DocumentBuilder* document;  // null for assets
    std::string file;
    std::string path;
};

}  // namespace engine::loader
