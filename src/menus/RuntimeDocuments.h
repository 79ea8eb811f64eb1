#pragma once
// RuntimeDocuments: the persistent service that holds the player's collection of documents, the
// document open for reading, and the page each page-remembering document was last read at.
//
// - Documents are the inventory settings' records; the service points at them, never copies.
// - Opening a document closes the open one first; opening the one already open does nothing,
//   so a load that reopens it (and the menus that follow it) is harmless.
// - Page 1 is every document's default and is never stored: GetLastOpenPage answers 1 for a
//   document without a stored page, and restoring saved data skips page entries below 2.
// - Saved data (the PlayerData strings) is read leniently: parts that are not whole numbers are
//   skipped, never fatal.

#include <map>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class Document;
struct PlayerData;

class RuntimeDocuments : public engine::Component {
public:
    // No open document, no stored pages; the collection becomes the carry-on-start documents.
    void OnStart();
    void GetDocumentsOnStart();

    void OpenDocument(Document* document);
    // Nothing for a negative ID or one that names no document.
    void OpenDocument(int documentID);
    void CloseDocument();

    bool DocumentIsInCollection(int ID) const;
    void AddToCollection(const Document& document);
    void RemoveFromCollection(const Document& document);
    void ClearCollection() { collectedDocuments.clear(); }

    int GetLastOpenPage(const Document& document) const;
    void SetLastOpenPage(const Document& document, int page);

    void SavePlayerDocuments(PlayerData& playerData) const;
    void AssignPlayerDocuments(const PlayerData& playerData);

    Document* ActiveDocument() const { return activeDocument; }
    const std::vector<int>& CollectedDocumentIDs() const { return collectedDocuments; }

    BOOST_DESCRIBE_CLASS(RuntimeDocuments, (), (), (), ())

private:
    Document* activeDocument = nullptr;
    std::vector<int> collectedDocuments;
    std::map<int, int> lastOpenPages;
};

}  // namespace Kelv
