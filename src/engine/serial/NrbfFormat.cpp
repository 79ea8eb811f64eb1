/*
 * Reads an NRBF stream, as raw bytes or as Base64 text, into a document. It works in two steps,
 * because a reference may name an object that comes later: first the whole stream is read into
 * tables of objects and class layouts, then the graph is walked from the root object and sent to a
 * tree builder, following references by id. The tables hold views of the stream's bytes, which
 * must stay unchanged until the walk is done. They live in a per-thread scratch area, leased for
 * one parse and emptied afterwards. Caps on depth and on the number of values bound the work in
 * both steps.
 */
#include "engine/serial/NrbfFormat.h"

#include "engine/serial/DataTreeBuilder.h"
#include "engine/serial/NrbfRecords.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>
#include <unordered_map>

namespace engine::serial {

namespace {

// Caps: a stream that asks for more is refused, whatever its length.
constexpr std::size_t kMaxInlineDepth = 64;  // records nested inside member values
// This also ends cycles: an object that refers to itself is entered again and again until the
// depth passes 128.
constexpr std::size_t kMaxTreeDepth = 128;   // records and lists reached through references
// 1048576 values. Members, array elements, nulls in runs and the objects themselves all count
// towards it.
constexpr std::size_t kMaxValues = std::size_t{1} << 20;
constexpr std::int32_t kMaxMembers = 1 << 16;

// One member or element as read. The tag says which of the other fields holds the value; the rest
// keep their defaults.
struct Val {
    enum Tag : std::uint8_t { Null, Bool, Int, UInt, Single, Double, Text, Ref, Obj };
    Tag tag = Null;
    bool boolValue = false;
    std::int64_t intValue = 0;
    std::uint64_t uintValue = 0;
    float singleValue = 0;
    double doubleValue = 0;
    std::string_view text;  // a view of the stream's bytes, as are all texts below
    // An object id from the stream, looked up only when the document is built because its object
    // may not have been read yet.
    std::int32_t ref = 0;
    // An index into the object table, for an object written in place and so already known.
    std::uint32_t obj = 0;
};

// The layout of a class: three lists with one entry per member, in stream order. Several objects
// can share one layout.
struct Meta {
    std::string_view name;
    std::vector<std::string_view> names;
    std::vector<std::uint8_t> types;       // BinaryType per member
    std::vector<std::uint8_t> primitives;  // PrimitiveType per member (Primitive members)
};

// An object with an id. A Class has its layout's index in meta and one value per member in the
// same order, an Array has its elements in values, and a String uses only text.
struct Obj {
    enum Type : std::uint8_t { Class, String, Array };
    Type type = Class;
    std::uint32_t meta = 0;
    std::vector<Val> values;
    std::string_view text;
};

// Object id -> index. Writers number objects 1, 2, 3, ... so small ids go into a vector; any
// other id (the format allows every int32) into a hash map.
class IdTable {
public:
    // False when the id is taken.
    bool Add(std::int32_t id, std::uint32_t index) {
        if (id > 0 && id <= kDense) {
            const std::size_t slot = static_cast<std::size_t>(id);
            // Doubling keeps the copying low when ids come in order: id 5 in an empty table makes
            // 6 slots, and id 6 then makes 12. New slots are filled with kNone, which marks them
            // as free.
            if (slot >= dense.size()) dense.resize(std::max(slot + 1, dense.size() * 2), kNone);
            if (dense[slot] != kNone) return false;
            dense[slot] = index;
            return true;
        }
        // Zero, negative ids and ids above kDense land here.
        return sparse.emplace(id, index).second;
    }
    const std::uint32_t* Find(std::int32_t id) const {
        if (id > 0 && id <= kDense) {
            const std::size_t slot = static_cast<std::size_t>(id);
            // A slot can exist without being taken, since growth creates slots in advance. The
            // pointer returned holds only until the next Add or Set, which may move the vector.
            return slot < dense.size() && dense[slot] != kNone ? &dense[slot] : nullptr;
        }
        auto found = sparse.find(id);
        return found == sparse.end() ? nullptr : &found->second;
    }
    // Forgets every id, keeping the buffers.
    void Clear() {
        // With the size back at 0, the next resize writes kNone into the slots again, so no old
        // index can show through.
        dense.clear();
        sparse.clear();
    }
    // Adds or replaces.
    void Set(std::int32_t id, std::uint32_t index) {
        // Add fails only when the id is taken, so below its slot or map entry is known to exist.
        if (Add(id, index)) return;
        if (id > 0 && id <= kDense) {
            dense[static_cast<std::size_t>(id)] = index;
        } else {
            sparse[id] = index;
        }
    }

private:
    // Without this limit a single id of a billion would make the vector that long.
    static constexpr std::int32_t kDense = 1 << 20;
    // Cannot be a real index, as the cap on values keeps the tables far smaller.
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    std::vector<std::uint32_t> dense;
    std::unordered_map<std::int32_t, std::uint32_t> sparse;
};

// A parser's tables, kept per thread between parses: a room load parses thousands of small
// streams, and without them each would allocate its tables and every object's values anew.
// Objects and metadata go back to spare lists with their buffers; a parse inside a parse (none
// today) would take a fresh set.
struct Scratch {
    std::vector<Meta> metas;
    std::vector<Obj> objects;
    std::vector<Meta> spareMetas;
    std::vector<Obj> spareObjects;
    IdTable ids;
    // From the id of an object that brought its own layout to that layout's index, so that a later
    // record can name the object and reuse its layout.
    IdTable metaOfObject;
    std::vector<std::uint8_t> bytes;  // the decoded Base64 text
    bool inUse = false;

    // A buffer above this many elements is freed, not kept, so one huge stream does not stay.
    static constexpr std::size_t kKeptElements = 4096;

    // Returns the tables to their empty state. Cleared vectors keep their capacity, and that is
    // what the spare lists save for the next parse.
    void Release() {
        for (Meta& meta : metas) {
            // An entry skipped here stays in metas and is freed by the clear below. The spare list
            // itself is also held to kKeptElements entries.
            if (spareMetas.size() >= kKeptElements || meta.names.capacity() > kKeptElements) continue;
            meta.names.clear();
            meta.types.clear();
            meta.primitives.clear();
            spareMetas.push_back(std::move(meta));
        }
        for (Obj& object : objects) {
            if (spareObjects.size() >= kKeptElements || object.values.capacity() > kKeptElements) continue;
            object.values.clear();
            // The object's text may still be a view of the old stream; NewObj resets it before the
            // object is used again, as NewMeta does for a layout's name.
            spareObjects.push_back(std::move(object));
        }
        metas.clear();
        objects.clear();
        ids.Clear();
        metaOfObject.Clear();
        // Swapping with an empty vector gives the memory back, which clear() would not do. Buffers
        // up to 65536 bytes are kept.
        if (bytes.capacity() > (std::size_t{1} << 16)) std::vector<std::uint8_t>().swap(bytes);
    }
};

// Holds a Scratch for the length of one parse. The destructor gives it back, so an early return on
// an error releases it too.
class ScratchLease {
public:
    ScratchLease() {
        // One per thread, so it needs no lock.
        thread_local Scratch shared;
        if (!shared.inUse) {
            scratch = &shared;
        } else {
            // The thread's own set is in use further up the call stack, and sharing it would mix
            // the tables of two streams.
            own = std::make_unique<Scratch>();
            scratch = own.get();
        }
        scratch->inUse = true;
    }
    ~ScratchLease() {
        // Emptied before it is marked free, so the next lease finds clean tables.
        scratch->Release();
        scratch->inUse = false;
    }
    // A copy would release the same Scratch twice.
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;

    Scratch& operator*() const { return *scratch; }

private:
    Scratch* scratch = nullptr;
    std::unique_ptr<Scratch> own;
};

// Used once per stream: Parse, then Build if Parse returned true. The tables are references into
// the Scratch, which must outlive the parser.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, Scratch& scratch)
        : bytes(bytes),
          scratch(scratch),
          metas(scratch.metas),
          objects(scratch.objects),
          ids(scratch.ids),
          metaOfObject(scratch.metaOfObject) {}

    // Reads the header, then records up to the end marker. Objects at this level need no handling
    // here, since Register files them under their ids.
    bool Parse() {
        std::uint8_t type = 0;
        std::int32_t headerId = 0;
        std::int32_t major = 0;
        std::int32_t minor = 0;
        if (!U8(type)) return false;
        if (type != nrbf::SerializedStreamHeader) return Fail("no stream header");
        if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unknown stream version");
        for (;;) {
            if (!U8(type)) return false;
            if (type == nrbf::MessageEnd) break;
            if (type == nrbf::BinaryLibrary) {
                if (!Library()) return false;
                continue;
            }
            std::uint32_t index = 0;
            if (!Referenceable(type, 0, index)) return false;
        }
        // pos stands just past the end marker here, so anything left over is refused.
        if (pos != bytes.size()) return Fail("bytes after the end of the stream");
        // The header only names the root's id and the object may come at any point, so this can be
        // checked only after the last record. Build relies on it when it dereferences the result
        // of Find.
        if (!ids.Find(rootId)) return Fail("the root object is missing");
        // From here on Fail leaves out the byte position, which would just be the end of the
        // stream.
        parsed = true;
        return true;
    }

    detail::TreePtr Build() {
        // Our streams refer to each object once, so a document has about as many values as the
        // stream; far more means shared references multiplying (a few bytes asking for billions).
        std::size_t maxNodes = std::min(kMaxValues, 4 * (valueCount + objects.size()) + 1024);
        // With a valueCount of 100 and 20 objects, maxNodes is 4 * 120 + 1024 = 1504. The
        // builder's own depth limit is twice kMaxTreeDepth, so the check in EmitObject is reached
        // first and gives its clearer reason.
        detail::DataTreeBuilder builder(false, maxNodes, kMaxTreeDepth * 2);
        if (!EmitObject(*ids.Find(rootId), builder, 0)) {
            // The error is still empty when it was the builder that refused, since only Fail fills
            // it.
            if (error.empty()) error = builder.Failed() ? builder.FailReason() : "unreadable stream";
            return nullptr;
        }
        auto tree = builder.Finish();
        if (!tree) error = "unreadable stream";
        return tree;
    }

    std::string error;

private:
    // Keeps the first reason and returns false, so that callers can return its result directly.
    bool Fail(std::string reason) {
        if (error.empty()) {
            error = std::move(reason);
            if (!parsed) error += " (at byte " + std::to_string(pos) + ")";
        }
        return false;
    }

    // pos never passes the end of the bytes, so the subtraction cannot wrap, whereas adding a huge
    // count to pos could.
    bool Need(std::size_t count) {
        if (bytes.size() - pos < count) return Fail("the stream ends early");
        return true;
    }

    bool U8(std::uint8_t& out) {
        if (!Need(1)) return false;
        out = bytes[pos++];
        return true;
    }

    // Reads a little-endian number of up to eight bytes: 2C 01 00 00 gives 0x2C + 0x100 = 300. The
    // upper bits stay zero, so signed readers have to extend the sign themselves.
    bool Fixed(std::uint64_t& out, int size) {
        if (!Need(static_cast<std::size_t>(size))) return false;
        out = 0;
        for (int i = 0; i < size; ++i) out |= static_cast<std::uint64_t>(bytes[pos + i]) << (8 * i);
        pos += static_cast<std::size_t>(size);
        return true;
    }

    bool I32(std::int32_t& out) {
        std::uint64_t bits = 0;
        if (!Fixed(bits, 4)) return false;
        // Narrowing to 32 bits before the signed cast turns FF FF FF FF into -1 and not into
        // 4294967295.
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        return true;
    }

    // A count that could not fit in the bytes left is refused before memory is taken for it. Array
    // lengths pass 0 to skip that test, because a run of nulls stands for many elements in a few
    // bytes.
    bool Count(std::int32_t& out, std::size_t minBytesEach) {
        if (!I32(out)) return false;
        if (out < 0) return Fail("negative count");
        if (minBytesEach > 0 && static_cast<std::size_t>(out) > (bytes.size() - pos) / minBytesEach) {
            return Fail("a count larger than the stream");
        }
        return true;
    }

    // LengthPrefixedString: 7-bit groups, at most five bytes, at most 2^31 - 1.
    bool Text(std::string_view& out) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t group = 0;
            if (!U8(group)) return false;
            // The fifth byte supplies bits 28 to 30, so 7 is its largest value; a larger one would
            // pass 2^31 - 1 or ask for a sixth byte.
            if (i == 4 && group > 0x07) return Fail("bad string length");
            // The lowest group comes first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
            length |= static_cast<std::uint32_t>(group & 0x7F) << (7 * i);
            if (!(group & 0x80)) break;
            if (i == 4) return Fail("bad string length");
        }
        if (!Need(length)) return false;
        out = std::string_view(reinterpret_cast<const char*>(bytes.data() + pos), length);
        pos += length;
        return true;
    }

    bool CountValue() {
        if (++valueCount > kMaxValues) return Fail("too many values");
        return true;
    }

    // A spare object arrives with an empty values list that still owns its buffer, so only the
    // other fields need resetting.
    Obj NewObj(Obj::Type type) {
        Obj object;
        if (!scratch.spareObjects.empty()) {
            object = std::move(scratch.spareObjects.back());
            scratch.spareObjects.pop_back();
        }
        object.type = type;
        object.meta = 0;
        object.text = {};
        return object;
    }

    Meta NewMeta() {
        Meta meta;
        if (!scratch.spareMetas.empty()) {
            meta = std::move(scratch.spareMetas.back());
            scratch.spareMetas.pop_back();
        }
        meta.name = {};
        return meta;
    }

    // Called once the object's content has been read, so an object nested in place gets a lower
    // index than the one around it: inner 0, outer 1.
    bool Register(std::int32_t id, Obj&& object, std::uint32_t& index) {
        if (id == 0) return Fail("object id 0");
        if (!CountValue()) return false;
        index = static_cast<std::uint32_t>(objects.size());
        // The index is the slot that push_back fills next, so nothing may be added to objects
        // between taking the index and that call.
        if (!ids.Add(id, index)) return Fail("object id " + std::to_string(id) + " used twice");
        objects.push_back(std::move(object));
        return true;
    }

    // Reads the library's id and name only to get past them; neither is kept.
    bool Library() {
        std::int32_t id = 0;
        std::string_view name;
        return I32(id) && Text(name);
    }

    // Null and PrimitiveString pass this test. Typed primitives and arrays, where they are not
    // allowed, refuse them separately.
    static bool ValidPrimitive(std::uint8_t type) {
        return type >= nrbf::Boolean && type <= nrbf::PrimitiveString && type != 4;
    }

    // Reads a bare value, with no record type in front of it. Integers are widened to 64 bits,
    // signed and unsigned kept apart by the tag.
    bool Primitive(std::uint8_t type, Val& out) {
        std::uint64_t bits = 0;
        switch (type) {
            case nrbf::Boolean: {
                std::uint8_t b = 0;
                if (!U8(b)) return false;
                out.tag = Val::Bool;
                out.boolValue = b != 0;
                return true;
            }
            case nrbf::Byte:
            case nrbf::UInt16:
            case nrbf::UInt32:
            case nrbf::UInt64: {
                int size = type == nrbf::Byte ? 1 : type == nrbf::UInt16 ? 2 : type == nrbf::UInt32 ? 4 : 8;
                if (!Fixed(bits, size)) return false;
                out.tag = Val::UInt;
                out.uintValue = bits;
                return true;
            }
            case nrbf::SByte:
            case nrbf::Int16:
            case nrbf::Int32:
            case nrbf::Int64:
            case nrbf::TimeSpan:
            case nrbf::DateTime: {
                int size = type == nrbf::SByte ? 1 : type == nrbf::Int16 ? 2 : type == nrbf::Int32 ? 4 : 8;
                if (!Fixed(bits, size)) return false;
                // Moves the sign bit to the top and back down. For an SByte of FF the shift is 56
                // and the result is -1; for eight bytes it is 0 and nothing changes. TimeSpan and
                // DateTime keep their raw 64-bit number.
                int shift = 64 - 8 * size;
                out.tag = Val::Int;
                out.intValue = static_cast<std::int64_t>(bits << shift) >> shift;
                return true;
            }
            case nrbf::Single:
                if (!Fixed(bits, 4)) return false;
                out.tag = Val::Single;
                out.singleValue = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
                return true;
            case nrbf::Double:
                if (!Fixed(bits, 8)) return false;
                out.tag = Val::Double;
                out.doubleValue = std::bit_cast<double>(bits);
                return true;
            case nrbf::Char: {
                // One UTF-8 encoded character.
                std::uint8_t lead = 0;
                if (!U8(lead)) return false;
                // The lead byte tells how many bytes follow: C3 A9 has a lead below E0, so one
                // more is taken.
                std::size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
                if (!Need(extra)) return false;
                out.tag = Val::Text;
                // Starts at pos - 1 because U8 has already stepped past the lead byte.
                out.text = std::string_view(reinterpret_cast<const char*>(bytes.data() + pos - 1), extra + 1);
                pos += extra;
                return true;
            }
            case nrbf::Decimal:
            // A decimal is stored as text in the stream and stays text here, so no digits are
            // lost.
            case nrbf::PrimitiveString: out.tag = Val::Text; return Text(out.text);
            case nrbf::Null: out.tag = Val::Null; return true;
            default: return Fail("unknown primitive type " + std::to_string(type));
        }
    }

    bool ClassInfo(std::int32_t& id, Meta& meta) {
        std::int32_t count = 0;
        // A name takes at least its length byte, so a count above the number of bytes left cannot
        // be right.
        if (!I32(id) || !Text(meta.name) || !Count(count, 1)) return false;
        if (count > kMaxMembers) return Fail("too many members");
        meta.names.resize(static_cast<std::size_t>(count));
        for (std::string_view& name : meta.names) {
            if (!Text(name)) return false;
        }
        return true;
    }

    // The stream has all the type bytes first and then the extra data of the members that need it,
    // in the same order. For Primitive, String, Class that means three type bytes, one primitive
    // type, nothing for the string, then a class name and a library id.
    bool MemberTypes(Meta& meta) {
        std::size_t count = meta.names.size();
        if (!Need(count)) return false;
        meta.types.resize(count);
        // Members that are not primitive get a 0, which keeps this list as long as the other two.
        meta.primitives.assign(count, 0);
        for (std::uint8_t& type : meta.types) {
            if (!U8(type)) return false;
            if (type > nrbf::PrimitiveArray) return Fail("unknown member type " + std::to_string(type));
        }
        for (std::size_t i = 0; i < count; ++i) {
            std::string_view name;
            std::int32_t library = 0;
            switch (meta.types[i]) {
                case nrbf::Primitive:
                case nrbf::PrimitiveArray:
                    if (!U8(meta.primitives[i])) return false;
                    if (!ValidPrimitive(meta.primitives[i])) return Fail("unknown primitive type");
                    break;
                case nrbf::SystemClass:
                    // The class name is read only to move past it; what a member really holds is
                    // told by its own record.
                    if (!Text(name)) return false;
                    break;
                case nrbf::Class:
                    if (!Text(name) || !I32(library)) return false;
                    break;
                default: break;
            }
        }
        return true;
    }

    // By index: a record nested in place adds metadata, which may move the table.
    bool ClassValues(Obj& object, std::uint32_t metaIndex, std::size_t depth) {
        std::size_t count = metas[metaIndex].names.size();
        // The object is still a local of the caller and not yet in the table, so objects
        // registered by nested records cannot move these values.
        object.values.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (!CountValue()) return false;
            std::uint8_t type = metas[metaIndex].types[i];
            std::uint8_t primitive = metas[metaIndex].primitives[i];
            // A member declared primitive has no record type byte; any other starts with one.
            // Passing no place for a null count makes a run of nulls an error, since a member
            // takes exactly one value.
            bool ok = type == nrbf::Primitive ? Primitive(primitive, object.values[i])
                                              : RecordValue(object.values[i], depth, nullptr);
            if (!ok) return false;
        }
        return true;
    }

    // A value written as a record: a string, a reference, a null, a typed primitive or an
    // object in place. In arrays also runs of nulls (`nulls` receives their count).
    bool RecordValue(Val& out, std::size_t depth, std::int32_t* nulls) {
        std::uint8_t type = 0;
        // Library records may stand in front of the value, so they are skipped until another type
        // turns up.
        for (;;) {
            if (!U8(type)) return false;
            if (type != nrbf::BinaryLibrary) break;
            if (!Library()) return false;
        }
        switch (type) {
            // Whether the id exists is checked in EmitValue, when all objects are known.
            case nrbf::MemberReference: out.tag = Val::Ref; return I32(out.ref);
            case nrbf::ObjectNull: out.tag = Val::Null; return true;
            case nrbf::ObjectNullMultiple256:
            case nrbf::ObjectNullMultiple: {
                if (!nulls) return Fail("a run of nulls outside an array");
                std::int32_t count = 0;
                if (type == nrbf::ObjectNullMultiple256) {
                    std::uint8_t small = 0;
                    if (!U8(small)) return false;
                    count = small;
                } else if (!I32(count)) {
                    return false;
                }
                // Elements takes a count of 0 to mean that there was no run, so an empty or
                // negative run must not get through.
                if (count < 1) return Fail("bad run of nulls");
                *nulls = count;
                out.tag = Val::Null;
                return true;
            }
            case nrbf::MemberPrimitiveTyped: {
                std::uint8_t primitive = 0;
                if (!U8(primitive)) return false;
                if (!ValidPrimitive(primitive) || primitive == nrbf::Null || primitive == nrbf::PrimitiveString) {
                    return Fail("bad typed primitive");
                }
                return Primitive(primitive, out);
            }
            default: {
                std::uint32_t index = 0;
                // Depth grows by one for each record nested in place, which bounds this recursion
                // at kMaxInlineDepth.
                if (!Referenceable(type, depth + 1, index)) return false;
                out.tag = Val::Obj;
                out.obj = index;
                return true;
            }
        }
    }

    // Fills an array's values. Primitive elements lie back to back, while others are records and
    // may stand for several elements at once.
    bool Elements(Obj& object, std::int32_t length, std::uint8_t binaryType, std::uint8_t primitive,
                  std::size_t depth) {
        if (binaryType == nrbf::Primitive) {
            if (!Need(static_cast<std::size_t>(length))) return false;  // every primitive takes a byte or more
            object.values.resize(static_cast<std::size_t>(length));
            for (Val& value : object.values) {
                if (!CountValue() || !Primitive(primitive, value)) return false;
            }
            return true;
        }
        // Reserves no more than the bytes left, so a length of two billion in a short stream does
        // not take the memory up front. Runs of nulls can still grow the list past this.
        object.values.reserve(std::min<std::size_t>(static_cast<std::size_t>(length), bytes.size() - pos));
        while (object.values.size() < static_cast<std::size_t>(length)) {
            Val value;
            std::int32_t nulls = 0;
            if (!RecordValue(value, depth, &nulls)) return false;
            // One record gives one element unless it was a run. An array of length 5 holding a
            // reference and a run of four nulls takes two turns of the loop.
            std::size_t run = nulls > 0 ? static_cast<std::size_t>(nulls) : 1;
            // The loop condition keeps the size below length, so this subtraction cannot wrap; the
            // next one cannot either, as valueCount stays within its cap.
            if (run > static_cast<std::size_t>(length) - object.values.size()) return Fail("too many nulls");
            if (run > kMaxValues - valueCount) return Fail("too many values");
            valueCount += run;
            object.values.insert(object.values.end(), run, value);
        }
        return true;
    }

    // Reads a record that carries an object id, its type byte having been read by the caller, and
    // gives back its index in objects. The depth is 0 for records at the top level.
    bool Referenceable(std::uint8_t type, std::size_t depth, std::uint32_t& index) {
        if (depth > kMaxInlineDepth) return Fail("records nested too deeply");
        std::int32_t id = 0;
        switch (type) {
            case nrbf::ClassWithId: {
                std::int32_t metaId = 0;
                if (!I32(id) || !I32(metaId)) return false;
                const std::uint32_t* found = metaOfObject.Find(metaId);
                if (!found) return Fail("a class record naming unknown metadata");
                // This record has no layout of its own and borrows the one of an earlier object.
                // The index is copied into the call, so it does not matter that nested records may
                // move the id table.
                return ClassObject(id, *found, depth, index);
            }
            case nrbf::SystemClassWithMembers:
            case nrbf::ClassWithMembers:
            case nrbf::SystemClassWithMembersAndTypes:
            case nrbf::ClassWithMembersAndTypes: {
                Meta meta = NewMeta();
                if (!ClassInfo(id, meta)) return false;
                bool typed = type == nrbf::SystemClassWithMembersAndTypes || type == nrbf::ClassWithMembersAndTypes;
                if (typed) {
                    if (!MemberTypes(meta)) return false;
                } else {
                    // Without type information no member can be a bare primitive, so each is read
                    // as a record.
                    meta.types.assign(meta.names.size(), nrbf::Object);
                    meta.primitives.assign(meta.names.size(), 0);
                }
                if (type == nrbf::ClassWithMembers || type == nrbf::ClassWithMembersAndTypes) {
                    std::int32_t library = 0;
                    // The library id follows the member types and precedes the values, so it has
                    // to be consumed here.
                    if (!I32(library)) return false;
                }
                std::uint32_t metaIndex = static_cast<std::uint32_t>(metas.size());
                metas.push_back(std::move(meta));
                // Recorded before the values are read, so that a record nested inside this object
                // can already name it for its layout. Set also accepts an id seen before; Register
                // refuses the duplicate later.
                metaOfObject.Set(id, metaIndex);
                return ClassObject(id, metaIndex, depth, index);
            }
            case nrbf::BinaryObjectString: {
                Obj object = NewObj(Obj::String);
                if (!I32(id) || !Text(object.text)) return false;
                return Register(id, std::move(object), index);
            }
            case nrbf::ArraySinglePrimitive: {
                std::int32_t length = 0;
                std::uint8_t primitive = 0;
                if (!I32(id) || !Count(length, 0) || !U8(primitive)) return false;
                // A Null takes no bytes, which would break the rule in Elements that every
                // primitive takes at least one.
                if (!ValidPrimitive(primitive) || primitive == nrbf::Null || primitive == nrbf::PrimitiveString) {
                    return Fail("bad primitive array type");
                }
                Obj object = NewObj(Obj::Array);
                if (!Elements(object, length, nrbf::Primitive, primitive, depth)) return false;
                return Register(id, std::move(object), index);
            }
            case nrbf::ArraySingleObject:
            case nrbf::ArraySingleString: {
                std::int32_t length = 0;
                if (!I32(id) || !Count(length, 0)) return false;
                Obj object = NewObj(Obj::Array);
                if (!Elements(object, length, nrbf::Object, 0, depth)) return false;
                return Register(id, std::move(object), index);
            }
            case nrbf::BinaryArray: return BinaryArrayRecord(depth, index);
            default: return Fail("unexpected record type " + std::to_string(type));
        }
    }

    // The object joins the table only after all its members have been read, so a failure halfway
    // leaves no partial object there.
    bool ClassObject(std::int32_t id, std::uint32_t metaIndex, std::size_t depth, std::uint32_t& index) {
        Obj object = NewObj(Obj::Class);
        object.meta = metaIndex;
        if (!ClassValues(object, metaIndex, depth)) return false;
        return Register(id, std::move(object), index);
    }

    bool BinaryArrayRecord(std::size_t depth, std::uint32_t& index) {
        std::int32_t id = 0;
        std::uint8_t arrayType = 0;
        std::int32_t rank = 0;
        std::int32_t length = 0;
        if (!I32(id) || !U8(arrayType) || !I32(rank)) return false;
        if (arrayType > nrbf::RectangularOffsetArray) return Fail("unknown array type");
        // Checked before the length, because the stream has one length per dimension and only one
        // is read below.
        if (rank != 1) return Fail("only one-dimensional arrays are read");
        if (!Count(length, 0)) return false;
        if (arrayType == nrbf::SingleOffsetArray || arrayType == nrbf::JaggedOffsetArray ||
            arrayType == nrbf::RectangularOffsetArray) {
            std::int32_t lowerBound = 0;
            // The lower bound is read and dropped, so such an array starts at index 0 in the
            // document.
            if (!I32(lowerBound)) return false;
        }
        std::uint8_t elementType = 0;
        std::uint8_t primitive = 0;
        if (!U8(elementType)) return false;
        std::string_view name;
        std::int32_t library = 0;
        switch (elementType) {
            case nrbf::Primitive:
            case nrbf::PrimitiveArray:
                if (!U8(primitive)) return false;
                if (!ValidPrimitive(primitive) || primitive == nrbf::Null || primitive == nrbf::PrimitiveString) {
                    return Fail("bad array element type");
                }
                break;
            case nrbf::SystemClass:
                if (!Text(name)) return false;
                break;
            case nrbf::Class:
                if (!Text(name) || !I32(library)) return false;
                break;
            case nrbf::String:
            case nrbf::Object:
            case nrbf::ObjectArray:
            case nrbf::StringArray: break;
            default: return Fail("unknown array element type");
        }
        Obj object = NewObj(Obj::Array);
        // Only bare primitives go without record types. The elements of an array of primitive
        // arrays are array records themselves, so that kind is read as Object although it names a
        // primitive type.
        std::uint8_t valueType =
            elementType == nrbf::Primitive ? std::uint8_t{nrbf::Primitive} : std::uint8_t{nrbf::Object};
        if (!Elements(object, length, valueType, primitive, depth)) return false;
        return Register(id, std::move(object), index);
    }

    // --- from the object graph to a document ---

    bool EmitValue(const Val& value, detail::DataTreeBuilder& builder, std::size_t depth) {
        switch (value.tag) {
            case Val::Null: return builder.Null();
            case Val::Bool: return builder.Bool(value.boolValue);
            case Val::Int: return builder.Int(value.intValue);
            case Val::UInt:
                if (value.uintValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                    // Document integers are signed 64-bit, so from 9223372036854775808 up the
                    // value becomes a double and may lose its lowest digits.
                    return builder.Float(static_cast<double>(value.uintValue));
                }
                return builder.Int(static_cast<std::int64_t>(value.uintValue));
            case Val::Single: return builder.Float(value.singleValue);
            case Val::Double: return builder.Float(value.doubleValue);
            case Val::Text: return builder.String(value.text);
            case Val::Ref: {
                const std::uint32_t* found = ids.Find(value.ref);
                if (!found) return Fail("a reference to a missing object");
                // An object referred to twice is written out twice, since the document is a tree.
                // Build's node limit keeps that from multiplying without end.
                return EmitObject(*found, builder, depth + 1);
            }
            case Val::Obj: return EmitObject(value.obj, builder, depth + 1);
        }
        return false;
    }

    // Finds a member by name, the first if there are several, or null. The layout and the values
    // share their order, so one index serves both.
    const Val* Member(const Obj& object, std::string_view name) const {
        const Meta& meta = metas[object.meta];
        for (std::size_t i = 0; i < meta.names.size(); ++i) {
            if (meta.names[i] == name) return &object.values[i];
        }
        return nullptr;
    }

    // Gives null for a plain value as well as for a reference to an id that is not there.
    const Obj* Resolve(const Val& value) const {
        if (value.tag == Val::Obj) return &objects[value.obj];
        if (value.tag == Val::Ref) {
            const std::uint32_t* found = ids.Find(value.ref);
            if (found) return &objects[*found];
        }
        return nullptr;
    }

    // Writes one object with all it contains. The table does not change during the build, so
    // references into it stay valid through the recursion.
    bool EmitObject(std::uint32_t index, detail::DataTreeBuilder& builder, std::size_t depth) {
        if (depth > kMaxTreeDepth) return Fail("objects nested too deeply, or referring to themselves");
        const Obj& object = objects[index];
        switch (object.type) {
            case Obj::String: return builder.String(object.text);
            case Obj::Array:
                if (!builder.BeginArray()) return false;
                for (const Val& value : object.values) {
                    if (!EmitValue(value, builder, depth)) return false;
                }
                return builder.End();
            case Obj::Class: break;
        }
        const Meta& meta = metas[object.meta];
        if (meta.name.starts_with(nrbf::kListClassPrefix)) {
            const Val* items = Member(object, "_items");
            const Val* size = Member(object, "_size");
            // Without both members the object is not treated as a list and is written below like
            // any other class.
            if (items && size) {
                if (size->tag != Val::Int || size->intValue < 0) return Fail("a list with a bad size");
                const Obj* array = Resolve(*items);
                std::size_t count = static_cast<std::size_t>(size->intValue);
                // A null _items is accepted only for an empty list; array is then null, and the
                // loop below does not run. Otherwise _items must lead to an array.
                if (items->tag == Val::Null ? count != 0 : (!array || array->type != Obj::Array)) {
                    return Fail("a list without its items");
                }
                if (array && count > array->values.size()) return Fail("a list longer than its items");
                if (!builder.BeginArray()) return false;
                // Writes the first _size elements as a plain array. The items array may have spare
                // room: with four slots and a _size of 3, the last slot is left out.
                for (std::size_t i = 0; i < count; ++i) {
                    if (!EmitValue(array->values[i], builder, depth)) return false;
                }
                return builder.End();
            }
        }
        // The class name goes along with the object, followed by its members in stream order.
        if (!builder.BeginObject(meta.name)) return false;
        for (std::size_t i = 0; i < meta.names.size(); ++i) {
            if (!builder.Key(meta.names[i]) || !EmitValue(object.values[i], builder, depth)) return false;
        }
        return builder.End();
    }

    std::span<const std::uint8_t> bytes;
    // The next unread byte. Need checks the distance to the end before each move, so it stays
    // within the span.
    std::size_t pos = 0;
    bool parsed = false;
    std::int32_t rootId = 0;
    // Counts up while parsing; Build then derives its node limit from it.
    std::size_t valueCount = 0;
    Scratch& scratch;
    std::vector<Meta>& metas;
    std::vector<Obj>& objects;
    IdTable& ids;
    IdTable& metaOfObject;
};

// Runs both steps and hands on the parser's reason if either fails, with an empty document.
DataDocument Parse(std::span<const std::uint8_t> bytes, Scratch& scratch, std::string& error) {
    Parser parser(bytes, scratch);
    if (!parser.Parse()) {
        error = parser.error;
        return {};
    }
    auto tree = parser.Build();
    if (!tree) {
        error = parser.error;
        return {};
    }
    return DataDocument(std::move(tree));
}

}  // namespace

DataDocument ParseNrbf(std::span<const std::uint8_t> bytes, std::string& error) {
    // The lease ends when the function returns, so the tables are still filled while the document
    // is built.
    ScratchLease scratch;
    return Parse(bytes, *scratch, error);
}

DataDocument ParseNrbfBase64(std::string_view text, std::string& error) {
    ScratchLease scratch;
    // Decodes into the leased buffer, whose memory serves the next parse too. The parser's texts
    // are views of it, so it must not change before Parse returns.
    std::vector<std::uint8_t>& bytes = (*scratch).bytes;
    if (!engine::Base64::Decode(text, bytes)) {
        error = "not Base64";
        return {};
    }
    return Parse(std::span<const std::uint8_t>(bytes), *scratch, error);
}

}  // namespace engine::serial
