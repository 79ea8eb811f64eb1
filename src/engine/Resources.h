#pragma once
// Loadable assets by name and kind, and templates.
//
// Assets live for the whole run (until the Engine ends) and are mutable: changes made at run
// time persist for the run. Hold them by plain pointer or Ref<T>.
//
// A Template holds a GameObject tree in the hidden template holder: never in a scene, never
// awake. The loader (or a test) builds it through CreateTemplate; Object::Instantiate copies it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Asset : public Object {
public:
    explicit Asset(std::string name = {}) : Object(std::move(name)) {}
    // The dynamic kind, for messages ("Cannot convert X to type 'T'") and lookups by kind.
    virtual std::string_view KindName() const = 0;

protected:
    Asset(const Asset&) = default;
};

class Template final : public Asset {
public:
    explicit Template(std::string name);
    std::string_view KindName() const override { return "Template"; }
    // The root of the held tree (named after the template); null once the Engine ended.
    GameObject* root() const;

private:
    friend class Resources;
    GameObject* rootObject = nullptr;
};

class Resources {
public:
    // Takes ownership; returns the stored asset (null for a null argument).
    static Asset* Add(std::unique_ptr<Asset> asset);
    template <class T, class... Args>
    static T* Emplace(Args&&... args) {
        return static_cast<T*>(Add(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    // The first asset with exactly this name whose dynamic type is a T; null if none.
    template <class T>
    static T* Load(std::string_view name) {
        for (std::size_t i = 0, n = Count(); i < n; ++i) {
            Asset* a = At(i);
            if (a->GetName() != name) continue;
            if (T* t = dynamic_cast<T*>(a)) return t;
        }
        return nullptr;
    }
    // By exact name and kind name.
    static Asset* Load(std::string_view name, std::string_view kindName);
    static Asset* FindAny(std::string_view name);
    template <class T>
    static std::vector<T*> LoadAll() {
        std::vector<T*> out;
        for (std::size_t i = 0, n = Count(); i < n; ++i) {
            if (T* t = dynamic_cast<T*>(At(i))) out.push_back(t);
        }
        return out;
    }
    static std::size_t Count();
    static Asset* At(std::size_t index);

    // A new template whose root is an empty GameObject named `name` in the template holder;
    // build children and components under root(). A second template of the same name is
    // refused (null and an error text).
    static Template* CreateTemplate(std::string name, std::string* error = nullptr);
    // Instantiates the template of that name (into the active scene unless options say
    // otherwise). Missing: null and an error text.
    static GameObject* Instantiate(std::string_view templateName, const InstantiateOptions& options = {},
                                   std::string* error = nullptr);
};

}  // namespace engine
