#pragma once
// MenuJournal: shows one page of text at a time and turns pages. Three kinds:
// - NewJournal: a notebook with its own pages, added and removed by actions and saved with the
//   menus (menuJournalData);
// - DisplayExistingJournal: a second view on another journal of the same menu (named by
//   otherJournalTitle), showing its page showPage + pageOffset (a facing page); it cannot be
//   turned or edited itself;
// - DisplayActiveDocument: the open document's pages, reopening on the page it was left at when
//   the document remembers it.
//
// Page bookkeeping: showPage counts from 1 and is 0 only when there are no pages. Adding a page
// at or before the page being read moves showPage along, so the same page stays in view; an
// index that is not a position inside the list appends. Removing a page keeps the page being
// read when it was after the removed one, and otherwise clamps to the pages that remain.
//
// Saved text (menuJournalData): per NewJournal element, menu ID ":" element ID ":" the line IDs
// of its pages joined by "]" ":" the shown page; entries joined by "|". Pages without a line ID
// are not saved (adding one warns); a saved page is read back from its speech line's text.

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "menus/Document.h"
#include "menus/MenuButton.h"
#include "menus/MenuElement.h"
#include "menus/PlayerMenus.h"

namespace Kelv {

class ActionListAsset;

enum class JournalType : int { NewJournal = 0, DisplayExistingJournal = 1, DisplayActiveDocument = 2 };
BOOST_DESCRIBE_ENUM(JournalType, NewJournal, DisplayExistingJournal, DisplayActiveDocument)

class MenuJournal : public MenuElement {
public:
    std::vector<JournalPage> pages{JournalPage()};
    int numPages = 1;  // kept for designers
    int showPage = 1;
    bool startFromPage = false;  // kept for designers
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2;
    ActionListAsset* actionListOnAddPage = nullptr;
    JournalType journalType = JournalType::NewJournal;
    int pageOffset = 0;
    std::string otherJournalTitle;

    // ---- runtime ----
    std::string fullText;
    ElementHandle otherJournal;
    Document* ownDocument = nullptr;

    MenuJournal() { title = "Journal"; }
    KELV_MENU_ELEMENT(MenuJournal)

    void Initialise(Menu& menu) override;
    void OnMenuTurnOn(Menu& menu) override;
    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int slot, int language) const override;
    bool CanBeShifted(Kelv_ShiftInventory shiftType) const override;
    bool ShiftJournal(Kelv_ShiftInventory shiftType, bool doLoop, int amount) override;

    int GetCurrentPageNumber() const { return showPage; }
    int GetTotalNumberOfPages() const { return static_cast<int>(pages.size()); }
    void AddPage(const JournalPage& page, bool onlyAddNew, int index = -1);
    void RemovePage(int index = -1);
    void RemoveAllPages();
    std::string TranslatePage(const JournalPage& page, int language) const;

    // The menus' journal pages as saved text, and back.
    static std::string CreateJournalData(const std::vector<std::unique_ptr<Menu>>& menus);
    static void LoadJournalData(const std::vector<std::unique_ptr<Menu>>& menus, const std::string& text);

    BOOST_DESCRIBE_CLASS(MenuJournal, (MenuElement),
                         (pages, numPages, showPage, startFromPage, anchor, textEffects, outlineSize,
                          actionListOnAddPage, journalType, pageOffset, otherJournalTitle),
                         (), ())

private:
    // The text of the page the view shows now ("" when none); refills fullText.
    void RefreshText(int language);
    void FollowActiveDocument();
};

}  // namespace Kelv
