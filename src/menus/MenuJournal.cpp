/*
 * Shows one page of a journal at a time, lets pages be turned, added and removed, and turns
 * journals into text for saved games and back. A journal keeps its own pages, copies those of the
 * open document, or mirrors another journal, in which case turning and editing have to be done on
 * that other one. showPage counts from 1 and is 0 when there are no pages, and the methods that
 * change the pages keep it in step. PreDisplay puts the translated page into fullText, which
 * Display then draws.
 */
#include "menus/MenuJournal.h"

#include <algorithm>
#include <string_view>

#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/TextUtil.h"
#include "engine/Time.h"
#include "menus/Menu.h"
#include "menus/MenuCaption.h"
#include "menus/MenuText.h"
#include "menus/RuntimeDocuments.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"
#include "sound/SpeechManager.h"

namespace Kelv {

namespace {

MenuJournal* OtherJournal(const MenuJournal& journal) { return dynamic_cast<MenuJournal*>(journal.otherJournal.Get()); }

}  // namespace

// ---- showing ----

void MenuJournal::Initialise(Menu& menu) {
    MenuElement::Initialise(menu);
    if (journalType != JournalType::DisplayExistingJournal) return;
    auto* other = dynamic_cast<MenuJournal*>(menu.GetElementWithName(otherJournalTitle));
    otherJournal = ElementHandle(other != this ? other : nullptr);
}

void MenuJournal::FollowActiveDocument() {
    if (journalType != JournalType::DisplayActiveDocument) return;
    const RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments();
    Document* open = documents ? documents->ActiveDocument() : nullptr;
    // The same document is not loaded again, so the page being read stays. With no document open,
    // the pages of the last one remain.
    if (!open || open == ownDocument) return;
    ownDocument = open;
    pages = open->pages;
    // The stored page is fitted to the document: with 8 pages, 0 becomes 1 and 12 becomes 8.
    // std::clamp must not get an upper bound below the lower one, hence the separate case for no
    // pages.
    showPage = pages.empty() ? 0 : std::clamp(documents->GetLastOpenPage(*open), 1, static_cast<int>(pages.size()));
}

void MenuJournal::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    FollowActiveDocument();
    RefreshText(Options::GetLanguage());
}

std::string MenuJournal::TranslatePage(const JournalPage& page, int language) const {
    if (language <= 0) return page.text;
    RuntimeLanguages* languages = ViriZeredoz::runtimeLanguages();
    return languages ? languages->GetTranslation(page.text, page.lineID, language) : page.text;
}

void MenuJournal::RefreshText(int language) {
    const std::vector<JournalPage>* source = &pages;
    int index = showPage - 1;
    if (journalType == JournalType::DisplayExistingJournal) {
        const MenuJournal* other = OtherJournal(*this);
        source = other ? &other->pages : nullptr;
        // The linked page is shifted by pageOffset: with the other journal on page 3 and
        // pageOffset 1, the index is 3 + 1 - 1 = 3, its fourth page. Past its last page the text
        // is emptied, or the page shown before would stay.
        index = other ? other->showPage + pageOffset - 1 : -1;
    }
    if (!source || index < 0 || index >= static_cast<int>(source->size())) {
        fullText.clear();
        return;
    }
    const JournalPage& page = (*source)[static_cast<std::size_t>(index)];
    MenuText::Translate(fullText, page.text, page.lineID, language);
}

void MenuJournal::PreDisplay(int, int language, bool) {
    // A document opened while the menu is already on is picked up here, but only while the game
    // runs. The text is refreshed either way, so a new page or language still shows.
    if (engine::Time::IsGameRunning()) FollowActiveDocument();
    RefreshText(language);
}

void MenuJournal::Display(const MenuDraw& draw, int slot, bool isActive) {
    MenuElement::Display(draw, slot, isActive);
    DrawCaption(draw, *this, fullText, GetSlotRectOnScreen(slot), anchor, textEffects, outlineSize,
                isActive ? fontHighlightColor : fontColor);
}

std::string MenuJournal::GetLabel(int, int language) const {
    // Finds the page as RefreshText does, but translates into a local string, so a label asked for
    // in another language leaves fullText alone.
    const std::vector<JournalPage>* source = &pages;
    int index = showPage - 1;
    if (journalType == JournalType::DisplayExistingJournal) {
        const MenuJournal* other = OtherJournal(*this);
        source = other ? &other->pages : nullptr;
        index = other ? other->showPage + pageOffset - 1 : -1;
    }
    if (!source || index < 0 || index >= static_cast<int>(source->size())) return {};
    std::string text;
    const JournalPage& page = (*source)[static_cast<std::size_t>(index)];
    MenuText::Translate(text, page.text, page.lineID, language);
    return text;
}

// ---- turning pages ----

bool MenuJournal::CanBeShifted(Kelv_ShiftInventory shiftType) const {
    if (journalType == JournalType::DisplayExistingJournal || pages.empty()) return false;
    // Looping is not considered: on the last page the answer for the next one is no, although
    // ShiftJournal with doLoop would go to the first.
    if (shiftType == Kelv_ShiftInventory::ShiftPrevious) return showPage != 1;
    return showPage < static_cast<int>(pages.size());
}

bool MenuJournal::ShiftJournal(Kelv_ShiftInventory shiftType, bool doLoop, int amount) {
    if (journalType == JournalType::DisplayExistingJournal) {
        KelvDebug::LogWarning("The journal '" + title + "' cannot be shifted - instead its linked journal (" +
                              otherJournalTitle + ") must be shifted instead.");
        return false;
    }
    const int count = static_cast<int>(pages.size());
    showPage += shiftType == Kelv_ShiftInventory::ShiftPrevious ? -amount : amount;
    // Running over an end lands on an end, not on a remainder: from page 4 of 5, a step of 2 gives
    // 6, which becomes 1 with doLoop and 5 without.
    if (showPage < 1) showPage = doLoop ? count : 1;
    if (showPage > count) showPage = doLoop ? 1 : count;
    // In an empty journal the looping above can leave 1, a page that does not exist.
    if (count == 0) showPage = 0;
    // Stored with the document, so that FollowActiveDocument can return to this page later.
    if (journalType == JournalType::DisplayActiveDocument && ownDocument) {
        if (RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments())
            documents->SetLastOpenPage(*ownDocument, showPage);
    }
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnMenuElementShift(this, shiftType);
    return true;
}

// ---- editing ----

void MenuJournal::AddPage(const JournalPage& page, bool onlyAddNew, int index) {
    if (journalType == JournalType::DisplayActiveDocument) {
        KelvDebug::LogWarning("The journal '" + title + "' cannot be added to.");
        return;
    }
    if (journalType == JournalType::DisplayExistingJournal) {
        KelvDebug::LogWarning("The journal '" + title + "' cannot be added to - instead its linked journal (" +
                              otherJournalTitle + ") must be modified instead.");
        return;
    }
    // Duplicates are found by lineID alone. A page with a negative lineID cannot be matched and is
    // added even with onlyAddNew.
    if (onlyAddNew && page.lineID >= 0 &&
        std::any_of(pages.begin(), pages.end(), [&page](const JournalPage& p) { return p.lineID == page.lineID; }))
        return;
    const int count = static_cast<int>(pages.size());
    // Only a position inside the list inserts; -1 and every other index append.
    const int position = index >= 0 && index < count ? index : count;
    pages.insert(pages.begin() + position, page);
    // Keeps the same page in view: while page 2 (index 1) is read, an insert at 0 or 1 makes it
    // page 3, and an insert at 2 leaves it. In an empty journal 0 becomes 1, so the first page
    // shows.
    if (showPage == 0 || showPage > position) ++showPage;
    if (EventManager* events = ViriZeredoz::eventManager())
        events->Call_OnModifyJournalPage(this, page, position, true);
    if (actionListOnAddPage) DodEduz::RunActionListAsset(actionListOnAddPage, -1, 0);
}

void MenuJournal::RemovePage(int index) {
    if (journalType == JournalType::DisplayExistingJournal) {
        KelvDebug::LogWarning("The journal '" + title + "' cannot be modified - instead its linked journal (" +
                              otherJournalTitle + ") must be modified instead.");
        return;
    }
    if (pages.empty()) return;
    const int count = static_cast<int>(pages.size());
    if (index == -1) index = count - 1;
    if (index < 0 || index >= count) {
        KelvDebug::LogWarning("The journal '" + title + "' cannot have it's " + std::to_string(index) +
                              " page removed, as it only has " + std::to_string(count) + " pages!");
        return;
    }
    // A copy, because the event reports the page after it has been erased.
    const JournalPage removed = pages[static_cast<std::size_t>(index)];
    if (removed.lineID < 0)
        KelvDebug::LogWarning(
            "The removed Journal page has no ID number, and the change will not be included in save game files - "
            "this can be corrected by clicking 'Gather text' in the Speech Manager.");
    pages.erase(pages.begin() + index);
    // showPage counts from 1, index from 0: the page being read was after the removed one.
    if (showPage - 1 > index) --showPage;
    const int left = static_cast<int>(pages.size());
    // The clamp matters when the last page was being read: 3 pages with showPage 3, minus index 2,
    // leave 2 pages and showPage 2.
    showPage = left == 0 ? 0 : std::clamp(showPage, 1, left);
    if (EventManager* events = ViriZeredoz::eventManager())
        events->Call_OnModifyJournalPage(this, removed, index, false);
}

void MenuJournal::RemoveAllPages() {
    if (journalType == JournalType::DisplayExistingJournal) {
        KelvDebug::LogWarning("The journal '" + title + "' cannot be modified - instead its linked journal (" +
                              otherJournalTitle + ") must be modified instead.");
        return;
    }
    if (pages.empty()) return;
    pages.clear();
    showPage = 0;
}

// ---- saving ----

std::string MenuJournal::CreateJournalData(const std::vector<std::unique_ptr<Menu>>& menus) {
    std::string text;
    for (const auto& menu : menus) {
        for (const auto& element : menu->elements) {
            const auto* journal = dynamic_cast<const MenuJournal*>(element.get());
            if (!journal || journal->journalType != JournalType::NewJournal) continue;
            if (!text.empty()) text += '|';
            // An entry is menu:element:lineIDs:page, with ']' between line IDs and '|' between
            // journals, for example 3:7:12]15:2. LoadJournalData splits on the same signs, so both
            // have to change together.
            text += menu->IDString() + ':' + journal->idString + ':';
            bool first = true;
            for (const JournalPage& page : journal->pages) {
                // Only IDs are saved, so a page without one is left out. showPage is written
                // unchanged and may lie past the pages that come back, which is why loading clamps
                // it.
                if (page.lineID < 0) continue;
                if (!first) text += ']';
                text += engine::FormatInt(page.lineID);
                first = false;
            }
            text += ':' + engine::FormatInt(journal->showPage);
        }
    }
    return text;
}

void MenuJournal::LoadJournalData(const std::vector<std::unique_ptr<Menu>>& menus, const std::string& text) {
    if (text.empty()) return;
    const SpeechManager* speech = ViriZeredoz::speechManager();
    for (const std::string& entry : engine::TextUtil::Split(text, '|')) {
        const std::vector<std::string> parts = engine::TextUtil::Split(entry, ':');
        if (parts.size() != 4) continue;
        const auto menuID = engine::ParseInt(parts[0]);
        const auto elementID = engine::ParseInt(parts[1]);
        const auto shown = engine::ParseInt(parts[3]);
        if (!menuID || !elementID || !shown) continue;
        for (const auto& menu : menus) {
            if (menu->id != *menuID) continue;
            auto* journal = dynamic_cast<MenuJournal*>(menu->GetElementWithID(*elementID));
            if (!journal || journal->journalType != JournalType::NewJournal) break;
            journal->pages.clear();
            for (const std::string& id : engine::TextUtil::Split(parts[2], ']')) {
                const auto lineID = engine::ParseInt(id);
                const SpeechLine* line = lineID && speech ? speech->GetLine(*lineID) : nullptr;
                if (line) journal->pages.emplace_back(*lineID, line->text);
            }
            const int count = journal->GetTotalNumberOfPages();
            journal->showPage = count == 0 ? 0 : std::clamp(*shown, 1, count);
            break;
        }
    }
}

}  // namespace Kelv
