#pragma once
// Remember: the base of the components that save the state of the component beside them.
//
// The common rules, kept by SaveRecord and LoadRecord:
// - Saving always writes a record with objectID and savePrevented, also when the worked-on
//   component is missing.
// - All Remember components of one object carry its constant ID and receive each other's
//   strings, so loading first reads the record of its own class (none for a neighbour's
//   string or empty text: nothing happens). A record read takes its savePrevented; when that
//   is set, loading stops and the object keeps its state. A neighbour's string changes nothing,
//   so the components' loadedData flags do not depend on the order the strings come in.

#include <optional>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "save/ConstantID.h"
#include "save/Serializer.h"

namespace Kelv {

enum class Kelv_OnOff : int { On = 0, Off = 1 };
BOOST_DESCRIBE_ENUM(Kelv_OnOff, On, Off)

class Remember : public ConstantID {
public:
    bool savePrevented = false;

    bool SavePrevented() const { return savePrevented; }
    void SavePrevented(bool value) { savePrevented = value; }

    BOOST_DESCRIBE_CLASS(Remember, (ConstantID), (savePrevented), (), ())

protected:
    // A new record of T for this component.
    template <class T>
    T NewRecord() const {
        T record{};
        record.objectID = constantID;
        record.savePrevented = savePrevented;
        return record;
    }
    template <class T>
    static std::string SaveRecord(const T& record) {
        return Serializer::SaveScriptData(record);
    }
    // The record to apply, or none: no record of T in the text, or one that prevents loading.
    template <class T>
    std::optional<T> LoadRecord(const std::string& stringData) {
        std::optional<T> record = Serializer::LoadScriptData<T>(stringData);
        if (!record) return std::nullopt;
        savePrevented = record->savePrevented;
        if (savePrevented) return std::nullopt;
        return record;
    }
};

}  // namespace Kelv
