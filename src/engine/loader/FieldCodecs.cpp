/*
 * Turns parsed design data into colours, object and component references, assets, polymorphic
 * records and callback lists. The reference readers check the shape of a value first and only then
 * ask the Resolver held in ReadContext::user to look names up. Problems go to the context, usually
 * inside a Scope that adds the member or index to the path. Many steps compare ctx.ErrorCount()
 * with an earlier count, so several problems in one value can be reported before it is refused.
 * The typed templates in FieldCodecs.h call these helpers and do the final casts.
 */
#include "engine/loader/FieldCodecs.h"

#include <cstdint>

#include "engine/TypeRegistry.h"
#include "engine/loader/Problem.h"

namespace engine::loader::detail {

namespace {

// Reports members of `value` other than `allowed` as unknown fields.
void RejectOtherMembers(const DataValue& value, ReadContext& ctx, std::initializer_list<std::string_view> allowed) {
    // Returns nothing, so a caller that must stop on an unknown field has to compare the error
    // count before and after.
    for (std::size_t i = 0; i < value.MemberCount(); ++i) {
        std::string_view name = value.MemberName(i);
        bool known = false;
        for (std::string_view a : allowed) known = known || a == name;
        if (known) continue;
        ReadContext::Scope scope(ctx, name);
        ctx.Error("unknown field");
    }
}

// A string member; false (with an error) when it is missing or not a string.
bool StringMember(const DataValue& value, std::string_view member, std::string& out, ReadContext& ctx,
                  bool required = true) {
    DataValue found = value.Find(member);
    // A missing optional member counts as success and leaves `out` untouched, so callers passing
    // an empty string read "still empty" as "not given".
    if (!found) {
        if (required) ctx.Error("missing \"" + std::string(member) + "\"");
        return !required;
    }
    // Opened only once the member exists: a missing member is reported at the enclosing value, a
    // wrong type at the member itself.
    ReadContext::Scope scope(ctx, member);
    if (found.Get(out) != serial::ReadStatus::Ok || found.Kind() != serial::DataKind::String) {
        ctx.TypeError("string", found);
        return false;
    }
    return true;
}


// Gives -1 for anything that is not a hex digit, so callers must test the result before combining
// digits; 'b' and 'B' both give 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const ComponentType* TypeOf(const Component& c) { return TypeRegistry::TypeOf(c); }

}  // namespace

// The cast is unchecked, so whoever sets ctx.user must store a Resolver there. Each call without
// one reports the error again, so callers stop at the first null.
Resolver* ResolverOf(ReadContext& ctx) {
    auto* resolver = static_cast<Resolver*>(ctx.user);
    if (!resolver) ctx.Error("references can only be read by the game loader");
    return resolver;
}

bool ReadFloats(const DataValue& value, float* out, std::size_t count, std::string_view shape, ReadContext& ctx) {
    if (!value.IsArray() || value.Size() != count) {
        ctx.TypeError(shape, value);
        return false;
    }
    // The loop goes on after a bad element, so each one is reported at its own index. `out` may
    // then be partly filled, which is why callers pass a temporary array and copy it only on
    // success.
    std::size_t before = ctx.ErrorCount();
    for (std::size_t i = 0; i < count; ++i) {
        ReadContext::Scope scope(ctx, i);
        serial::ReadValue(value.At(i), out[i], ctx);
    }
    return ctx.ErrorCount() == before;
}

bool ReadColor(const DataValue& value, Color& out, ReadContext& ctx) {
    static constexpr std::string_view kShape = "a colour [r, g, b, a] or \"#RRGGBBAA\"";
    if (value.Kind() == serial::DataKind::String) {
        std::string_view text = value.AsString();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            // Alpha starts at 255, so the short form "#RRGGBB" comes out opaque.
            std::uint8_t bytes[4] = {0, 0, 0, 255};
            bool ok = true;
            // Takes two digits per byte after the '#'. For "#FF8000", i = 1, 3, 5 gives 15*16+15 =
            // 255, 8*16+0 = 128 and 0; at i = 7 the test 8 < 7 ends the loop, leaving alpha at
            // 255.
            for (std::size_t i = 1, b = 0; i + 1 < text.size(); i += 2, ++b) {
                int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
                // Once false, `ok` stays false, so a -1 from HexDigit never reaches the byte
                // arithmetic.
                ok = ok && hi >= 0 && lo >= 0;
                if (ok) bytes[b] = static_cast<std::uint8_t>(hi * 16 + lo);
            }
            if (ok) {
                out = Color::FromRGBA8(bytes[0], bytes[1], bytes[2], bytes[3]);
                return true;
            }
        }
        ctx.TypeError(kShape, value);
        return false;
    }
    if (!value.IsArray() || (value.Size() != 4 && value.Size() != 3)) {
        ctx.TypeError(kShape, value);
        return false;
    }
    // ReadFloats fills just value.Size() elements, so a three-number colour keeps the alpha of 1.
    // The numbers are used as given, without scaling from 0..255.
    float f[4] = {0, 0, 0, 1};
    if (!ReadFloats(value, f, value.Size(), kShape, ctx)) return false;
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
}

ObjectTarget ReadObjectTarget(const DataValue& value, ReadContext& ctx, bool componentAllowed, bool templateAllowed) {
    // Starts out as Kind::Error, so every early return below that does not set the kind means
    // failure.
    ObjectTarget target;
    // Null is a valid reference to nothing. It is kept apart from Error so that the field is
    // cleared rather than left as it was.
    if (value.IsNull()) {
        target.kind = ObjectTarget::Kind::None;
        return target;
    }
    if (!value.IsObject()) {
        ctx.TypeError(
            componentAllowed ? "a reference {\"object\": path, \"component\": type}" : "a reference {\"object\": path}",
            value);
        return target;
    }
    Resolver* resolver = nullptr;
    // Where templates are not allowed, "template" gets no special treatment and is reported
    // further down as an unknown field.
    if (templateAllowed && value.Find("template")) {
        RejectOtherMembers(value, ctx, {"template"});
        std::string name;
        if (!StringMember(value, "template", name, ctx)) return target;
        if (!(resolver = ResolverOf(ctx))) return target;
        std::string error;
        GameObject* root = nullptr;
        if (!resolver->FindTemplate(name, root, error)) {
            ReadContext::Scope scope(ctx, "template");
            ctx.Error(error);
            return target;
        }
        // Success is told by the kind, not by the pointer, because the root is null while
        // checking.
        target.kind = ObjectTarget::Kind::Template;
        target.templateRoot = root;
        target.path = name;
        return target;
    }
    std::size_t before = ctx.ErrorCount();
    if (componentAllowed) {
        RejectOtherMembers(value, ctx, {"object", "component"});
    } else {
        RejectOtherMembers(value, ctx, {"object"});
    }
    std::string path;
    bool ok = StringMember(value, "object", path, ctx);
    // The call stands left of && so that "component" is still checked when "object" was already
    // wrong.
    if (componentAllowed) ok = StringMember(value, "component", target.component, ctx, false) && ok;
    // `ok` covers only the two string members; the error count also catches unknown fields. A
    // malformed reference is never looked up.
    if (!ok || ctx.ErrorCount() != before) return target;
    if (!(resolver = ResolverOf(ctx))) return target;
    std::string error;
    const DocNode* node = resolver->FindObject(path, error);
    if (!node) {
        ReadContext::Scope scope(ctx, "object");
        ctx.Error(error);
        return target;
    }
    target.kind = ObjectTarget::Kind::Node;
    target.node = node;
    target.path = std::move(path);
    return target;
}

// The target must be of kind Node, since its node is dereferenced without a test; callers deal
// with Error and None first.
Component* PickComponent(const ObjectTarget& target, AcceptFn accepts, std::string_view wanted, ReadContext& ctx) {
    const DocNode& node = *target.node;
    if (!target.component.empty()) {
        ReadContext::Scope scope(ctx, "component");
        // Checked first, so that a misspelt type name gets a different message from a real type
        // the object lacks.
        if (!TypeRegistry::Find(target.component)) {
            ctx.Error("unknown component type " + Quoted(target.component));
            return nullptr;
        }
        for (Component* c : node.components) {
            const ComponentType* t = TypeOf(*c);
            // Matches with IsA rather than by equal names. The first match decides: if `accepts`
            // refuses it, later components are not tried.
            if (!t || !t->IsA(target.component)) continue;
            if (accepts(c)) return c;
            ctx.Error("expected a " + std::string(wanted) + " component, " + Quoted(target.component) + " is not one");
            return nullptr;
        }
        ctx.Error("object " + Quoted(target.path) + " has no " + target.component + " component");
        return nullptr;
    }
    // With no type named, the order of node.components decides which of several suitable
    // components is taken.
    for (Component* c : node.components) {
        if (accepts(c)) return c;
    }
    ctx.Error("object " + Quoted(target.path) + " has no " + std::string(wanted) + " component");
    return nullptr;
}

Asset* ReadAssetTarget(const DataValue& value, ReadContext& ctx, std::optional<FileKind> fileKind, bool& none,
                       std::string& name) {
    // Tells the two null results apart: with `none` set the data said null, otherwise an error was
    // reported.
    none = false;
    if (value.IsNull()) {
        none = true;
        return nullptr;
    }
    const char* expected = fileKind ? "a file name or {\"asset\": name}" : "an asset reference {\"asset\": name}";
    std::string error;
    // A bare string is a file name only for types that can be made from a file; for other assets
    // it falls through to the type error below.
    if (fileKind && value.Kind() == serial::DataKind::String) {
        name = std::string(value.AsString());
        Resolver* resolver = ResolverOf(ctx);
        if (!resolver) return nullptr;
        Asset* asset = resolver->LoadFile(*fileKind, name, error);
        if (!asset) ctx.Error(error);
        return asset;
    }
    if (value.IsObject() && fileKind == FileKind::Sprite && value.Find("sprite")) {
        // The members are all read before the count is tested, so one pass reports every bad one.
        // That test also covers the ignored result of StringMember.
        std::size_t before = ctx.ErrorCount();
        RejectOtherMembers(value, ctx, {"sprite", "rect", "pivot", "pixelsPerUnit"});
        StringMember(value, "sprite", name, ctx);
        Rect rect;
        bool hasRect = false;
        if (DataValue r = value.Find("rect")) {
            ReadContext::Scope scope(ctx, "rect");
            serial::ReadValue(r, rect, ctx);
            hasRect = true;
        }
        Vector2 pivot(0.5f, 0.5f);
        if (DataValue p = value.Find("pivot")) {
            ReadContext::Scope scope(ctx, "pivot");
            serial::ReadValue(p, pivot, ctx);
        }
        float pixelsPerUnit = 100;
        if (DataValue p = value.Find("pixelsPerUnit")) {
            ReadContext::Scope scope(ctx, "pixelsPerUnit");
            serial::ReadValue(p, pixelsPerUnit, ctx);
        }
        if (ctx.ErrorCount() != before) return nullptr;
        Resolver* resolver = ResolverOf(ctx);
        if (!resolver) return nullptr;
        // A null rect tells LoadSprite that the data gave none. Without the other members, the
        // pivot is (0.5, 0.5) and pixelsPerUnit is 100.
        Asset* sprite = resolver->LoadSprite(name, hasRect ? &rect : nullptr, pivot, pixelsPerUnit, error);
        if (!sprite) ctx.Error(error);
        return sprite;
    }
    if (!value.IsObject() || !value.Find("asset")) {
        ctx.TypeError(expected, value);
        return nullptr;
    }
    std::size_t before = ctx.ErrorCount();
    RejectOtherMembers(value, ctx, {"asset"});
    if (!StringMember(value, "asset", name, ctx) || ctx.ErrorCount() != before) return nullptr;
    Resolver* resolver = ResolverOf(ctx);
    if (!resolver) return nullptr;
    Asset* asset = resolver->FindAsset(name, error);
    if (!asset) {
        ReadContext::Scope scope(ctx, "asset");
        ctx.Error(error);
    }
    return asset;
}

void ReportWrongKind(ReadContext& ctx, std::string_view expectedKind, std::string_view name, const Asset& found) {
    ctx.Error("expected an asset of kind " + std::string(expectedKind) + ", '" + std::string(name) + "' is a " +
              std::string(found.KindName()));
}

RecordPtr NoRecord() {
    // The handle carries its own deleter, so even an empty one needs a function; this one has
    // nothing to free.
    return RecordPtr(nullptr, [](void*) {});
}

RecordPtr ReadPolymorphic(const DataValue& value, std::type_index base, std::string_view baseName, ReadContext& ctx,
                          bool& none) {
    none = false;
    if (value.IsNull()) {
        none = true;
        return NoRecord();
    }
    if (!value.IsObject()) {
        ctx.TypeError("a record {\"type\": name, ...} or null", value);
        return NoRecord();
    }
    std::string typeName;
    if (!StringMember(value, "type", typeName, ctx)) return NoRecord();
    // Looked up by base and name together, so a name registered only under another base is unknown
    // here.
    const RecordKind* kind = TypeTables::FindRecord(base, typeName);
    if (!kind) {
        ReadContext::Scope scope(ctx, "type");
        ctx.Error("unknown " + std::string(baseName) + " type " + Quoted(typeName));
        return NoRecord();
    }
    std::size_t before = ctx.ErrorCount();
    RecordPtr object = kind->create();
    kind->read(value, object.get(), ctx);
    // A record with any field error is dropped whole; the handle destroys the partly read object
    // on return.
    if (ctx.ErrorCount() != before) return NoRecord();
    return object;
}

void RemapPolymorphic(std::type_index baseType, std::type_index dynamicType, void* base, const ObjectMapper& map) {
    // A type not registered under this base is skipped silently, and its references stay as they
    // were.
    if (const RecordKind* kind = TypeTables::FindRecord(baseType, dynamicType)) kind->remap(base, map);
}

}  // namespace engine::loader::detail

namespace engine::serial {

void FieldCodec<engine::CallbackList>::Read(const DataValue& value, engine::CallbackList& out, ReadContext& ctx) {
    namespace d = ::engine::loader::detail;
    if (!value.IsArray()) {
        ctx.TypeError("a list of calls [{\"object\": path, \"method\": name}, ...]", value);
        return;
    }
    std::size_t before = ctx.ErrorCount();
    // Entries are gathered in a local list, so `out` never holds part of a list.
    engine::CallbackList list;
    ::engine::loader::Resolver* resolver = nullptr;
    for (std::size_t i = 0; i < value.Size(); ++i) {
        ReadContext::Scope scope(ctx, i);
        DataValue entry = value.At(i);
        if (!entry.IsObject()) {
            ctx.TypeError("a call {\"object\": path, \"component\": type, \"method\": name, \"arg\": int}", entry);
            continue;
        }
        // Counted per entry, so a mistake in an earlier entry does not keep this one from being
        // resolved and checked.
        std::size_t entryBefore = ctx.ErrorCount();
        d::RejectOtherMembers(entry, ctx, {"object", "component", "method", "arg"});
        engine::CallbackList::Entry e;
        std::string path;
        d::StringMember(entry, "object", path, ctx);
        d::StringMember(entry, "component", e.componentType, ctx, false);
        d::StringMember(entry, "method", e.method, ctx);
        if (DataValue arg = entry.Find("arg")) {
            ReadContext::Scope argScope(ctx, "arg");
            int number = 0;
            serial::ReadValue(arg, number, ctx);
            // The argument stays unset when "arg" is absent, which differs from 0. If the number
            // was bad, the check below discards the entry.
            e.argument = number;
        }
        if (ctx.ErrorCount() != entryBefore) continue;
        // Fetched once, at the first well-formed entry. Returning on failure avoids repeating the
        // same error for each further entry.
        if (!resolver && !(resolver = d::ResolverOf(ctx))) return;
        std::string error;
        const ::engine::loader::DocNode* node = resolver->FindObject(path, error);
        if (!node) {
            ReadContext::Scope objectScope(ctx, "object");
            ctx.Error(error);
            continue;
        }
        // Handled before the registry lookup, because the target here is the object itself and not
        // one of its components.
        if (e.componentType == "GameObject") {
            if (e.method != "SetActive") {
                ReadContext::Scope methodScope(ctx, "method");
                ctx.Error("a GameObject has only the method \"SetActive\", not " + loader::Quoted(e.method));
                continue;
            }
        } else if (!e.componentType.empty()) {
            ReadContext::Scope componentScope(ctx, "component");
            const ComponentType* type = TypeRegistry::Find(e.componentType);
            if (!type) {
                ctx.Error("unknown component type " + loader::Quoted(e.componentType));
                continue;
            }
            bool present = false;
            for (engine::Component* c : node->components) {
                const ComponentType* t = d::TypeOf(*c);
                present = present || (t && t->IsA(e.componentType));
            }
            if (!present) {
                ctx.Error("object " + loader::Quoted(path) + " has no " + e.componentType + " component");
                continue;
            }
            // The method is sought on the named type, not on the component found, so a method that
            // only a more derived type has needs that type named.
            if (!type->FindMethod(e.method)) {
                ctx.Error(e.componentType + " has no method " + loader::Quoted(e.method) + " that data can call");
                continue;
            }
        } else {
            // Without a type, it is enough that one component has the method; which one it was is
            // not recorded in the entry.
            bool found = false;
            for (engine::Component* c : node->components) {
                const ComponentType* t = d::TypeOf(*c);
                found = found || (t && t->FindMethod(e.method));
            }
            if (!found) {
                ReadContext::Scope methodScope(ctx, "method");
                ctx.Error("no component of object " + loader::Quoted(path) + " has a method " + loader::Quoted(e.method) +
                          " that data can call");
                continue;
            }
        }
        // The member scopes are closed by now, so ctx.Path() is the path of the whole entry.
        resolver->NoteCall(*node, e.componentType, e.method, e.argument, ctx.Path());
        e.target = engine::Ref<engine::GameObject>(node->object);
        list.Add(std::move(e));
    }
    // One bad entry keeps the whole list from being stored. The resolver may still be null here,
    // since an empty list never fetches one.
    if (ctx.ErrorCount() == before && !(resolver && resolver->Checking())) out = std::move(list);
}

}  // namespace engine::serial
