#pragma once
// ConstantID: the number that names a scene object in save data (0 = no ID), and the base of
// every Remember component. IDs are part of the scene data; nothing changes them at run time.
// Every constant-ID component of one object carries the same number.
//
// Every constant-ID component is in an index by number (FindFirst), so a lookup never walks a
// scene and never allocates. SetConstantID updates the index at once. A number written
// directly is noticed when a lookup meets the component under its old number, or when a lookup
// finds no match (every component's number is then read again: after components were made,
// else at most once a frame). Not noticed: an older object taking a number that a newer one
// already holds; renumber at run time with SetConstantID.
//
// Also the compact list strings of the save formats (they use no state of the component):
// elements joined by "|", each written as its number text ("." always, floats with up to seven
// significant digits), "True"/"False" for booleans, escaped text for strings (SaveText).
// Reading gives none for an empty text; a piece that is not a number reads as 0 (files from a
// decimal-comma device: a single number may also use ","), so bad data never throws.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Component.h"
#include "engine/NumberText.h"
#include "save/SaveText.h"

namespace engine {
class Scene;
}

namespace Kelv {

enum class AutoManual : int { Automatic = 0, Manual = 1 };
BOOST_DESCRIBE_ENUM(AutoManual, Automatic, Manual)

class ConstantID : public engine::Component {
public:
    int constantID = 0;
    // Editor aids: kept so that design data can carry them.
    bool retainInPrefab = false;
    AutoManual autoManual = AutoManual::Automatic;

    ConstantID();
    ConstantID(const ConstantID& other);
    ~ConstantID() override;

    void SetConstantID(int id);
    // The first constant-ID component (creation order) with the number on an active object of
    // `scene`; null for 0 or when none has it.
    static ConstantID* FindFirst(int id, const engine::Scene& scene);
    // Whether any live constant-ID component carries the number (any scene, active or not, templates
    // included); false for 0.
    static bool AnyHas(int id);

    // The object's state as a save string; the base saves nothing.
    virtual std::string SaveData() { return {}; }
    virtual void LoadData(const std::string& /*stringData*/) {}
    // restoringSaveFile is true while a save game (not a revisited room) is restored.
    virtual void LoadData(const std::string& stringData, bool /*restoringSaveFile*/) { LoadData(stringData); }

    template <class T>
    static std::string ArrayToString(const std::vector<T>& list);
    static std::optional<std::vector<int>> StringToIntArray(std::string_view text);
    static std::optional<std::vector<float>> StringToFloatArray(std::string_view text);
    // "False" is false, every other piece true.
    static std::optional<std::vector<bool>> StringToBoolArray(std::string_view text);
    // Each piece unescaped.
    static std::optional<std::vector<std::string>> StringToStringArray(std::string_view text);

    BOOST_DESCRIBE_CLASS(ConstantID, (), (constantID, retainInPrefab, autoManual), (), ())

private:
    friend struct ConstantIDIndex;
    int indexedID = 0;     // the number the index files the component under
    std::size_t slot = 0;  // place in the index's list of every component
};

template <class T>
std::string ConstantID::ArrayToString(const std::vector<T>& list) {
    std::string out;
    for (const auto& element : list) {
        if constexpr (std::is_same_v<T, bool>) {
            out += element ? "True" : "False";
        } else if constexpr (std::is_same_v<T, float>) {
            out += engine::FormatFloat(element);
        } else if constexpr (std::is_same_v<T, double>) {
            out += engine::FormatDouble(element);
        } else if constexpr (std::is_integral_v<T>) {
            out += engine::FormatInt(static_cast<std::int64_t>(element));
        } else if constexpr (std::is_enum_v<T>) {
            out += engine::FormatInt(static_cast<std::int64_t>(element));
        } else {
            out += SaveText::PrepareStringForSaving(element);
        }
        out += '|';
    }
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace Kelv
