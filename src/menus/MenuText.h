#pragma once
// The text that elements show each frame, made without allocating once it is steady: a text
// is translated only for languages other than the original, and tokens ("[var:3]") are
// replaced only when the text holds a "[".

#include <string>

namespace Kelv {

class MenuText {
public:
    // out = `text` in `language` (lineID its translation line), tokens replaced.
    static void Translate(std::string& out, const std::string& text, int lineID, int language);
    // out = `text` with its tokens replaced.
    static void Assign(std::string& out, const std::string& text);
};

}  // namespace Kelv
