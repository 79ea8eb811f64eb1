#pragma once

// A small described record family for the format tests: a base, a derived record with every
// value kind, a nested record, a list of records. It lives in Kelv so that its stream class
// names are the ones the save formats carry ("Kelv.ProbeData").

#include "engine/serial/Describe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelv {

enum class ProbeMode : std::int32_t { Off = 0, On = 1, Blink = 7 };

struct ProbeBase {
    int objectID = 0;
    bool savePrevented = false;
    bool operator==(const ProbeBase&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProbeBase, (), (objectID, savePrevented))

struct ProbeNested {
    float x = 0;
    double when = 0;
    bool operator==(const ProbeNested&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProbeNested, (), (x, when))

// Described from inside, with a protected field: access must not matter.
class ProbeItem {
public:
    ProbeItem() = default;
    ProbeItem(int id, std::string label) : id(id), label(std::move(label)) {}
    bool operator==(const ProbeItem&) const = default;

protected:
    int id = 0;
    std::string label;

    BOOST_DESCRIBE_CLASS(ProbeItem, (), (), (id, label), ())
};

struct ProbeData : ProbeBase {
    std::int64_t frame = 0;
    float alpha = 0;
    double time = 0;
    std::string name;
    ProbeMode mode = ProbeMode::Off;
    std::vector<int> counts;
    std::vector<std::string> labels;
    std::vector<float> weights;
    std::vector<bool> flags;
    ProbeNested nested;
    std::vector<ProbeItem> items;
    bool operator==(const ProbeData&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProbeData, (ProbeBase),
                      (frame, alpha, time, name, mode, counts, labels, weights, flags, nested, items))

// Another record of the same family, as a neighbouring component would save it.
struct ProbeOther : ProbeBase {
    bool isOn = false;
    bool operator==(const ProbeOther&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProbeOther, (ProbeBase), (isOn))

// The smallest record for hand-checked streams.
struct ProbeTiny {
    int a = 0;
    bool b = false;
    std::string s;
};
BOOST_DESCRIBE_STRUCT(ProbeTiny, (), (a, b, s))

// A nested record and lists of ints and records, small enough to spell out byte by byte.
struct ProbeCell {
    int v = 0;
    bool operator==(const ProbeCell&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProbeCell, (), (v))

struct ProbeShelf {
    ProbeCell cell;
    std::vector<int> counts;
    std::vector<ProbeCell> cells;
    bool operator==(const ProbeShelf&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProbeShelf, (), (cell, counts, cells))

}  // namespace Kelv
