/*
 * Checks the elements that hold a value: toggles, sliders, cycles and text boxes. Most tests share
 * one options menu whose elements are bound to game options or global variables, and look at both
 * directions: a value changed elsewhere must show after a step, and a tap must write the value
 * back. Bad setups such as a wrong variable type, an empty range or a cycle without choices must
 * leave defined values. The text box test needs no world and feeds key presses straight to the
 * element.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ElementsWorld.h"
#include "core/EventManager.h"
#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "core/VariablesManager.h"
#include "core/ViriZeredoz.h"
#include "menus/MenuCycle.h"
#include "menus/MenuInput.h"
#include "menus/MenuSlider.h"
#include "menus/MenuToggle.h"
#include "menus/PlayerMenus.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"
#include "sound/SpeechManager.h"

namespace Kelv::test {
namespace {

// Builds an element of type T and lets the caller set its fields while the concrete type is still
// known. The result is a pointer to the base type, ready for AddMenu.
template <class T>
std::unique_ptr<MenuElement> Make(std::string title, std::function<void(T&)> setUp = {}) {
    auto element = std::make_unique<T>();
    element->title = std::move(title);
    if (setUp) setUp(*element);
    return element;
}

// The options screen: a subtitles toggle, a music volume slider, a stepped slider bound to a
// Float variable (ID 1) and a language cycle; a Boolean variable 0 for a Variable toggle.
class ValueElementsTest : public ::testing::Test {
protected:
    static void Menus(MenuManager& manager) {
        std::vector<std::unique_ptr<MenuElement>> elements;
        elements.push_back(Make<MenuToggle>("Subtitles", [](MenuToggle& t) {
            t.label = "Subtitles";
            t.toggleType = Kelv_ToggleType::Subtitles;
        }));
        elements.push_back(Make<MenuSlider>("Music", [](MenuSlider& s) {
            s.label = "Music";
            s.sliderType = Kelv_SliderType::Music;
        }));
        elements.push_back(Make<MenuSlider>("Steps", [](MenuSlider& s) {
            s.sliderType = Kelv_SliderType::FloatVariable;
            s.varID = 1;
            s.minValue = 0;
            s.maxValue = 10;
            s.numberOfSteps = 4;
            s.useFullWidth = true;
        }));
        elements.push_back(Make<MenuCycle>("Language", [](MenuCycle& c) {
            c.label = "Language";
            c.cycleType = Kelv_CycleType::Language;
        }));
        elements.push_back(Make<MenuToggle>("Flag", [](MenuToggle& t) {
            t.toggleType = Kelv_ToggleType::Variable;
            t.varID = 2;
        }));
        AddMenu(manager, 0, "Options", std::move(elements));
    }
    // Variable 2 is an Integer on purpose, as the Flag toggle bound to it needs a Boolean.
    // Variable 1 starts at 25, outside the 0 to 10 range of the slider bound to it.
    static void Variables() {
        GVarList& vars = ViriZeredoz::variablesManager()->vars;
        vars.Add(GVar(0, VariableType::Boolean));
        GVar number(1, VariableType::Float);
        number.floatVal = 25;
        number.link = VarLink::CustomScript;  // each write reaches the game's code
        vars.Add(number);
        vars.Add(GVar(2, VariableType::Integer));
    }

    // The menu is opened by hand and stepped once, so the elements have already read their
    // bindings when a test body runs. The value 25, for example, has been clamped by then.
    ValueElementsTest() {
        ViriZeredoz::playerMenus()->GetMenuWithName("Options")->TurnOn(false);
        world.Step();
    }

    // The callback runs inside the world's constructor, after the managers exist and before the
    // room loads. Languages and variables are therefore in place when the elements first look for
    // them.
    ElementsWorld world{[](MenuManager& m) {
        ViriZeredoz::speechManager()->languages = {"Original", "English", "French"};
        Variables();
        Menus(m);
    }};
    template <class T>
    static T& Get(std::string_view name) {
        return ElementsWorld::Element<T>("Options", name);
    }
};

TEST_F(ValueElementsTest, ASubtitlesToggleShowsAChangeMadeElsewhereAndWritesItsTap) {
    MenuToggle& toggle = Get<MenuToggle>("Subtitles");
    Options::SetSubtitles(true);
    // The toggle picks up the option during a step; a tap, in contrast, changes option and text
    // together.
    world.Step();
    EXPECT_EQ(toggle.fullText, "Subtitles : On");
    world.TapSlot("Options", "Subtitles");
    EXPECT_FALSE(Options::AreSubtitlesOn());
    EXPECT_EQ(toggle.fullText, "Subtitles : Off");
    EXPECT_EQ(toggle.GetLabel(0, 0), "Subtitles : Off");
}

TEST_F(ValueElementsTest, AVariableToggleOfTheWrongTypeWarnsAndChangesOnlyItsOwnCopy) {
    MenuToggle& flag = Get<MenuToggle>("Flag");
    EXPECT_GE(LogCount("Cannot link MenuToggle Flag to Variable 2 as it is not a Boolean."), 1u);
    // The value is read before the tap, because the toggle must flip its own isOn and leave the
    // mismatched variable as it was.
    const int before = GlobalVariables::GetVariable(2)->val;
    world.TapSlot("Options", "Flag");
    EXPECT_TRUE(flag.isOn);
    EXPECT_EQ(GlobalVariables::GetVariable(2)->val, before);
}

TEST_F(ValueElementsTest, AMusicSliderSetsTheMusicVolumeOnlyAndTapsInTheCaptionHalfGoToTheMinimum) {
    MenuSlider& music = Get<MenuSlider>("Music");
    const float sfx = Options::GetSFXVolume();
    const engine::Rect bar = music.BarRect(0);
    // Three quarters along the bar means a volume of 0.75. The tolerance leaves room for the tap
    // landing on a whole pixel or similar rounding.
    world.driver().Tap(bar.x + bar.width * 0.75f, bar.y + bar.height / 2);
    world.Step(10);
    EXPECT_NEAR(Options::GetMusicVolume(), 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(Options::GetSFXVolume(), sfx) << "the slider's Music is not the sound types' Music number";
    // The bar does not cover the caption half, so this tap lies before its start and gives the
    // minimum, 0.
    world.TapSlot("Options", "Music");  // the middle of the slot: the caption half
    EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0);
}

TEST_F(ValueElementsTest, SteppedSlidersSnapHalfStepsToTheEvenStep) {
    MenuSlider& steps = Get<MenuSlider>("Steps");
    struct Case {
        float at;
        float amount;
    };
    // Four steps over 0 to 10 are 2.5 apart. A position of 0.6 is 2.4 steps and rounds to 2,
    // giving 5. Exactly 2.5 steps, from 0.625, also goes to the even 2, while 3.5 steps, from
    // 0.875, goes to 4 and gives 10. A position below the bar and NaN both end at the minimum, and
    // the variable must match the slider each time.
    for (const Case& k : {Case{0.6f, 5}, Case{0.625f, 5}, Case{0.875f, 10}, Case{-3, 0}, Case{NAN, 0}}) {
        steps.visualAmount = k.at;
        steps.UpdateValue();
        EXPECT_FLOAT_EQ(steps.amount, k.amount) << k.at;
        EXPECT_FLOAT_EQ(GlobalVariables::GetVariable(1)->floatVal, k.amount) << k.at;
    }
}

TEST_F(ValueElementsTest, AFloatSliderClampsItsVariableOnceAndWritesItOnlyWhenTheClampChangedIt) {
    EXPECT_FLOAT_EQ(GlobalVariables::GetVariable(1)->floatVal, 10) << "25 clamped to the slider's range";
    int changes = 0;
    // The comparison adds 1 for variable 1 and 0 for others, so writes to other variables are not
    // counted.
    EventManager::OnUploadVariable.Add([&changes](GVar* v) { changes += v->id == 1; });
    world.Step(5);
    EXPECT_EQ(changes, 0) << "a value in range is not written back every frame";
    GlobalVariables::SetFloatValue(1, -4, true);
    // Cleared after the test's own write, so the single change counted below is the slider raising
    // -4 to 0. A slider that wrote on every frame would reach five.
    changes = 0;
    world.Step(5);
    EXPECT_FLOAT_EQ(GlobalVariables::GetVariable(1)->floatVal, 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(ValueElementsTest, ASliderWithoutRangeOrWidthStaysAtItsMinimumWithoutNaN) {
    MenuSlider& music = Get<MenuSlider>("Music");
    // Switched to CustomScript so that the odd ranges below are not tied to the music volume.
    music.sliderType = Kelv_SliderType::CustomScript;
    // An empty range makes the position along the bar a division by zero, 0 / 0, unless it is
    // handled apart. The amount can then only be 3.
    music.minValue = music.maxValue = 3;
    world.Step();
    EXPECT_FALSE(std::isnan(music.visualAmount));
    music.Change(100);
    EXPECT_FLOAT_EQ(music.amount, 3);
    music.minValue = 0;
    music.maxValue = 1;
    // Now the range is valid but the slot has no width, so a horizontal position cannot be turned
    // into a share of the bar and the amount stays at the minimum.
    music.slotSize = {0, 5};
    music.Change(100);
    EXPECT_FLOAT_EQ(music.amount, 0);
}

TEST_F(ValueElementsTest, ALanguageCycleSkipsTheOriginalWhenItIsIgnored) {
    ASSERT_EQ(ViriZeredoz::runtimeLanguages()->Languages().size(), 3u);
    MenuCycle& cycle = Get<MenuCycle>("Language");
    // Languages are numbered Original 0, English 1 and French 2. With the original ignored, the
    // step after 2 wraps to 1 and not to 0, so four taps give 1, 2, 1, 2.
    ViriZeredoz::speechManager()->ignoreOriginalText = true;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        world.TapSlot("Options", "Language");
        seen.push_back(Options::GetLanguage());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2})) << "language 0 is never chosen";
    EXPECT_EQ(cycle.selected, 2);
    EXPECT_EQ(cycle.cycleText, "Language : French");
}

// The message names the element by its label, Mode, and not by its title, Empty. It must appear at
// least twice over the steps run here, and the text keeps the caption with nothing after the
// colon.
TEST(CycleChoices, ACycleWithoutChoicesLogsAndShowsItsCaption) {
    ElementsWorld world([](MenuManager& m) {
        std::vector<std::unique_ptr<MenuElement>> elements;
        elements.push_back(Make<MenuCycle>("Empty", [](MenuCycle& c) { c.label = "Mode"; }));
        AddMenu(m, 0, "M", std::move(elements));
    });
    ViriZeredoz::playerMenus()->GetMenuWithName("M")->TurnOn(false);
    world.Step(2);
    EXPECT_GE(LogCount("Could not gather options for MenuCycle Mode"), 2u);
    EXPECT_EQ(ElementsWorld::Element<MenuCycle>("M", "Empty").cycleText, "Mode : ");
}

// Key presses as the menu system hands them to a selected box.
TEST(TextBox, KeysAreCountedAndRemovedInWholeCharacters) {
    struct Case {
        const char* name;
        Kelv_InputType type;
        int limit;
        std::string start;
        std::vector<std::pair<std::string, std::string>> keys;  // key name, typed character
        std::string result;
    };
    // Several rows use letters that take two bytes in UTF-8. "éé" is already four bytes but only
    // two characters, so a limit of 4 still admits two more; removing a single byte from "café"
    // would leave half a letter. A limit of one makes a new key replace the old character, whereas
    // a full box with a higher limit ignores it.
    const Case cases[] = {
        {"numbers only", Kelv_InputType::NumbericOnly, 10, "", {{"A", "a"}, {"Alpha4", "4"}}, "4"},
        {"at the limit", Kelv_InputType::AlphaNumeric, 4, "abcd", {{"E", "e"}}, "abcd"},
        {"limit one replaces", Kelv_InputType::AlphaNumeric, 1, "x", {{"B", "b"}}, "b"},
        {"backspace removes a whole character", Kelv_InputType::AlphaNumeric, 10, "café", {{"Backspace", ""}}, "caf"},
        {"the limit counts characters",
         Kelv_InputType::AllowSpecialCharacters,
         4,
         "éé",
         {{"ü", "ü"}, {"ß", "ß"}},
         "ééüß"},
        {"spaces only when allowed", Kelv_InputType::AlphaNumeric, 10, "a", {{"Space", " "}}, "a"},
        {"backspace on empty", Kelv_InputType::AlphaNumeric, 10, "", {{"Backspace", ""}}, ""},
    };
    for (const Case& k : cases) {
        MenuInput box;
        box.inputType = k.type;
        box.characterLimit = k.limit;
        box.label = k.start;
        // A fresh box takes the keys in order, and whether a key is accepted or refused, the box
        // must end up selected.
        for (const auto& [key, character] : k.keys) box.CheckForInput(key, character, false, "");
        EXPECT_EQ(box.label, k.result) << k.name;
        EXPECT_TRUE(box.isSelected) << k.name;
    }
}

}  // namespace
}  // namespace Kelv::test
