#pragma once
// A document (a letter, a note, a page of a book): a titled set of text pages with an optional
// picture, defined once in the inventory settings' `documents` and collected by the player.
// JournalPage is one page of text, shared with the journal elements that show pages.
//
// - An empty title reads as "(Untitled)"; reading it through Title() also stores that text.
// - Translatable texts: index 0 is the title, index i >= 1 the text of page i.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/media/Texture.h"

namespace Kelv {

struct JournalPage {
    int lineID = -1;  // -1: the page has no translation line and is not saved
    std::string text;

    JournalPage() = default;
    JournalPage(int lineID_, std::string text_) : lineID(lineID_), text(std::move(text_)) {}

    bool operator==(const JournalPage&) const = default;
    BOOST_DESCRIBE_CLASS(JournalPage, (), (lineID, text), (), ())
};

class Document {
public:
    int ID = 0;
    std::string title;
    int titleLineID = -1;
    bool rememberLastOpenPage = false;
    bool carryOnStart = false;
    engine::Texture* texture = nullptr;
    std::vector<JournalPage> pages;

    // The title, "(Untitled)" when blank (which is then kept as the title).
    const std::string& Title();

    // Translatable texts: 0 the title, i >= 1 page i; "" and -1 outside.
    std::string GetTranslatableString(int index) const;
    int GetTranslationID(int index) const;
    int GetNumTranslatables() const { return static_cast<int>(pages.size()) + 1; }

    BOOST_DESCRIBE_CLASS(Document, (), (ID, title, titleLineID, rememberLastOpenPage, carryOnStart, texture, pages), (),
                         ())
};

}  // namespace Kelv
