#pragma once
// A described save record seen through the three record formats without its type: what lets
// the file-format handlers be ordinary virtual classes while every record class is written
// once, by its description. Made with RecordRef::Of(record); a ref made from a const record can
// be written but not read into.

#include <string>
#include <string_view>

#include "engine/serial/JsonFormat.h"
#include "engine/serial/NrbfFormat.h"
#include "engine/serial/XmlFormat.h"

namespace Kelv {

class RecordRef {
public:
    template <class T>
    static RecordRef Of(const T& record) {
        return RecordRef(&record, nullptr, OpsOf<T>());
    }
    template <class T>
    static RecordRef Of(T& record) {
        return RecordRef(&record, &record, OpsOf<T>());
    }

    // "Kelv.VariablesData": the name the binary stream and the XML root carry.
    const std::string& ClassName() const { return ops->className(); }

    std::string ToJson() const { return ops->toJson(source); }
    std::string ToXml() const { return ops->toXml(source); }
    // The object stream in Base64.
    std::string ToBinaryBase64() const { return ops->toBinary(source); }

    // Each fills the record and returns true, or returns false with a reason and leaves the
    // record as it was.
    bool FromJson(std::string_view text, std::string& error) const { return Read(ops->fromJson, text, error); }
    bool FromXml(std::string_view text, std::string& error) const { return Read(ops->fromXml, text, error); }
    bool FromBinaryBase64(std::string_view text, std::string& error) const {
        return Read(ops->fromBinary, text, error);
    }

private:
    using Reader = bool (*)(std::string_view, void*, std::string&);
    struct Ops {
        const std::string& (*className)();
        std::string (*toJson)(const void*);
        std::string (*toXml)(const void*);
        std::string (*toBinary)(const void*);
        Reader fromJson;
        Reader fromXml;
        Reader fromBinary;
    };

    template <class T>
    static const Ops* OpsOf() {
        static constexpr Ops ops{
            []() -> const std::string& { return engine::serial::RecordName<T>(); },
            [](const void* r) { return engine::serial::ToJson(*static_cast<const T*>(r)); },
            [](const void* r) { return engine::serial::ToXml(*static_cast<const T*>(r)); },
            [](const void* r) { return engine::serial::ToBinaryBase64(*static_cast<const T*>(r)); },
            [](std::string_view t, void* r, std::string& e) {
                return engine::serial::FromJson(t, *static_cast<T*>(r), e);
            },
            [](std::string_view t, void* r, std::string& e) {
                return engine::serial::FromXml(t, *static_cast<T*>(r), e);
            },
            [](std::string_view t, void* r, std::string& e) {
                return engine::serial::FromBinaryBase64(t, *static_cast<T*>(r), e);
            },
        };
        return &ops;
    }

    RecordRef(const void* source, void* target, const Ops* ops) : source(source), target(target), ops(ops) {}

    bool Read(Reader reader, std::string_view text, std::string& error) const {
        if (!target) {
            error = "the record is read-only";
            return false;
        }
        return reader(text, target, error);
    }

    const void* source;
    void* target;
    const Ops* ops;
};

}  // namespace Kelv
