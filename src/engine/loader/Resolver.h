#pragma once
// What the field readers ask while a document (a scene, a template or an asset) is being read:
// its objects by path, assets by name, and media files. The design-data loader passes one as
// serial::ReadContext::user; field types that refer to something read through it.
//
// The same documents are read in two ways: for real (objects and assets exist, references are
// stored) and for checking (stand-ins are built and thrown away). Readers validate identically
// in both. References to assets are stored in both, since a check builds the game's assets too
// (so a rule can see whether one was given); references to objects and components are stored
// only when !Checking(), as while checking there are only stand-ins to point at; the check notes
// where one was given instead (NoteReference).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/media/Rect.h"

namespace engine {
class Asset;
class Component;
class GameObject;
}  // namespace engine

namespace engine::loader {

// One object of the document being read. `object` is the real object (null while checking);
// `components` are its components (while checking: unattached stand-ins of the right types).
struct DocNode {
    std::string name;
    GameObject* object = nullptr;
    std::vector<Component*> components;  // the Transform excluded
    std::vector<DocNode*> children;
};

// Media files a field can name directly.
enum class FileKind { Texture, Sprite, Font, AudioClip };

class Resolver {
public:
    virtual ~Resolver() = default;

    // Checking: references to objects are validated but not stored (see the top of this file).
    virtual bool Checking() const = 0;

    // The object of this document at "Root/Child/Leaf"; null with an error text when there is
    // none (or when the document has no objects, as an asset).
    virtual const DocNode* FindObject(std::string_view path, std::string& error) = 0;
    // The root of a loadable template; false with an error text when there is none. `root` is
    // null while checking.
    virtual bool FindTemplate(std::string_view name, GameObject*& root, std::string& error) = 0;
    // A loadable asset by name (while checking, a stand-in of the right kind); null with an
    // error text when there is none.
    virtual Asset* FindAsset(std::string_view name, std::string& error) = 0;
    // A media asset made from a file of the game folder (or of the base folder); null with an
    // error text when the file is missing or unreadable.
    virtual Asset* LoadFile(FileKind kind, std::string_view file, std::string& error) = 0;
    // Part of a picture (the whole picture without a rect; rect from the picture's top-left in
    // pixels, pivot from the sprite's bottom-left in 0..1), as a Sprite; null with an error
    // text when the file is missing or unreadable or the rect does not fit.
    virtual Asset* LoadSprite(std::string_view file, const Rect* rect, Vector2 pivot, float pixelsPerUnit,
                              std::string& error) = 0;
    // A callback list of the document calls `method` on the object at `node` (component type
    // `componentType`, empty: the first with the method), from the list entry at `path`; the
    // check's rules look at the calls a component receives.
    virtual void NoteCall(const DocNode& node, std::string_view componentType, std::string_view method,
                          std::optional<int> argument, std::string_view path) = 0;
    // Checking: the reference at `path` names an object or component of this document. Nothing
    // is stored in the field then, so rules ask the check whether one was given.
    virtual void NoteReference(std::string_view path) = 0;
};

}  // namespace engine::loader
