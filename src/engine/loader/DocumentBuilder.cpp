#include "engine/loader/DocumentBuilder.h"

#include <typeindex>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/loader/Checker.h"
#include "engine/loader/FieldCodecs.h"
#include "engine/loader/GameBuild.h"
#include "engine/loader/LoaderRegistry.h"
#include "engine/loader/Problem.h"
#include "engine/serial/ReadContext.h"
#include "engine/serial/ReadRecord.h"

namespace engine::loader {

using serial::DataKind;
using serial::DataValue;
using serial::ReadContext;

namespace {

// Index("$", "objects", 2) gives "$.objects[2]".
std::string Index(const std::string& path, std::string_view member, std::size_t i) {
    return path + "." + std::string(member) + "[" + std::to_string(i) + "]";
}

constexpr std::string_view kObjectMembers[] = {"name",     "tag",   "layer",      "active",   "position",
                                               "rotation", "scale", "components", "children", "template"};

}  // namespace

DocumentBuilder::DocumentBuilder(GameBuild& game_, std::string file_, Kind kind_)
    : game(game_), file(std::move(file_)), kind(kind_) {}

DocumentBuilder::~DocumentBuilder() = default;

bool DocumentBuilder::Checking() const { return game.Checking(); }

void DocumentBuilder::AddProblem(std::string path, std::string message) {
    game.Problems().push_back({file, std::move(path), std::move(message)});
}

void DocumentBuilder::AddProblems(const ReadContext& ctx) {
    for (const serial::ReadError& e : ctx.errors) AddProblem(e.path, e.message);
    // The context may count more errors than it keeps: with 25 counted and 20 kept, the last line
    // says "and 5 more problems".
    if (ctx.ErrorCount() > ctx.errors.size()) {
        AddProblem(ctx.Path(), "and " + std::to_string(ctx.ErrorCount() - ctx.errors.size()) + " more problems");
    }
}

template <class V>
bool DocumentBuilder::ReadMember(const DataValue& object, std::string_view member, const std::string& path, V& out) {
    // A missing member returns false without a problem, which makes members optional; a caller
    // that needs one has to report its absence itself. True means the value was present and read
    // without errors.
    DataValue value = object.Find(member);
    if (!value) return false;
    ReadContext ctx(path + "." + std::string(member));
    // Lets the value readers reach this builder's lookups, such as FindObject and FindAsset, when
    // a value names something.
    ctx.user = static_cast<Resolver*>(this);
    serial::ReadValue(value, out, ctx);
    AddProblems(ctx);
    return !ctx.HasErrors();
}

// ---- documents ----

void DocumentBuilder::BuildScene(const DataValue& root, Scene* target) {
    // Kept for NewObject and PlaceTemplate, which put top-level objects into it.
    scene = target;
    if (!root.IsObject()) {
        AddProblem("$", "expected a scene {\"objects\": [...]}, got " + root.Describe());
        return;
    }
    for (std::size_t i = 0; i < root.MemberCount(); ++i) {
        // An unknown member is reported but does not stop the build, so the objects are still
        // read.
        if (root.MemberName(i) != "objects") AddProblem("$." + std::string(root.MemberName(i)), "unknown field");
    }
    DataValue objects = root.Find("objects");
    if (!objects) {
        AddProblem("$", "missing \"objects\"");
        return;
    }
    if (!objects.IsArray()) {
        AddProblem("$.objects", "expected a list of objects, got " + objects.Describe());
        return;
    }
    // The whole tree is built before Finish, so that paths can be resolved against complete
    // sibling lists.
    for (std::size_t i = 0; i < objects.Size(); ++i)
        BuildObject(objects.At(i), nullptr, Index("$", "objects", i), nullptr);
    Finish();
}

void DocumentBuilder::BuildTemplate(const DataValue& root, std::string_view name, GameObject* rootObject) {
    // NewObject takes the scene for the template's child objects from this root.
    templateRoot = rootObject;
    if (!root.IsObject()) {
        AddProblem("$", "expected a template {\"kind\": \"Template\", \"object\": {...}}, got " + root.Describe());
        return;
    }
    for (std::size_t i = 0; i < root.MemberCount(); ++i) {
        std::string_view member = root.MemberName(i);
        // "kind" is accepted here, but its value is not looked at.
        if (member != "kind" && member != "object") AddProblem("$." + std::string(member), "unknown field");
    }
    DataValue object = root.Find("object");
    if (!object) {
        AddProblem("$", "missing \"object\"");
        return;
    }
    // The root object is supplied by the caller, so its node is made here and not by NewObject,
    // which would create a second object. Node addresses are kept in `roots`, in child lists and
    // in the pending entries, so `nodes` must not move its elements as it grows.
    DocNode& node = nodes.emplace_back();
    node.name = std::string(name);
    node.object = rootObject;
    roots.push_back(&node);
    BuildObject(object, nullptr, "$.object", &node);
    Finish();
}

void DocumentBuilder::ReadAsset(const DataValue& root, Asset& asset, const AssetKind& assetKind) {
    // An asset has no object tree, so it is read in one go and Finish is not needed.
    ReadContext ctx("$");
    ctx.user = static_cast<Resolver*>(this);
    assetKind.read(root, asset, ctx);
    AddProblems(ctx);
}

void DocumentBuilder::Finish() {
    // This order is required: reading fields first would look for components that do not exist
    // yet.
    CreateComponents();
    ReadComponentFields();
}

void DocumentBuilder::RunRules() {
    // Goes through the entries written in this file, so components that came with a placed
    // template and are not overridden here are not checked again.
    for (const PendingFields& f : pendingFields) {
        Checker check(game, this, file, f.path);
        // Nested values are walked before the component's own rules run, with the same Checker.
        if (f.reader->walk) f.reader->walk(*f.component, check);
        int guard = 0;
        // Climbs from the component's own type to its bases, so a rule registered for a base also
        // runs on derived types. The guard ends the climb after 64 types.
        for (const ComponentType* t = TypeRegistry::TypeOf(*f.component); t && guard < 64; t = t->Base(), ++guard) {
            const ComponentReader* reader = TypeTables::FindComponent(t->type);
            // A type without a reader has no rules, but its bases may, so the climb goes on.
            if (!reader) continue;
            for (const auto& rule : reader->rules) rule(*f.component, check);
        }
    }
}

const std::vector<const Component*>& DocumentBuilder::ComponentsMatching(std::type_index type,
                                                                         bool (*matches)(const Component&)) const {
    // The entry is added even when nothing matches, so an empty result is not searched for again.
    // Later components would not show up in a list already found, so ask only once the components
    // are created.
    const auto [entry, added] = componentsByType.try_emplace(type);
    std::vector<const Component*>& found = entry->second;  // named: lambdas capture no bindings before clang 16
    if (added) {
        EachComponent([&](const Component& c) {
            if (matches(c)) found.push_back(&c);
        });
    }
    return found;
}

const DocNode* DocumentBuilder::NodeOf(const Component& component) const {
    // A linear search by address over the document; null means that the component does not belong
    // to it.
    for (const DocNode& node : nodes) {
        for (const Component* c : node.components) {
            if (c == &component) return &node;
        }
    }
    return nullptr;
}

void DocumentBuilder::EachComponent(const std::function<void(const Component&)>& visit) const {
    for (const DocNode& node : nodes) {
        for (const Component* c : node.components) visit(*c);
    }
}

void DocumentBuilder::NoteReference(std::string_view path) { referencePaths.emplace(path); }

bool DocumentBuilder::NamesReference(std::string_view path) const {
    // Compares the whole path as text, so the caller must spell it exactly as it was noted.
    return referencePaths.contains(std::string(path));
}

void DocumentBuilder::NoteCall(const DocNode& node, std::string_view componentType, std::string_view method,
                               std::optional<int> argument, std::string_view path) {
    // The receiver a call would reach at run time (see CallbackList).
    const Component* receiver = nullptr;
    for (const Component* c : node.components) {
        const ComponentType* t = TypeRegistry::TypeOf(*c);
        if (!t) continue;
        // With a type given, only the type has to fit and the method is not looked up; without
        // one, the first component that has the method is taken.
        const bool fits = componentType.empty() ? t->FindMethod(method) != nullptr : t->IsA(componentType);
        if (fits) {
            receiver = c;
            break;
        }
    }
    // A call that no component can receive is left out of the record, so CallsTo does not show it.
    if (receiver) calls.push_back({receiver, std::string(method), argument, std::string(path)});
}

// ---- pass 1: objects ----

DocNode* DocumentBuilder::BuildObject(const DataValue& value, DocNode* parent, const std::string& path,
                                      DocNode* given) {
    // Returning null gives up this object together with its components and children, but the
    // caller goes on with the next sibling.
    if (!value.IsObject()) {
        AddProblem(path, "expected an object {\"name\": ..., ...}, got " + value.Describe());
        return nullptr;
    }
    // The mere presence of "template" decides this, even if its value turns out to be unreadable.
    const bool placed = static_cast<bool>(value.Find("template"));
    for (std::size_t i = 0; i < value.MemberCount(); ++i) {
        std::string_view member = value.MemberName(i);
        bool known = false;
        for (std::string_view k : kObjectMembers) known = known || k == member;
        if (!known) AddProblem(path + "." + std::string(member), "unknown field");
    }

    DocNode* node = nullptr;
    if (placed) {
        std::string name;
        // The member is known to be present, so false means that ReadMember has already reported
        // why.
        if (!ReadMember(value, "template", path, name)) return nullptr;
        // Stops nesting as well: a template file that names another template, at its root or in a
        // child, is refused here.
        if (kind != Kind::Scene) {
            AddProblem(path + ".template", "only a scene can place a template");
            return nullptr;
        }
        node = PlaceTemplate(parent, name, path + ".template");
        if (!node) return nullptr;
    } else if (given) {
        node = given;
        std::string name;
        // A differing name is reported and the node keeps the name from the file. Leaving the name
        // out is allowed for the root.
        if (ReadMember(value, "name", path, name) && name != node->name) {
            AddProblem(path + ".name", "a template's object is named after its file: expected " + Quoted(node->name));
        }
    } else {
        std::string name;
        // The object is still made, with an empty name, so that mistakes in its components and
        // children are found in the same run.
        if (!value.Find("name")) AddProblem(path, "missing \"name\"");
        ReadMember(value, "name", path, name);
        node = NewObject(parent, std::move(name));
    }
    ApplyObjectFields(*node, value, path, placed);

    if (DataValue components = value.Find("components")) {
        if (!components.IsArray()) {
            AddProblem(path + ".components", "expected a list of components, got " + components.Describe());
        } else {
            for (std::size_t i = 0; i < components.Size(); ++i) {
                // Only queued here. `placed` travels along so that the second pass knows the entry
                // may change a component the template already has.
                pendingComponents.push_back({node, components.At(i), Index(path, "components", i), placed});
            }
        }
    }
    if (DataValue children = value.Find("children")) {
        if (!children.IsArray()) {
            AddProblem(path + ".children", "expected a list of objects, got " + children.Describe());
        } else {
            // Under a placed template these children are added to the ones it brought; they do not
            // replace or edit them.
            for (std::size_t i = 0; i < children.Size(); ++i) {
                BuildObject(children.At(i), node, Index(path, "children", i), nullptr);
            }
        }
    }
    return node;
}

void DocumentBuilder::ApplyObjectFields(DocNode& node, const DataValue& value, const std::string& path, bool placed) {
    // ReadMember stands before the test of `go` in the conditions below, so bad values are
    // reported while checking too. Swapping the two would hide them.
    GameObject* go = node.object;  // null while checking
    std::string text;
    // Other objects got their name in BuildObject; here a placed template may be renamed for this
    // one placement.
    if (placed && ReadMember(value, "name", path, text)) {
        node.name = text;
        if (go) go->SetName(text);
    }
    if (ReadMember(value, "tag", path, text) && go) go->SetTag(text);
    if (DataValue layer = value.Find("layer")) {
        // Stays -1 after a problem, and then the object keeps the layer it has. A name is looked
        // up in the game; a number must be 0 to 31, so 32 is reported.
        int index = -1;
        if (layer.Kind() == DataKind::String) {
            index = game.LayerByName(layer.AsString());
            if (index < 0) AddProblem(path + ".layer", "unknown layer " + Quoted(layer.AsString()));
        } else {
            std::int32_t n = -1;
            if (layer.Get(n) != serial::ReadStatus::Ok || n < 0 || n > 31) {
                AddProblem(path + ".layer", "expected a layer 0..31 or a layer name, got " + layer.Describe());
            } else {
                index = n;
            }
        }
        if (index >= 0 && go) go->SetLayer(index);
    }
    bool active = true;
    // A member that is absent or unreadable leaves the object as it is, which is how a placed
    // template keeps its own state, position, rotation and scale.
    if (ReadMember(value, "active", path, active) && go) go->SetActive(active);
    Vector3 v;
    if (ReadMember(value, "position", path, v) && go) go->transform().SetLocalPosition(v);
    if (ReadMember(value, "rotation", path, v) && go) go->transform().SetLocalEulerAngles(v);
    if (ReadMember(value, "scale", path, v) && go) go->transform().SetLocalScale(v);
}

DocNode* DocumentBuilder::NewObject(DocNode* parent, std::string name) {
    DocNode& node = nodes.emplace_back();
    node.name = std::move(name);
    if (!Checking()) {
        // A scene file uses its own scene; in a template the children join the scene of the root
        // object.
        Scene* target = scene ? scene : (templateRoot ? templateRoot->scene() : nullptr);
        GameObject* go = target ? GameObject::Create(node.name, target) : nullptr;
        if (go && parent && parent->object) go->transform().SetParent(&parent->object->transform(), false);
        node.object = go;
    }
    (parent ? parent->children : roots).push_back(&node);
    return &node;
}

DocNode* DocumentBuilder::PlaceTemplate(DocNode* parent, const std::string& name, const std::string& path) {
    GameObject* original = nullptr;
    const DocNode* standIn = nullptr;
    std::string error;
    // Fills one of two results: `standIn` is used while checking, `original` on a real load.
    if (!game.FindTemplate(name, original, standIn, error)) {
        AddProblem(path, error);
        return nullptr;
    }
    if (Checking()) {
        // A template whose own file has problems still gets placed, so the scene is checked.
        return standIn ? CopyStandIns(*standIn, parent) : NewObject(parent, name);
    }
    if (!original) {
        AddProblem(path, "the template " + Quoted(name) + " has no objects");
        return nullptr;
    }
    InstantiateOptions options;
    options.name = NamePolicy::TemplateName();
    // A parent's transform is used if there is one; otherwise the copy goes to the top level of
    // the scene.
    if (parent && parent->object) {
        options.parent = &parent->object->transform();
    } else {
        options.scene = scene;
    }
    // Copying remaps every described reference inside the template to the copy (the loader's
    // copy hook), so the copy needs no second pass here.
    GameObject* copy = Object::Instantiate(*original, options);
    if (!copy) {
        AddProblem(path, "the template " + Quoted(name) + " could not be copied");
        return nullptr;
    }
    // The copy's objects need nodes too, so that overrides find their components and paths can
    // lead into the template.
    return Mirror(*copy, parent);
}

DocNode* DocumentBuilder::Mirror(GameObject& object, DocNode* parent) {
    DocNode& node = nodes.emplace_back();
    node.name = object.GetName();
    node.object = &object;
    std::vector<Component*> components = object.GetAllComponents();
    // The first component is left out of the node's list. The test for an empty list keeps the
    // start from passing the end.
    node.components.assign(components.begin() + (components.empty() ? 0 : 1), components.end());
    (parent ? parent->children : roots).push_back(&node);
    // Children are added in transform order, each under the node just made, so the nodes repeat
    // the shape of the copied tree.
    for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
        Mirror(object.transform().GetChild(i)->gameObject(), &node);
    }
    return &node;
}

DocNode* DocumentBuilder::CopyStandIns(const DocNode& source, DocNode* parent) {
    DocNode& node = nodes.emplace_back();
    node.name = source.name;
    for (Component* c : source.components) {
        const ComponentType* type = TypeRegistry::TypeOf(*c);
        std::unique_ptr<Component> copy =
            type && type->traits && type->traits->clone ? type->traits->clone(*c) : nullptr;
        // A type that offers no clone is dropped from the copy; the rest of the object is still
        // copied.
        if (!copy) continue;
        // The node holds a plain pointer and `standIns` takes ownership, so the pointer is taken
        // before the move.
        node.components.push_back(copy.get());
        standIns.push_back(std::move(copy));
    }
    (parent ? parent->children : roots).push_back(&node);
    for (const DocNode* child : source.children) CopyStandIns(*child, &node);
    return &node;
}

// ---- pass 2: components ----

void DocumentBuilder::CreateComponents() {
    // A faulty entry is reported and skipped, so it gets no fields or rules later. Here only
    // "type" and "enabled" are read; the remaining members wait for the third pass.
    for (const PendingComponent& p : pendingComponents) {
        const DataValue& entry = p.entry;
        if (!entry.IsObject()) {
            AddProblem(p.path, "expected a component {\"type\": name, ...}, got " + entry.Describe());
            continue;
        }
        DataValue typeValue = entry.Find("type");
        if (!typeValue) {
            AddProblem(p.path, "missing \"type\"");
            continue;
        }
        if (typeValue.Kind() != DataKind::String) {
            AddProblem(p.path + ".type", "expected string, got " + typeValue.Describe());
            continue;
        }
        const std::string type(typeValue.AsString());
        // Refused by name before the lookup, because an object's transform is set through
        // ApplyObjectFields.
        if (type == "Transform") {
            AddProblem(p.path + ".type", "the Transform is written as the object's position, rotation and scale");
            continue;
        }
        const ComponentReader* reader = TypeTables::FindComponent(type);
        if (!reader) {
            // Tells a type the engine knows but the loader cannot read from a name nobody
            // registered, which is usually a typing mistake.
            AddProblem(p.path + ".type", TypeRegistry::Find(type)
                                             ? "component type " + Quoted(type) + " is not registered with the loader"
                                             : "unknown component type " + Quoted(type));
            continue;
        }
        Component* component = nullptr;
        if (p.overrides) {
            for (Component* existing : p.node->components) {
                const Component& c = *existing;
                // The types must be equal: typeid of the reference gives the object's real type,
                // so a component of a derived class is not taken for its base. If none matches, a
                // new one is added below.
                if (std::type_index(typeid(c)) == reader->type) {
                    component = existing;
                    break;
                }
            }
        }
        if (!component) {
            if (Checking()) {
                std::unique_ptr<Component> made = TypeRegistry::Create(type);
                component = made.get();
                if (made) standIns.push_back(std::move(made));
            } else if (p.node->object) {
                // If the node has no game object, `component` stays null and the problem below is
                // reported.
                component = p.node->object->AddComponent(type);
            }
            if (!component) {
                AddProblem(p.path + ".type", "component type " + Quoted(type) + " cannot be created");
                continue;
            }
            // Only a new component is added; an overridden one is in the list already.
            p.node->components.push_back(component);
        }
        if (DataValue enabled = entry.Find("enabled")) {
            bool on = true;
            if (enabled.Get(on) != serial::ReadStatus::Ok || enabled.Kind() != DataKind::Bool) {
                AddProblem(p.path + ".enabled", "expected bool, got " + enabled.Describe());
            } else {
                // Without "enabled" this is skipped, so an override leaves the template's setting
                // alone.
                component->SetEnabled(on);
            }
        }
        pendingFields.push_back({component, reader, entry, p.path});
    }
}

// ---- pass 3: fields ----

void DocumentBuilder::ReadComponentFields() {
    for (const PendingFields& f : pendingFields) {
        // A fresh context per component, so errors and their count start anew and paths begin at
        // this entry.
        ReadContext ctx(f.path);
        ctx.user = static_cast<Resolver*>(this);
        f.reader->read(f.entry, *f.component, ctx);
        AddProblems(ctx);
    }
}

// ---- Resolver ----

const DocNode* DocumentBuilder::FindObject(std::string_view path, std::string& error) {
    if (kind == Kind::Asset) {
        error = "an asset cannot refer to scene objects (a template is named with {\"template\": name})";
        return nullptr;
    }
    std::string_view rest = path;
    // One leading slash is optional: "/A/B" and "A/B" both look for A among the roots and then for
    // B among A's children.
    if (rest.starts_with('/')) rest.remove_prefix(1);
    const std::vector<DocNode*>* level = &roots;
    // An empty path, "/" or a path ending in a slash such as "A/" runs out of text here without
    // returning an object and gets the error at the end.
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        const DocNode* found = nullptr;
        int named = 0;
        for (const DocNode* n : *level) {
            if (n->name != part) continue;
            if (!found) found = n;
            // The search goes on after the first match, because the count decides whether the name
            // is unique at this level.
            ++named;
        }
        if (!found) break;
        if (named > 1) {
            // The first would win silently, and which one is first changes with every edit.
            error = "the path " + Quoted(path) + " is ambiguous: " + std::to_string(named) +
                    " sibling objects are named " + Quoted(part) +
                    " (expected unique names where paths refer to objects)";
            return nullptr;
        }
        // No slash left means this was the last part, so the match is the answer; otherwise the
        // search goes down one level.
        if (slash == std::string_view::npos) return found;
        rest.remove_prefix(slash + 1);
        level = &found->children;
    }
    error = "no object " + Quoted(path) + " in this " + (kind == Kind::Scene ? "scene" : "template");
    return nullptr;
}

bool DocumentBuilder::FindTemplate(std::string_view name, GameObject*& root, std::string& error) {
    const DocNode* standIn = nullptr;
    return game.FindTemplate(name, root, standIn, error);
}

// Assets belong to the game and not to one document, so this and the two loads below pass straight
// on to it; only FindObject searches this document's own nodes.
Asset* DocumentBuilder::FindAsset(std::string_view name, std::string& error) { return game.FindAsset(name, error); }

Asset* DocumentBuilder::LoadFile(FileKind fileKind, std::string_view path, std::string& error) {
    return game.LoadFile(fileKind, path, error);
}

Asset* DocumentBuilder::LoadSprite(std::string_view path, const Rect* rect, Vector2 pivot, float pixelsPerUnit,
                                   std::string& error) {
    return game.LoadSprite(path, rect, pivot, pixelsPerUnit, error);
}

}  // namespace engine::loader
