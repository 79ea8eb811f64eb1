/*
 * Checks which documents the player holds, which one is open and which page each reopens on, and
 * how all three survive a save. The fixture puts three documents with different flags into the
 * inventory and records open and close events as text, so a test can compare their exact order.
 * Later tests feed damaged save strings and run the document actions against the same runtime
 * state.
 */
#include "menus/RuntimeDocuments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementsWorld.h"
#include "actions/DocumentActions.h"
#include "core/EventManager.h"
#include "core/ViriZeredoz.h"
#include "inventory/InventoryManager.h"
#include "menus/Document.h"
#include "save/PlayerData.h"

namespace Kelv::test {
namespace {

class DocumentsTest : public ::testing::Test {
protected:
    DocumentsTest() {
        InventoryManager& inventory = *ViriZeredoz::inventoryManager();
        // The flags differ by ID: 4 is not carried at the start, 9 does not remember its page, and
        // 7 does both. Each test picks the document whose flag it needs.
        for (int id : {4, 7, 9}) {
            Document document;
            document.ID = id;
            document.title = "Doc " + std::to_string(id);
            document.rememberLastOpenPage = id != 9;
            document.carryOnStart = id != 4;
            document.pages = {JournalPage(-1, "one"), JournalPage(-1, "two"), JournalPage(-1, "three")};
            inventory.documents.push_back(document);
        }
        EventManager::OnOpenDocument.Add([this](Document* d) { events.push_back("open " + std::to_string(d->ID)); });
        EventManager::OnCloseDocument.Add([this](Document* d) { events.push_back("close " + std::to_string(d->ID)); });
        // The world started before these documents existed, so the start is run again to collect
        // the ones marked carryOnStart.
        documents().OnStart();
    }
    static RuntimeDocuments& documents() { return *ViriZeredoz::runtimeDocuments(); }
    static Document& Get(int id) { return *ViriZeredoz::inventoryManager()->GetDocument(id); }

    ElementsWorld world;
    std::vector<std::string> events;
};

TEST_F(DocumentsTest, StartCarriesTheMarkedDocumentsAndOpeningClosesTheOpenOneFirst) {
    EXPECT_EQ(documents().CollectedDocumentIDs(), (std::vector<int>{7, 9}));
    documents().OpenDocument(4);
    documents().OpenDocument(4);  // already open: a load that reopens it changes nothing
    documents().OpenDocument(7);
    // Neither ID belongs to a document, so document 7 stays open and no event is sent.
    documents().OpenDocument(-1);
    documents().OpenDocument(55);
    EXPECT_EQ(events, (std::vector<std::string>{"open 4", "close 4", "open 7"}));
    EXPECT_EQ(documents().ActiveDocument(), &Get(7));
    documents().CloseDocument();
    // The second close finds nothing open and sends no event, which keeps the count at four.
    documents().CloseDocument();
    EXPECT_EQ(events.back(), "close 7");
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(documents().ActiveDocument(), nullptr);
}

TEST_F(DocumentsTest, OnlyDocumentsThatRememberTheirPageReopenOnIt) {
    documents().SetLastOpenPage(Get(4), 3);
    // Document 9 does not remember its page, so this 3 has no effect and it reads page 1, just
    // like a document with nothing stored.
    documents().SetLastOpenPage(Get(9), 3);
    EXPECT_EQ(documents().GetLastOpenPage(Get(4)), 3);
    EXPECT_EQ(documents().GetLastOpenPage(Get(9)), 1);
    EXPECT_EQ(documents().GetLastOpenPage(Get(7)), 1) << "nothing stored yet";
}

TEST_F(DocumentsTest, PlayerDataRoundTripsAndUnreadablePartsAreSkipped) {
    documents().AddToCollection(Get(4));
    documents().SetLastOpenPage(Get(4), 3);
    documents().OpenDocument(9);
    PlayerData saved;
    documents().SavePlayerDocuments(saved);
    EXPECT_EQ(saved.activeDocumentID, 9);
    // IDs are written in the order they were collected: 7 and 9 from the start, then 4.
    EXPECT_EQ(saved.collectedDocumentData, "7|9|4");
    EXPECT_EQ(saved.lastOpenDocumentPagesData, "4:3");

    PlayerData damaged;
    // The x and the two empty parts are skipped, which leaves 4 and 7 in that order and replaces
    // the earlier collection.
    damaged.collectedDocumentData = "4|x||7|";
    // Only 4:3 and 7:1 can be read and belong to a document. The others lack a colon, name the
    // unknown ID -2 or have no page number, and the final "4:" must not undo the 3 already read
    // for document 4.
    damaged.lastOpenDocumentPagesData = "4:3|7:1|bad|-2:5|9|4:";
    damaged.activeDocumentID = 7;
    documents().AssignPlayerDocuments(damaged);
    EXPECT_EQ(documents().CollectedDocumentIDs(), (std::vector<int>{4, 7}));
    EXPECT_EQ(documents().GetLastOpenPage(Get(4)), 3);
    EXPECT_EQ(documents().GetLastOpenPage(Get(7)), 1);
    EXPECT_EQ(documents().ActiveDocument(), &Get(7));
    PlayerData again;
    documents().SavePlayerDocuments(again);
    EXPECT_EQ(again.lastOpenDocumentPagesData, "4:3") << "page 1 is the default and is not stored";
}

TEST_F(DocumentsTest, DocumentActionsActOnlyOnDocumentsThatExist) {
    struct Case {
        const char* name;
        DocumentCollectionMethod method;
        int id;
        std::vector<int> collected;
    };
    // An unknown ID stops the action whatever its method is, even Clear, which would not need an
    // ID to empty the collection.
    for (const Case& k : {Case{"add", DocumentCollectionMethod::Add, 4, {7, 9, 4}},
                          Case{"remove", DocumentCollectionMethod::Remove, 9, {7}},
                          Case{"clear", DocumentCollectionMethod::Clear, 7, {}},
                          Case{"clear with an unknown ID", DocumentCollectionMethod::Clear, 3, {7, 9}},
                          Case{"add an unknown ID", DocumentCollectionMethod::Add, 3, {7, 9}}}) {
        // Puts the collection back to 7 and 9, so no case depends on the one before it.
        documents().OnStart();
        ActionDocumentCollection action;
        action.documentCollectionMethod = k.method;
        action.documentID = k.id;
        action.AssignValues(nullptr);
        action.Run();
        EXPECT_EQ(documents().CollectedDocumentIDs(), k.collected) << k.name;
    }

    ActionDocumentCheck check;
    // The last case above left the starting collection in place, so 7 is held and 4 is not.
    for (const auto& [id, held] : {std::pair{7, true}, std::pair{4, false}}) {
        check.documentID = id;
        check.AssignValues(nullptr);
        EXPECT_EQ(check.CheckCondition(), held) << id;
    }

    // Document 4 was not held a moment ago, so both its place in the collection and its being open
    // come from this action.
    ActionDocumentOpen open;
    open.documentID = 4;
    open.addToCollection = true;
    open.AssignValues(nullptr);
    open.Run();
    EXPECT_TRUE(documents().DocumentIsInCollection(4));
    EXPECT_EQ(documents().ActiveDocument(), &Get(4));
}

TEST(DocumentTitle, ABlankTitleReadsAsUntitled) {
    Document document;
    document.title = "  ";
    // Reading the title also writes the placeholder into the field, as the next check shows, so
    // the blank text is gone afterwards.
    EXPECT_EQ(document.Title(), "(Untitled)");
    EXPECT_EQ(document.title, "(Untitled)");
    document.pages = {JournalPage(12, "first")};
    // Number 1 is the first page. Number 2 lies past the only page and gives the translation ID
    // -1.
    EXPECT_EQ(document.GetTranslatableString(1), "first");
    EXPECT_EQ(document.GetTranslationID(1), 12);
    EXPECT_EQ(document.GetTranslationID(2), -1);
}

}  // namespace
}  // namespace Kelv::test
