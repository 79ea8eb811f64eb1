/*
 * Collects a writer's calls into flat tables of records and lists plus one text buffer, then lays
 * them out as a binary stream in a second pass, because a class's metadata has to name all members
 * before the first value. Inside a record, Field must come before the value it names, and every
 * Begin needs its End, or nothing is emitted. Nested objects are written as references and queued,
 * so their bodies follow later. The tables and buffers go back to a per-thread pool when a writer
 * ends and are reset before reuse.
 */
#include "engine/serial/NrbfWriter.h"

#include "engine/serial/NrbfRecords.h"

#include "engine/Base64.h"

#include <bit>

namespace engine::serial {

namespace {

// Texts live in the model's one text buffer; names are the descriptions' static views.
struct Value {
    // For a list this is the element kind, so isList has to be tested before kind.
    ValueKind kind = ValueKind::Int32;
    bool isList = false;  // a std::vector: `child` indexes the lists
    bool boolValue = false;
    std::int64_t intValue = 0;
    float floatValue = 0;
    double doubleValue = 0;
    // An offset, not a view: the text buffer may move while later strings are appended.
    std::size_t textStart = 0;
    std::size_t textSize = 0;
    std::uint32_t child = 0;  // Record: index into records
    std::string_view name;    // the field's name inside a record
};

// Values keep the order they were written in, which becomes the member order of the stream. The
// class name is only a view and must live until the stream is emitted.
struct Record {
    std::string_view className;
    std::vector<Value> values;
};

struct List {
    ValueKind element = ValueKind::Int32;
    std::string_view elementClass;
    std::vector<Value> items;
};

// An object whose id is already given out, by a reference or as the root, but whose body is still
// to be written.
struct Pending {
    enum What { RecordObject, ListObject, ListItems };
    std::int32_t id;
    What what;
    // Indexes the records for RecordObject and the lists for the other two.
    std::uint32_t index;
};

// Strings and records have no primitive code and fall through to Null; callers check IsScalar
// first.
std::uint8_t PrimitiveOf(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool: return nrbf::Boolean;
        case ValueKind::Int32: return nrbf::Int32;
        case ValueKind::Int64: return nrbf::Int64;
        case ValueKind::Float: return nrbf::Single;
        case ValueKind::Double: return nrbf::Double;
        default: return nrbf::Null;
    }
}

std::string_view SystemTypeOf(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool: return "System.Boolean";
        case ValueKind::Int32: return "System.Int32";
        case ValueKind::Int64: return "System.Int64";
        case ValueKind::Float: return "System.Single";
        case ValueKind::Double: return "System.Double";
        case ValueKind::String: return "System.String";
        case ValueKind::Record: break;
    }
    return "System.Object";
}

bool IsScalar(ValueKind kind) { return kind != ValueKind::String && kind != ValueKind::Record; }

// Everything one stream needs, kept between streams (see the pool below): vectors are cleared,
// never freed, and records and lists are reused in place with their value vectors.
struct Scratch {
    // One container that has begun but not ended; the last entry of `open` receives the next
    // value.
    struct Open {
        bool isList;
        std::uint32_t index;
    };
    // Maps a class's signature to the id of the first object written with its full metadata.
    struct ClassId {
        std::string signature;
        std::int32_t id;
    };

    std::string libraryName;
    std::vector<Record> records;
    // Only the first recordCount entries belong to the current stream; those beyond are leftovers
    // kept for their capacity. listCount and classCount work the same way.
    std::size_t recordCount = 0;
    std::vector<List> lists;
    std::size_t listCount = 0;
    std::vector<Open> open;
    std::string texts;
    std::string_view pendingName;
    Value root;
    bool hasRoot = false;

    std::vector<std::uint8_t> out;
    std::vector<Pending> queue;
    std::vector<ClassId> classes;
    std::size_t classCount = 0;
    std::string signature;
    std::string listName;

    // Records, lists and classes only have their counts set back, so their inner buffers survive.
    // The library name is left as it is.
    void Reset() {
        recordCount = listCount = classCount = 0;
        open.clear();
        texts.clear();
        pendingName = {};
        root = {};
        hasRoot = false;
        out.clear();
        queue.clear();
    }

    std::uint32_t NewRecord(std::string_view className) {
        if (recordCount == records.size()) records.emplace_back();
        Record& record = records[recordCount];
        record.className = className;
        record.values.clear();
        return static_cast<std::uint32_t>(recordCount++);
    }

    std::uint32_t NewList(ValueKind element, std::string_view elementClass, std::size_t count) {
        if (listCount == lists.size()) lists.emplace_back();
        List& list = lists[listCount];
        list.element = element;
        list.elementClass = elementClass;
        list.items.clear();
        // The count only sizes the buffer; the length written to the stream is the number of items
        // really added.
        list.items.reserve(count);
        return static_cast<std::uint32_t>(listCount++);
    }

    // Routes a value to the innermost open container, or makes it the root when none is open. A
    // scalar or string with no container open is dropped, and a second top-level container
    // replaces the first as root.
    void Add(Value value) {
        if (open.empty()) {
            // Only a record or a list can be the root of a stream.
            if (value.kind == ValueKind::Record || value.isList) {
                root = value;
                hasRoot = true;
            }
        } else if (open.back().isList) {
            lists[open.back().index].items.push_back(value);
        } else {
            // A nested container is added before its own fields are named, so it still gets the
            // name its parent gave it.
            value.name = pendingName;
            records[open.back().index].values.push_back(value);
        }
    }
};

// Lays the collected values out as a stream (see NrbfWriter.h).
class Emitter {
public:
    explicit Emitter(Scratch& s) : s(s), out(s.out), queue(s.queue) {}

    // Ids are handed out in writing order. For a root record with one string field, the root is 1,
    // the library 2 and the string 3.
    void Run(const Value& root) {
        std::int32_t rootId = nextId++;
        Byte(nrbf::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1);  // header id
        Int32(1);   // major version
        Int32(0);   // minor version
        queue.push_back({rootId, root.isList ? Pending::ListObject : Pending::RecordObject, root.child});
        // First referenced, first out: the queue only grows while it is walked.
        for (std::size_t head = 0; head < queue.size(); ++head) {
            // Copied, since the Emit calls push to the queue and may reallocate it, which would
            // leave a reference dangling.
            const Pending next = queue[head];
            switch (next.what) {
                case Pending::RecordObject: EmitRecord(next.id, s.records[next.index]); break;
                case Pending::ListObject: EmitList(next.id, next.index); break;
                case Pending::ListItems: EmitItems(next.id, s.lists[next.index]); break;
            }
        }
        Byte(nrbf::MessageEnd);
    }

private:
    void Byte(std::uint8_t value) { out.push_back(value); }
    void Int32(std::int32_t value) { Fixed(static_cast<std::uint32_t>(value), 4); }
    // Writes the low byte first whatever the host's byte order: 300 in four bytes is 2C 01 00 00.
    void Fixed(std::uint64_t bits, int size) {
        for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    // LengthPrefixedString: UTF-8 byte count in 7-bit groups, low group first, then the bytes.
    void Text(std::string_view text) {
        std::uint32_t length = static_cast<std::uint32_t>(text.size());
        // The high bit marks that another group follows: a length of 300 becomes AC 02. The loop
        // runs at least once, so an empty text still gets its single 0 byte.
        do {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            Byte(length ? (group | 0x80) : group);
        } while (length);
        out.insert(out.end(), text.begin(), text.end());
    }
    std::string_view TextOf(const Value& value) const {
        return std::string_view(s.texts).substr(value.textStart, value.textSize);
    }

    // The kind is passed apart from the value so that list items are written in the list's element
    // kind, the one its array header declares.
    void Primitive(ValueKind kind, const Value& value) {
        switch (kind) {
            case ValueKind::Bool: Byte(value.boolValue ? 1 : 0); break;
            case ValueKind::Int32: Int32(static_cast<std::int32_t>(value.intValue)); break;
            case ValueKind::Int64: Fixed(static_cast<std::uint64_t>(value.intValue), 8); break;
            case ValueKind::Float: Fixed(std::bit_cast<std::uint32_t>(value.floatValue), 4); break;
            case ValueKind::Double: Fixed(std::bit_cast<std::uint64_t>(value.doubleValue), 8); break;
            default: break;
        }
    }

    // Writes the library record on first use and returns its id. Callers must call it before the
    // first byte of their own record, or the library record would land inside it.
    std::int32_t Library() {
        if (libraryId == 0) {
            libraryId = nextId++;
            Byte(nrbf::BinaryLibrary);
            Int32(libraryId);
            Text(s.libraryName);
        }
        return libraryId;
    }

    // Strings are written in place, each with an id of its own; equal texts are not shared.
    void ObjectString(std::string_view text) {
        Byte(nrbf::BinaryObjectString);
        Int32(nextId++);
        Text(text);
    }

    // Writes only the id and queues the body, so deep nesting costs queue entries and not call
    // depth.
    void Reference(Pending::What what, std::uint32_t index) {
        std::int32_t id = nextId++;
        Byte(nrbf::MemberReference);
        Int32(id);
        queue.push_back({id, what, index});
    }

    // The list's class name, into `name` (a reused buffer).
    void ListClassName(const List& list, std::string& name) const {
        name.assign(nrbf::kListClassPrefix);
        name += "[[";
        // Record items are found in the stream's own library, system types in the core library. A
        // list of Int32 gives the prefix, then "[[System.Int32, mscorlib, ...]]".
        if (list.element == ValueKind::Record) {
            name += list.elementClass;
            name += ", ";
            name += s.libraryName;
        } else {
            name += SystemTypeOf(list.element);
            name += ", ";
            name += nrbf::kCoreLibrary;
        }
        name += "]]";
    }

    // True when the class's metadata was written before: a ClassWithId then stands for it.
    // A stream holds a handful of classes, so a short linear search beats a map's allocations.
    bool Reuse(std::int32_t id, std::string_view signature) {
        for (std::size_t i = 0; i < s.classCount; ++i) {
            if (s.classes[i].signature != signature) continue;
            // The new object's own id comes first, then the id of the object that carried the
            // metadata.
            Byte(nrbf::ClassWithId);
            Int32(id);
            Int32(s.classes[i].id);
            return true;
        }
        // On a miss the class is registered under this id at once, so the caller must go on to
        // write the full metadata for the same object.
        if (s.classCount == s.classes.size()) s.classes.emplace_back();
        s.classes[s.classCount].signature.assign(signature);
        s.classes[s.classCount].id = id;
        ++s.classCount;
        return false;
    }

    // Two records share metadata when class, member names, kinds and member classes agree.
    void RecordSignature(const Record& record, std::string& signature) {
        // One line per member follows the class name: the member's name, a colon, a character for
        // its kind, then for lists 'L' and the list's class name, or for records their class.
        signature.assign(record.className);
        for (const Value& value : record.values) {
            signature += '\n';
            signature += value.name;
            signature += ':';
            signature += static_cast<char>('0' + static_cast<int>(value.kind));
            if (value.isList) {
                signature += 'L';
                ListClassName(s.lists[value.child], s.listName);
                signature += s.listName;
            } else if (value.kind == ValueKind::Record) {
                signature += s.records[value.child].className;
            }
        }
    }

    void EmitRecord(std::int32_t id, const Record& record) {
        RecordSignature(record, s.signature);
        if (!Reuse(id, s.signature)) {
            // Has to run before the record's type byte, as it may write a record itself.
            std::int32_t library = Library();
            Byte(nrbf::ClassWithMembersAndTypes);
            Int32(id);
            Text(record.className);
            Int32(static_cast<std::int32_t>(record.values.size()));
            for (const Value& value : record.values) Text(value.name);
            // The format wants all names, then all type bytes, then the extra type details, so the
            // members are walked three times.
            for (const Value& value : record.values) {
                if (value.isList) {
                    Byte(nrbf::SystemClass);
                } else if (value.kind == ValueKind::String) {
                    Byte(nrbf::String);
                } else if (value.kind == ValueKind::Record) {
                    Byte(nrbf::Class);
                } else {
                    Byte(nrbf::Primitive);
                }
            }
            // Strings add nothing here, since their type byte already says everything.
            for (const Value& value : record.values) {
                if (value.isList) {
                    ListClassName(s.lists[value.child], s.listName);
                    Text(s.listName);
                } else if (value.kind == ValueKind::Record) {
                    Text(s.records[value.child].className);
                    Int32(library);
                } else if (IsScalar(value.kind)) {
                    Byte(PrimitiveOf(value.kind));
                }
            }
            Int32(library);
        }
        // Runs for new and reused metadata alike. Values carry no names, so their order must match
        // the member names written for the class.
        for (const Value& value : record.values) {
            if (value.isList) {
                Reference(Pending::ListObject, value.child);
            } else if (value.kind == ValueKind::String) {
                ObjectString(TextOf(value));
            } else if (value.kind == ValueKind::Record) {
                Reference(Pending::RecordObject, value.child);
            } else {
                Primitive(value.kind, value);
            }
        }
    }

    // A list is written as an object with three members: a reference to its item array, its size
    // and its version. The array itself is queued as ListItems under the same list index.
    void EmitList(std::int32_t id, std::uint32_t index) {
        const List& list = s.lists[index];
        ListClassName(list, s.listName);
        if (!Reuse(id, s.listName)) {
            // Only record lists name the library; the 0 of other lists is never written.
            std::int32_t library = list.element == ValueKind::Record ? Library() : 0;
            Byte(nrbf::SystemClassWithMembersAndTypes);
            Int32(id);
            Text(s.listName);
            Int32(3);
            Text("_items");
            Text("_size");
            Text("_version");
            if (list.element == ValueKind::Record) {
                Byte(nrbf::Class);
            } else if (list.element == ValueKind::String) {
                Byte(nrbf::StringArray);
            } else {
                Byte(nrbf::PrimitiveArray);
            }
            Byte(nrbf::Primitive);
            Byte(nrbf::Primitive);
            if (list.element == ValueKind::Record) {
                s.signature.assign(list.elementClass);  // free again: Reuse copied the list's name
                s.signature += "[]";
                Text(s.signature);
                Int32(library);
            } else if (IsScalar(list.element)) {
                // For string lists neither branch runs, because StringArray needs no further
                // detail.
                Byte(PrimitiveOf(list.element));
            }
            // The types of _size and _version.
            Byte(nrbf::Int32);
            Byte(nrbf::Int32);
        }
        Reference(Pending::ListItems, index);
        Int32(static_cast<std::int32_t>(list.items.size()));  // _size
        Int32(static_cast<std::int32_t>(list.items.size()));  // _version: one change per item added
    }

    // Picks one of three array forms by element kind. An empty list still gets its array, with a
    // count of 0 and no items.
    void EmitItems(std::int32_t id, const List& list) {
        std::int32_t count = static_cast<std::int32_t>(list.items.size());
        if (IsScalar(list.element)) {
            Byte(nrbf::ArraySinglePrimitive);
            Int32(id);
            Int32(count);
            Byte(PrimitiveOf(list.element));
            // Scalars follow the single type byte as bare values, with no record or id per item.
            for (const Value& item : list.items) Primitive(list.element, item);
        } else if (list.element == ValueKind::String) {
            Byte(nrbf::ArraySingleString);
            Int32(id);
            Int32(count);
            for (const Value& item : list.items) ObjectString(TextOf(item));
        } else {
            std::int32_t library = Library();
            Byte(nrbf::BinaryArray);
            Int32(id);
            Byte(nrbf::SingleArray);
            Int32(1);  // rank
            Int32(count);
            Byte(nrbf::Class);
            Text(list.elementClass);
            Int32(library);
            // The item records are queued here and come after the array, in item order.
            for (const Value& item : list.items) Reference(Pending::RecordObject, item.child);
        }
    }

    Scratch& s;
    std::vector<std::uint8_t>& out;
    std::vector<Pending>& queue;
    // Objects, strings and the library draw from this one counter. It starts at 1, which lets a
    // libraryId of 0 mean "not written yet".
    std::int32_t nextId = 1;
    std::int32_t libraryId = 0;
};

}  // namespace

struct NrbfWriter::Model : Scratch {};

std::vector<std::unique_ptr<NrbfWriter::Model>>& NrbfWriter::Pool() {
    // Models of finished writers, per thread; a writer inside a writer simply takes another.
    thread_local std::vector<std::unique_ptr<Model>> pool;
    return pool;
}

// Runs when a writer lets go of its model. At most 8 are kept per thread; further ones are
// deleted.
void NrbfWriter::ReturnToPool::operator()(Model* model) const {
    std::vector<std::unique_ptr<Model>>& pool = Pool();
    if (pool.size() < 8) {
        pool.emplace_back(model);
    } else {
        delete model;
    }
}

NrbfWriter::NrbfWriter(std::string libraryName) {
    std::vector<std::unique_ptr<Model>>& pool = Pool();
    Model* taken = nullptr;
    if (pool.empty()) {
        taken = new Model();
    } else {
        taken = pool.back().release();
        pool.pop_back();
    }
    model.reset(taken);
    // A pooled model may still hold the values of a writer that never emitted them, so it is
    // cleared on the way out of the pool.
    model->Reset();
    model->libraryName = std::move(libraryName);
}

NrbfWriter::~NrbfWriter() = default;

// The record is added to its parent before it is opened; the other way round it would become a
// member of itself.
void NrbfWriter::BeginRecord(std::string_view className) {
    Value value;
    value.kind = ValueKind::Record;
    value.child = model->NewRecord(className);
    model->Add(value);
    model->open.push_back({false, value.child});
}

// Closes the innermost container; the record stays in the table. A surplus call does nothing.
void NrbfWriter::EndRecord() {
    if (!model->open.empty()) model->open.pop_back();
}

// Only the view is kept, so the name's characters must outlive the emission.
void NrbfWriter::Field(std::string_view name) { model->pendingName = name; }

void NrbfWriter::BeginArray(ValueKind elementKind, std::string_view elementClass, std::size_t count) {
    Value value;
    value.kind = elementKind;
    value.isList = true;
    value.child = model->NewList(elementKind, elementClass, count);
    model->Add(value);
    model->open.push_back({true, value.child});
}

void NrbfWriter::EndArray() {
    if (!model->open.empty()) model->open.pop_back();
}

void NrbfWriter::Bool(bool value) {
    Value v;
    v.kind = ValueKind::Bool;
    v.boolValue = value;
    model->Add(v);
}

void NrbfWriter::Int32(std::int32_t value) {
    Value v;
    v.kind = ValueKind::Int32;
    v.intValue = value;
    model->Add(v);
}

void NrbfWriter::Int64(std::int64_t value) {
    Value v;
    v.kind = ValueKind::Int64;
    v.intValue = value;
    model->Add(v);
}

void NrbfWriter::Float(float value) {
    Value v;
    v.kind = ValueKind::Float;
    v.floatValue = value;
    model->Add(v);
}

void NrbfWriter::Double(double value) {
    Value v;
    v.kind = ValueKind::Double;
    v.doubleValue = value;
    model->Add(v);
}

// The text is copied into the shared buffer, so the caller's string may go away after the call.
// The start offset is taken before the append.
void NrbfWriter::String(std::string_view value) {
    Value v;
    v.kind = ValueKind::String;
    v.textStart = model->texts.size();
    v.textSize = value.size();
    model->texts.append(value);
    model->Add(v);
}

// Fails without a root or while a container is still open. It appends to the model's output
// buffer, so each call needs a Reset before the next.
bool NrbfWriter::Emit() {
    if (!model->hasRoot || !model->open.empty()) return false;
    Emitter(*model).Run(model->root);
    return true;
}

// An empty result means nothing could be emitted. The bytes are copied, not moved, so the model
// keeps its buffer for the next stream.
std::vector<std::uint8_t> NrbfWriter::Take() {
    std::vector<std::uint8_t> bytes;
    if (Emit()) bytes.assign(model->out.begin(), model->out.end());
    model->Reset();  // keeps the library name for the next stream
    return bytes;
}

// Encodes straight from the model's buffer without a copy in between. On failure `out` is left as
// it was and false is returned; the collected values are dropped either way.
bool NrbfWriter::AppendBase64(std::string& out) {
    const bool emitted = Emit();
    if (emitted) Base64::AppendEncoded(out, model->out);
    model->Reset();  // keeps the library name for the next stream
    return emitted;
}

}  // namespace engine::serial
