/*
 * Exercises journal menu elements at two levels: bare MenuJournal objects whose pages are put
 * straight into them, and journals inside the Notebook menu of a running world. The bare tests
 * follow showPage, which counts from 1 and is 0 for a journal without pages, while pages are
 * added, removed and turned. The world tests share a fixture that fills the menu, two documents
 * and three speech lines. Tests that read fullText show the menu first, and let a frame pass after
 * a change before they read again.
 */
#include "menus/MenuJournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementsWorld.h"
#include "core/ViriZeredoz.h"
#include "inventory/InventoryManager.h"
#include "menus/PlayerMenus.h"
#include "menus/RuntimeDocuments.h"
#include "sound/SpeechManager.h"

namespace Kelv::test {
namespace {

// IDs start at 11 while the texts count from 1: Pages(3) holds 11 "page 1", 12 "page 2" and 13
// "page 3". A count of 0 gives an empty list.
std::vector<JournalPage> Pages(int count) {
    std::vector<JournalPage> pages;
    for (int i = 1; i <= count; ++i) pages.emplace_back(10 + i, "page " + std::to_string(i));
    return pages;
}

// An insertion at or before the page being read pushes that page one place on, so showPage has to
// rise with it. Reading page 2 of 3 and adding at index 0 puts "page 2" third, hence shownAfter 3.
// A removal before the page read lowers showPage in the same way.
TEST(JournalPages, ThePageBeingReadStaysInViewAndTheShownPageStaysOnAPage) {
    struct Case {
        const char* name;
        int count;
        int showPage;
        bool add;
        // Counts from 0, unlike showPage and shownAfter. In an add, -1 and -5 both append; in a
        // removal, -1 takes the last page and 7 takes nothing from three pages.
        int index;
        int shownAfter;
        int countAfter;
    };
    const Case cases[] = {
        {"add before the page read", 3, 2, true, 0, 3, 4},
        {"add at the page read", 3, 2, true, 1, 3, 4},
        {"add after it", 3, 2, true, 2, 2, 4},
        {"append", 3, 2, true, -1, 2, 4},
        {"an index outside the list appends", 3, 2, true, -5, 2, 4},
        {"add to an empty journal", 0, 0, true, -1, 1, 1},
        {"remove the first while reading it", 3, 1, false, 0, 1, 2},
        {"remove before the page read", 3, 3, false, 0, 2, 2},
        {"remove the last while reading it", 3, 3, false, -1, 2, 2},
        {"remove after the page read", 3, 1, false, 2, 1, 2},
        {"remove the only page", 1, 1, false, 0, 0, 0},
        {"remove past the end", 3, 2, false, 7, 2, 3},
    };
    for (const Case& k : cases) {
        MenuJournal journal;
        journal.pages = Pages(k.count);
        journal.showPage = k.showPage;
        // Copied before the change, because the page may have another index afterwards. With
        // showPage 0 there is no page to read, and 0 - 1 would index far outside the list.
        const std::string read = k.showPage > 0 ? journal.pages[static_cast<std::size_t>(k.showPage - 1)].text : "";
        if (k.add) {
            journal.AddPage(JournalPage(-1, "new"), false, k.index);
        } else {
            journal.RemovePage(k.index);
        }
        EXPECT_EQ(journal.showPage, k.shownAfter) << k.name;
        EXPECT_EQ(journal.GetTotalNumberOfPages(), k.countAfter) << k.name;
        // A removal may take the very page being read, and a journal that began empty had none, so
        // the same text is demanded only after an add to a journal with pages.
        if (k.add && k.count > 0) {
            EXPECT_EQ(journal.pages[static_cast<std::size_t>(journal.showPage - 1)].text, read) << k.name;
        }
    }
}

// The once-only check goes by ID and leaves out pages with ID -1. The second pass skips the clue
// with ID 5 but adds the note again: 1 + 2 = 3 pages.
TEST(JournalPages, OnlyNewPagesAreAddedOnceAndPagesWithoutALineAlways) {
    MenuJournal journal;
    journal.pages.clear();
    journal.showPage = 0;
    for (int i = 0; i < 2; ++i) {
        journal.AddPage(JournalPage(5, "clue"), true);
        journal.AddPage(JournalPage(-1, "note"), true);
    }
    EXPECT_EQ(journal.GetTotalNumberOfPages(), 3);
    journal.RemoveAllPages();
    EXPECT_EQ(journal.showPage, 0);
    // With no pages left the label must be empty text rather than a read from the empty list.
    EXPECT_EQ(journal.GetLabel(0, 0), "");
}

// The bool lets a turn run over the ends and the number is how many pages to turn. From page 3 of
// 3, next stays on 3 without looping and goes to 1 with it; previous from 1 goes to 3.
TEST(JournalPages, TurningStopsAtTheEndsUnlessItLoops) {
    MenuJournal journal;
    journal.pages = Pages(3);
    journal.showPage = 3;
    journal.ShiftJournal(Kelv_ShiftInventory::ShiftNext, false, 1);
    EXPECT_EQ(journal.showPage, 3);
    journal.ShiftJournal(Kelv_ShiftInventory::ShiftNext, true, 1);
    EXPECT_EQ(journal.showPage, 1);
    journal.ShiftJournal(Kelv_ShiftInventory::ShiftPrevious, false, 1);
    EXPECT_EQ(journal.showPage, 1);
    // CanBeShifted is given no loop flag, so it answers for a turn that stops at the ends. The
    // looping turn after it still works.
    EXPECT_FALSE(journal.CanBeShifted(Kelv_ShiftInventory::ShiftPrevious));
    journal.ShiftJournal(Kelv_ShiftInventory::ShiftPrevious, true, 1);
    EXPECT_EQ(journal.showPage, 3);
}

// A notebook, its facing page, a view on a journal that is not there, and the open document.
class JournalViewsTest : public ::testing::Test {
protected:
    // Runs before the room opens, so the menu, the documents and the speech lines are in place
    // when the runtime menus are made.
    ElementsWorld world{[](MenuManager& m) {
        std::vector<std::unique_ptr<MenuElement>> elements;
        auto left = std::make_unique<MenuJournal>();
        left->title = "Left";
        left->pages = Pages(3);
        elements.push_back(std::move(left));
        auto right = std::make_unique<MenuJournal>();
        right->title = "Right";
        right->journalType = JournalType::DisplayExistingJournal;
        right->otherJournalTitle = "Left";
        // Added to the page that "Left" shows: with Left on page 1, this view shows page 2.
        right->pageOffset = 1;
        elements.push_back(std::move(right));
        auto lost = std::make_unique<MenuJournal>();
        lost->title = "Lost";
        lost->journalType = JournalType::DisplayExistingJournal;
        lost->otherJournalTitle = "Nobody";
        // Together with a title that no journal bears, this offset would point before the first
        // page. The view has to stay empty all the same.
        lost->pageOffset = -4;
        elements.push_back(std::move(lost));
        auto document = std::make_unique<MenuJournal>();
        document->title = "Doc";
        document->journalType = JournalType::DisplayActiveDocument;
        elements.push_back(std::move(document));
        AddMenu(m, 3, "Notebook", std::move(elements));

        Document letter;
        letter.ID = 4;
        // Only the letter sets this. The note keeps the default, and the reopening test relies on
        // that difference.
        letter.rememberLastOpenPage = true;
        letter.pages = Pages(4);
        ViriZeredoz::inventoryManager()->documents.push_back(letter);
        Document note;
        note.ID = 7;
        note.pages = Pages(2);
        ViriZeredoz::inventoryManager()->documents.push_back(note);
        SpeechManager* speech = ViriZeredoz::speechManager();
        // The IDs are those Pages(3) gives to Left, but the texts differ from "page 1" to "page
        // 3", so a text read after a load tells whether it came from the speech lines.
        for (int id : {11, 12, 13}) speech->lines.push_back(SpeechLine{id, "line " + std::to_string(id), {}, {}});
    }};
    // Finds the runtime copy. The elements built for the manager are not the ones that run.
    static MenuJournal& Get(std::string_view name) { return ElementsWorld::Element<MenuJournal>("Notebook", name); }
    void Show() {
        ElementsWorld::RuntimeMenu("Notebook").TurnOn(false);
        world.Step();
    }
};

TEST_F(JournalViewsTest, AFacingPageFollowsItsJournalAndAMissingJournalShowsNothing) {
    Show();
    EXPECT_EQ(Get("Right").fullText, "page 2");
    // Left goes from page 1 to 3, so Right would need page 4 of 3 and shows nothing.
    Get("Left").ShiftJournal(Kelv_ShiftInventory::ShiftNext, false, 2);
    world.Step();
    EXPECT_EQ(Get("Right").fullText, "") << "past the last page";
    EXPECT_EQ(Get("Lost").fullText, "");
    // A view has no page of its own to turn: the shift is refused with false and logged once.
    EXPECT_FALSE(Get("Right").ShiftJournal(Kelv_ShiftInventory::ShiftNext, false, 1));
    EXPECT_EQ(LogCount("The journal 'Right' cannot be shifted"), 1u);
}

TEST_F(JournalViewsTest, ADocumentThatRemembersItsPageReopensOnIt) {
    RuntimeDocuments& documents = *ViriZeredoz::runtimeDocuments();
    documents.OpenDocument(4);
    Show();
    EXPECT_EQ(Get("Doc").fullText, "page 1");
    // The letter goes from page 1 to 3, and the note is opened before another frame runs. The page
    // must be remembered even so.
    Get("Doc").ShiftJournal(Kelv_ShiftInventory::ShiftNext, false, 2);
    documents.OpenDocument(7);
    world.Step();
    // Turning the note to page 2 gives the last check its meaning: reopened, it must be back on
    // page 1, while the letter comes back on 3.
    Get("Doc").ShiftJournal(Kelv_ShiftInventory::ShiftNext, false, 1);
    world.Step();
    EXPECT_EQ(Get("Doc").fullText, "page 2");
    documents.OpenDocument(4);
    world.Step();
    EXPECT_EQ(Get("Doc").fullText, "page 3");
    documents.OpenDocument(7);
    world.Step();
    EXPECT_EQ(Get("Doc").fullText, "page 1") << "a document that does not remember opens on page 1";
}

// A saved journal starts with the menu's ID, 3, and ends with its line IDs joined by "]" and the
// page shown. The page with ID -1 has no line to be found by, so it leaves no trace in the text.
TEST_F(JournalViewsTest, NotebookPagesSaveByTheirLinesAndComeBackFromThem) {
    MenuJournal& left = Get("Left");
    left.AddPage(JournalPage(-1, "unsaved"), false, -1);
    left.showPage = 2;
    PlayerMenus& menus = *ViriZeredoz::playerMenus();
    const std::string saved = MenuJournal::CreateJournalData(menus.menus);
    EXPECT_EQ(saved, "3:0:11]12]13:2");

    left.RemoveAllPages();
    // Records are separated by "|". The three added ones name a menu that does not exist, hold a
    // letter where a number belongs, or have no fields at all; none may disturb the good record
    // before them.
    MenuJournal::LoadJournalData(menus.menus, saved + "|9:9:1:1|3:x:11:1|garbage");
    ASSERT_EQ(left.GetTotalNumberOfPages(), 3);
    EXPECT_EQ(left.pages[1].text, "line 12");
    EXPECT_EQ(left.showPage, 2);
}

}  // namespace
}  // namespace Kelv::test
