/*
 * Answers for a document's texts and line IDs under one shared index, shifted by one from `pages`
 * because 0 is the title.
 */
#include "menus/Document.h"

namespace Kelv {

const std::string& Document::Title() {
    if (title.find_first_not_of(" \t\r\n") == std::string::npos) title = "(Untitled)";
    return title;
}

std::string Document::GetTranslatableString(int index) const {
    // The stored title, blank or not, until Title() has replaced it.
    if (index == 0) return title;
    if (index < 0 || index > static_cast<int>(pages.size())) return {};
    return pages[static_cast<std::size_t>(index - 1)].text;
}

int Document::GetTranslationID(int index) const {
    if (index == 0) return titleLineID;
    if (index < 0 || index > static_cast<int>(pages.size())) return -1;
    return pages[static_cast<std::size_t>(index - 1)].lineID;
}

}  // namespace Kelv
