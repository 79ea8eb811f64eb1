/*
 * Opens, looks up and collects documents by ID. AssignValues must come before Run or
 * CheckCondition, since it fills runtimeDocumentID, the only ID these read. Opening and changing
 * the collection first find the document in the inventory settings and then act on the player's
 * runtime documents, while the check asks the runtime documents alone. Registration adds rules
 * that report a fixed ID naming no document before the game runs into it.
 */
#include "actions/DocumentActions.h"

#include <string>

#include "actions/ActionRegistration.h"
#include "core/ViriZeredoz.h"
#include "engine/loader/Checker.h"
#include "inventory/InventoryManager.h"
#include "menus/Document.h"
#include "menus/RuntimeDocuments.h"

namespace Kelv {

namespace {

// Null without an inventory manager, which the callers treat just like an unknown ID.
Document* FindDocument(int id) {
    InventoryManager* inventory = ViriZeredoz::inventoryManager();
    return inventory ? inventory->GetDocument(id) : nullptr;
}

// A fixed document ID (no parameter) must name one of the inventory settings' documents.
void DocumentIDRule(int documentID, int parameterID, engine::loader::Checker& check) {
    // A parameter ID of 0 or more means the document is chosen at run time, so the fixed ID plays
    // no part and is not judged.
    if (parameterID >= 0) return;
    for (const InventoryManager* inventory : check.Assets<InventoryManager>()) {
        for (const Document& document : inventory->documents) {
            if (document.ID == documentID) return;
        }
    }
    // Reached when no inventory settings hold the ID, and also when the check finds no inventory
    // settings at all.
    check.Problem("documentID",
                  "expected the ID of one of the inventory settings' documents, got " + std::to_string(documentID));
}

}  // namespace

// ---- Open ----

ActionDocumentOpen::ActionDocumentOpen() {
    category = ActionCategory::Document;
    title = "Open";
    description = "Opens a document, causing any Menu of 'Appear type: On View Document' to open.";
}

void ActionDocumentOpen::AssignValues(ParameterList* parameters) {
    runtimeDocumentID = AssignDocumentID(parameters, parameterID, documentID);
}

float ActionDocumentOpen::Run() {
    Document* document = FindDocument(runtimeDocumentID);
    RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments();
    // Both are needed before anything changes, so the document is never collected without also
    // being opened. The action returns 0 either way and does not wait for the reader to finish.
    if (!document || !documents) return 0;
    // Collected first, so the document is already in the player's possession when OpenDocument
    // runs.
    if (addToCollection) documents->AddToCollection(*document);
    documents->OpenDocument(document);
    return 0;
}

// ---- Check ----

ActionDocumentCheck::ActionDocumentCheck() {
    category = ActionCategory::Document;
    title = "Check";
    description = "Checks to see if a particular Document is in the Player's possession.";
}

void ActionDocumentCheck::AssignValues(ParameterList* parameters) {
    runtimeDocumentID = AssignDocumentID(parameters, parameterID, documentID);
}

// Works on the ID alone, without finding the document in the inventory settings. Without runtime
// documents the answer is false.
bool ActionDocumentCheck::CheckCondition() {
    RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments();
    return documents && documents->DocumentIsInCollection(runtimeDocumentID);
}

// ---- Add or remove ----

ActionDocumentCollection::ActionDocumentCollection() {
    category = ActionCategory::Document;
    title = "Add or remove";
    description = "Adds or removes a document from the player's collection, or removes all of them.";
}

void ActionDocumentCollection::AssignValues(ParameterList* parameters) {
    runtimeDocumentID = AssignDocumentID(parameters, parameterID, documentID);
}

float ActionDocumentCollection::Run() {
    Document* document = FindDocument(runtimeDocumentID);
    RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments();
    if (!document || !documents) return 0;
    // A value outside the three methods matches no case and changes nothing; the rule at
    // registration reports such data.
    switch (documentCollectionMethod) {
        case DocumentCollectionMethod::Add: documents->AddToCollection(*document); break;
        case DocumentCollectionMethod::Remove: documents->RemoveFromCollection(*document); break;
        case DocumentCollectionMethod::Clear: documents->ClearCollection(); break;
    }
    return 0;
}

// ---- registration ----

void RegisterDocumentActions() {
    RegisterAction<ActionDocumentOpen>("ActionDocumentOpen").Summary("Open document: opens a document (or closes the open one).")
        .Rule([](const ActionDocumentOpen& a, engine::loader::Checker& check) {
            DocumentIDRule(a.documentID, a.parameterID, check);
        });
    RegisterAction<ActionDocumentCheck>("ActionDocumentCheck").Summary("Check document: whether the player carries a document.")
        .Rule([](const ActionDocumentCheck& a, engine::loader::Checker& check) {
            DocumentIDRule(a.documentID, a.parameterID, check);
        });
    RegisterAction<ActionDocumentCollection>("ActionDocumentCollection").Summary("Add or remove document: changes the player's collected documents.")
        .Rule([](const ActionDocumentCollection& a, engine::loader::Checker& check) {
            // Compared as an int because loaded data may hold a number that no enumerator has, for
            // example 3.
            const int method = static_cast<int>(a.documentCollectionMethod);
            if (method < 0 || method > 2)
                check.Problem("documentCollectionMethod",
                              "expected a method 0 (Add), 1 (Remove) or 2 (Clear), got " + std::to_string(method));
            DocumentIDRule(a.documentID, a.parameterID, check);
        });
}

}  // namespace Kelv
