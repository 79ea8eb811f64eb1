#pragma once
// TranslatableText: shows the text of a speech line in the player's language on the Text of
// its object. The Text's own text, as the scene gives it, is the line's text as written; each
// language change (and the first Start) writes the translation into the Text. Work happens
// only then, never per frame.

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class TranslatableText : public engine::Component {
public:
    int lineID = -1;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The options' language changed (or a translation was imported): show it.
    void OnChangeLanguage(int language);

    std::string GetTranslatableString(int /*index*/) const { return originalText; }
    int GetTranslationID(int /*index*/) const { return lineID; }

    BOOST_DESCRIBE_CLASS(TranslatableText, (), (lineID), (), ())

private:
    std::string originalText;
    bool started = false;
};

}  // namespace Kelv
