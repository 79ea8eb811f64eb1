/*
 * Keeps assets in the World's list and finds them by scanning it in the order they were added, so
 * the first match wins when names repeat. Templates are assets too: CreateTemplate stores one with
 * an empty root object, and Instantiate finds it by name and passes it to Object::Instantiate.
 * Without a World, lookups find nothing and Add returns null.
 */
#include "engine/Resources.h"

#include "engine/World.h"

namespace engine {

Template::Template(std::string name) : Asset(std::move(name)) {}

GameObject* Template::root() const {
    // Null once the Engine that built it has ended.
    return rootObject && rootObject->IsAlive() ? rootObject : nullptr;
}

Asset* Resources::Add(std::unique_ptr<Asset> asset) {
    World* w = World::TryGet();
    // With no World to own it, a given asset is destroyed on return.
    if (!asset || !w) return nullptr;
    w->assets.push_back(std::move(asset));
    return w->assets.back().get();
}

Asset* Resources::Load(std::string_view name, std::string_view kindName) {
    for (std::size_t i = 0, n = Count(); i < n; ++i) {
        Asset* a = At(i);
        if (a->GetName() == name && a->KindName() == kindName) return a;
    }
    return nullptr;
}

Asset* Resources::FindAny(std::string_view name) {
    for (std::size_t i = 0, n = Count(); i < n; ++i) {
        if (At(i)->GetName() == name) return At(i);
    }
    return nullptr;
}

std::size_t Resources::Count() {
    World* w = World::TryGet();
    return w ? w->assets.size() : 0;
}

// The caller must keep index below Count(), which also ensures that a World exists.
Asset* Resources::At(std::size_t index) { return World::Get().assets[index].get(); }

Template* Resources::CreateTemplate(std::string name, std::string* error) {
    World* w = World::TryGet();
    if (!w) return nullptr;
    // An asset of another type may share the name, because Load<Template> skips it.
    if (Load<Template>(name)) {
        if (error) *error = "A template named '" + name + "' exists already";
        return nullptr;
    }
    auto t = std::make_unique<Template>(name);
    t->rootObject = w->CreateObject(std::move(name), w->templateScene);
    return static_cast<Template*>(Add(std::move(t)));
}

GameObject* Resources::Instantiate(std::string_view templateName, const InstantiateOptions& options,
                                   std::string* error) {
    Template* t = Load<Template>(templateName);
    if (!t || !t->root()) {
        if (error) *error = "The template '" + std::string(templateName) + "' is not among the resources";
        return nullptr;
    }
    return Object::Instantiate(*t, options);
}

}  // namespace engine
