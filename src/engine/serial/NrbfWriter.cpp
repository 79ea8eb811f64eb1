#include "engine/serial/NrbfWriter.h"

#include "engine/serial/NrbfRecords.h"

#include <bit>
#include <deque>
#include <map>

namespace engine::serial {

namespace {

struct Value {
    ValueKind kind = ValueKind::Int32;
    bool isList = false;  // a std::vector: `child` indexes the lists
    bool boolValue = false;
    std::int64_t intValue = 0;
    float floatValue = 0;
    double doubleValue = 0;
    std::string text;
    std::uint32_t child = 0;  // Record: index into records
};

struct Record {
    std::string className;
    std::vector<std::string> names;
    std::vector<Value> values;
};

struct List {
    ValueKind element = ValueKind::Int32;
    std::string elementClass;
    std::vector<Value> items;
};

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

// Lays the collected values out as a stream (see NrbfWriter.h).
class Emitter {
public:
    Emitter(const std::vector<Record>& records, const std::vector<List>& lists, std::string libraryName)
        : records(records), lists(lists), libraryName(std::move(libraryName)) {}

    std::vector<std::uint8_t> Run(const Value& root) {
        std::int32_t rootId = nextId++;
        Byte(nrbf::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1);  // header id
        Int32(1);   // major version
        Int32(0);   // minor version
        queue.push_back({rootId, root.isList ? Pending::ListObject : Pending::RecordObject, root.child});
        while (!queue.empty()) {
            Pending next = queue.front();
            queue.pop_front();
            switch (next.what) {
                case Pending::RecordObject: EmitRecord(next.id, records[next.index]); break;
                case Pending::ListObject: EmitList(next.id, lists[next.index]); break;
                case Pending::ListItems: EmitItems(next.id, lists[next.index]); break;
            }
        }
        Byte(nrbf::MessageEnd);
        return std::move(out);
    }

private:
    struct Pending {
        enum What { RecordObject, ListObject, ListItems };
        std::int32_t id;
        What what;
        std::uint32_t index;
    };

    void Byte(std::uint8_t value) { out.push_back(value); }
    void Int32(std::int32_t value) { Fixed(static_cast<std::uint32_t>(value), 4); }
    void Fixed(std::uint64_t bits, int size) {
        for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    // LengthPrefixedString: UTF-8 byte count in 7-bit groups, low group first, then the bytes.
    void Text(std::string_view text) {
        std::uint32_t length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            Byte(length ? (group | 0x80) : group);
        } while (length);
        out.insert(out.end(), text.begin(), text.end());
    }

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

    std::int32_t Library() {
        if (libraryId == 0) {
            libraryId = nextId++;
            Byte(nrbf::BinaryLibrary);
            Int32(libraryId);
            Text(libraryName);
        }
        return libraryId;
    }

    void ObjectString(std::string_view text) {
        Byte(nrbf::BinaryObjectString);
        Int32(nextId++);
        Text(text);
    }

    void Reference(Pending::What what, std::uint32_t index) {
        std::int32_t id = nextId++;
        Byte(nrbf::MemberReference);
        Int32(id);
        queue.push_back({id, what, index});
    }

    std::string ListClassName(const List& list) const {
        std::string name(nrbf::kListClassPrefix);
        name += "[[";
        if (list.element == ValueKind::Record) {
            name += list.elementClass;
            name += ", ";
            name += libraryName;
        } else {
            name += SystemTypeOf(list.element);
            name += ", ";
            name += nrbf::kCoreLibrary;
        }
        name += "]]";
        return name;
    }

    // True when the class's metadata was written before: a ClassWithId then stands for it.
    bool Reuse(std::int32_t id, const std::string& signature) {
        auto found = metadata.find(signature);
        if (found == metadata.end()) {
            metadata.emplace(signature, id);
            return false;
        }
        Byte(nrbf::ClassWithId);
        Int32(id);
        Int32(found->second);
        return true;
    }

    void EmitRecord(std::int32_t id, const Record& record) {
        std::string signature = record.className;
        for (std::size_t i = 0; i < record.names.size(); ++i) {
            const Value& value = record.values[i];
            signature +=
                '\n' + record.names[i] + ':' + std::to_string(static_cast<int>(value.kind)) + (value.isList ? "L" : "");
            if (value.kind == ValueKind::Record && !value.isList) signature += records[value.child].className;
            if (value.isList) signature += ListClassName(lists[value.child]);
        }
        if (!Reuse(id, signature)) {
            std::int32_t library = Library();
            Byte(nrbf::ClassWithMembersAndTypes);
            Int32(id);
            Text(record.className);
            Int32(static_cast<std::int32_t>(record.names.size()));
            for (const std::string& name : record.names) Text(name);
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
            for (const Value& value : record.values) {
                if (value.isList) {
                    Text(ListClassName(lists[value.child]));
                } else if (value.kind == ValueKind::Record) {
                    Text(records[value.child].className);
                    Int32(library);
                } else if (IsScalar(value.kind)) {
                    Byte(PrimitiveOf(value.kind));
                }
            }
            Int32(library);
        }
        for (const Value& value : record.values) {
            if (value.isList) {
                Reference(Pending::ListObject, value.child);
            } else if (value.kind == ValueKind::String) {
                ObjectString(value.text);
            } else if (value.kind == ValueKind::Record) {
                Reference(Pending::RecordObject, value.child);
            } else {
                Primitive(value.kind, value);
            }
        }
    }

    void EmitList(std::int32_t id, const List& list) {
        std::string className = ListClassName(list);
        if (!Reuse(id, className)) {
            std::int32_t library = list.element == ValueKind::Record ? Library() : 0;
            Byte(nrbf::SystemClassWithMembersAndTypes);
            Int32(id);
            Text(className);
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
                Text(list.elementClass + "[]");
                Int32(library);
            } else if (IsScalar(list.element)) {
                Byte(PrimitiveOf(list.element));
            }
            Byte(nrbf::Int32);
            Byte(nrbf::Int32);
        }
        std::uint32_t index = static_cast<std::uint32_t>(&list - lists.data());
        Reference(Pending::ListItems, index);
        Int32(static_cast<std::int32_t>(list.items.size()));  // _size
        Int32(static_cast<std::int32_t>(list.items.size()));  // _version: one change per item added
    }

    void EmitItems(std::int32_t id, const List& list) {
        std::int32_t count = static_cast<std::int32_t>(list.items.size());
        if (IsScalar(list.element)) {
            Byte(nrbf::ArraySinglePrimitive);
            Int32(id);
            Int32(count);
            Byte(PrimitiveOf(list.element));
            for (const Value& item : list.items) Primitive(list.element, item);
        } else if (list.element == ValueKind::String) {
            Byte(nrbf::ArraySingleString);
            Int32(id);
            Int32(count);
            for (const Value& item : list.items) ObjectString(item.text);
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
            for (const Value& item : list.items) Reference(Pending::RecordObject, item.child);
        }
    }

    const std::vector<Record>& records;
    const std::vector<List>& lists;
    std::string libraryName;
    std::vector<std::uint8_t> out;
    std::deque<Pending> queue;
    std::map<std::string, std::int32_t> metadata;
    std::int32_t nextId = 1;
    std::int32_t libraryId = 0;
};

}  // namespace

struct NrbfWriter::Model {
    struct Open {
        bool isList;
        std::uint32_t index;
    };
    std::string libraryName;
    std::vector<Record> records;
    std::vector<List> lists;
    std::vector<Open> open;
    std::string pendingName;
    Value root;
    bool hasRoot = false;

    void Add(Value value) {
        if (open.empty()) {
            // Only a record or a list can be the root of a stream.
            if (value.kind == ValueKind::Record || value.isList) {
                root = std::move(value);
                hasRoot = true;
            }
        } else if (open.back().isList) {
            lists[open.back().index].items.push_back(std::move(value));
        } else {
            Record& record = records[open.back().index];
            record.names.push_back(pendingName);
            record.values.push_back(std::move(value));
        }
    }
};

NrbfWriter::NrbfWriter(std::string libraryName) : model(std::make_unique<Model>()) {
    model->libraryName = std::move(libraryName);
}

NrbfWriter::~NrbfWriter() = default;

void NrbfWriter::BeginRecord(std::string_view className) {
    Value value;
    value.kind = ValueKind::Record;
    value.child = static_cast<std::uint32_t>(model->records.size());
    model->records.push_back({std::string(className), {}, {}});
    model->Add(std::move(value));
    model->open.push_back({false, static_cast<std::uint32_t>(model->records.size() - 1)});
}

void NrbfWriter::EndRecord() {
    if (!model->open.empty()) model->open.pop_back();
}

void NrbfWriter::Field(std::string_view name) { model->pendingName = name; }

void NrbfWriter::BeginArray(ValueKind elementKind, std::string_view elementClass, std::size_t count) {
    Value value;
    value.kind = elementKind;
    value.isList = true;
    value.child = static_cast<std::uint32_t>(model->lists.size());
    List list{elementKind, std::string(elementClass), {}};
    list.items.reserve(count);
    model->lists.push_back(std::move(list));
    model->Add(std::move(value));
    model->open.push_back({true, static_cast<std::uint32_t>(model->lists.size() - 1)});
}

void NrbfWriter::EndArray() {
    if (!model->open.empty()) model->open.pop_back();
}

void NrbfWriter::Bool(bool value) {
    Value v;
    v.kind = ValueKind::Bool;
    v.boolValue = value;
    model->Add(std::move(v));
}

void NrbfWriter::Int32(std::int32_t value) {
    Value v;
    v.kind = ValueKind::Int32;
    v.intValue = value;
    model->Add(std::move(v));
}

void NrbfWriter::Int64(std::int64_t value) {
    Value v;
    v.kind = ValueKind::Int64;
    v.intValue = value;
    model->Add(std::move(v));
}

void NrbfWriter::Float(float value) {
    Value v;
    v.kind = ValueKind::Float;
    v.floatValue = value;
    model->Add(std::move(v));
}

void NrbfWriter::Double(double value) {
    Value v;
    v.kind = ValueKind::Double;
    v.doubleValue = value;
    model->Add(std::move(v));
}

void NrbfWriter::String(std::string_view value) {
    Value v;
    v.kind = ValueKind::String;
    v.text = value;
    model->Add(std::move(v));
}

std::vector<std::uint8_t> NrbfWriter::Take() {
    if (!model->hasRoot || !model->open.empty()) return {};
    Emitter emitter(model->records, model->lists, model->libraryName);
    std::vector<std::uint8_t> bytes = emitter.Run(model->root);
    std::string libraryName = std::move(model->libraryName);
    model = std::make_unique<Model>();
    model->libraryName = std::move(libraryName);
    return bytes;
}

}  // namespace engine::serial
