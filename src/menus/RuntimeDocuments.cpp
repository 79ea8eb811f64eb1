/*
 * Tracks which documents the player has, which one is open and where reading stopped, and moves
 * that state to and from PlayerData. Both ways of opening end in the pointer overload of
 * OpenDocument, which closes the previous document, announces the new one and then opens its
 * menus. Saving flattens the collection and the pages into two delimited strings. Restoring parses
 * them back, and reopens the saved document only after both containers are filled.
 */
#include "menus/RuntimeDocuments.h"

#include <algorithm>
#include <string_view>

#include "core/EventManager.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "inventory/InventoryManager.h"
#include "menus/Document.h"
#include "menus/MenuElementServices.h"
#include "save/PlayerData.h"

namespace Kelv {

namespace {

// Calls fn(part) for each part of `text` between `separator`s (none for an empty text).
template <class Fn>
void ForEachSavedPart(std::string_view text, char separator, Fn&& fn) {
    // Without this return an empty text would still produce one empty part, because find fails and
    // the whole text is passed on.
    if (text.empty()) return;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // For "4|9" the first pass yields "4" and moves start to 2; the second finds no separator,
        // yields "9" and ends.
        fn(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

}  // namespace

void RuntimeDocuments::OnStart() {
    activeDocument = nullptr;
    lastOpenPages.clear();
    GetDocumentsOnStart();
}

void RuntimeDocuments::GetDocumentsOnStart() {
    // Without inventory settings the registry has already logged the missing manager, once.
    InventoryManager* inventory = ViriZeredoz::inventoryManager();
    // Returning before the clear leaves the present collection as it was.
    if (!inventory) return;
    collectedDocuments.clear();
    for (const Document& document : inventory->documents) {
        if (document.carryOnStart) collectedDocuments.push_back(document.ID);
    }
}

void RuntimeDocuments::OpenDocument(Document* document) {
    if (!document || document == activeDocument) return;
    CloseDocument();
    // Set before the event goes out, so a handler that asks for ActiveDocument already gets the
    // new document.
    activeDocument = document;
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnHandleDocument(document, true);
    MenuElementServices::OpenDocumentMenus(*document);
}

void RuntimeDocuments::OpenDocument(int documentID) {
    // SavePlayerDocuments writes -1 when nothing is open, so restoring such a save stops here.
    if (documentID < 0) return;
    InventoryManager* inventory = ViriZeredoz::inventoryManager();
    if (inventory) OpenDocument(inventory->GetDocument(documentID));
}

void RuntimeDocuments::CloseDocument() {
    if (!activeDocument) return;
    Document* closing = activeDocument;
    // Cleared before the event, so a handler that calls CloseDocument again returns at once
    // instead of announcing the same closing twice.
    activeDocument = nullptr;
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnHandleDocument(closing, false);
}

bool RuntimeDocuments::DocumentIsInCollection(int ID) const {
    return std::find(collectedDocuments.begin(), collectedDocuments.end(), ID) != collectedDocuments.end();
}

void RuntimeDocuments::AddToCollection(const Document& document) {
    if (!DocumentIsInCollection(document.ID)) collectedDocuments.push_back(document.ID);
}

void RuntimeDocuments::RemoveFromCollection(const Document& document) { std::erase(collectedDocuments, document.ID); }

int RuntimeDocuments::GetLastOpenPage(const Document& document) const {
    if (!document.rememberLastOpenPage) return 1;
    const auto it = lastOpenPages.find(document.ID);
    return it == lastOpenPages.end() ? 1 : it->second;
}

void RuntimeDocuments::SetLastOpenPage(const Document& document, int page) {
    if (document.rememberLastOpenPage) lastOpenPages[document.ID] = page;
}

void RuntimeDocuments::SavePlayerDocuments(PlayerData& playerData) const {
    playerData.activeDocumentID = activeDocument ? activeDocument->ID : -1;
    std::string collected;
    // IDs 3 and 7 become "3|7"; an empty collection becomes an empty string, which is read back as
    // no parts.
    for (int id : collectedDocuments) {
        if (!collected.empty()) collected += '|';
        collected += engine::FormatInt(id);
    }
    playerData.collectedDocumentData = std::move(collected);
    std::string pages;
    for (const auto& [id, page] : lastOpenPages) {
        if (!pages.empty()) pages += '|';
        pages += engine::FormatInt(id) + ':' + engine::FormatInt(page);
    }
    playerData.lastOpenDocumentPagesData = std::move(pages);
}

void RuntimeDocuments::AssignPlayerDocuments(const PlayerData& playerData) {
    collectedDocuments.clear();
    ForEachSavedPart(playerData.collectedDocumentData, '|', [this](std::string_view part) {
        if (const auto id = engine::ParseInt(part)) collectedDocuments.push_back(*id);
    });
    lastOpenPages.clear();
    ForEachSavedPart(playerData.lastOpenDocumentPagesData, '|', [this](std::string_view part) {
        const std::size_t colon = part.find(':');
        if (colon == std::string_view::npos) return;
        const auto id = engine::ParseInt(part.substr(0, colon));
        const auto page = engine::ParseInt(part.substr(colon + 1));
        // Dropping "5:1" loses nothing, since GetLastOpenPage answers 1 for a document without an
        // entry.
        if (id && page && *id >= 0 && *page >= 2) lastOpenPages[*id] = *page;
    });
    OpenDocument(playerData.activeDocumentID);
}

}  // namespace Kelv
