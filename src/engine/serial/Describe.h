#pragma once

// One description per serialized class drives every format: a class lists its fields once with
// BOOST_DESCRIBE_CLASS (inside the class, any access) or BOOST_DESCRIBE_STRUCT (after it,
// public only), naming its described public bases. The walkers here visit base fields first,
// recursively, then the class's own fields in declaration order.
//
// Field types every format understands:
//   bool, signed integers of up to 32 bits (as int), 64-bit signed integers, float, double,
//   std::string, enumerations (written as their int value), std::vector of any of these,
//   described records, and std::vector of described records.
// An enumeration described with BOOST_DESCRIBE_ENUM (or _NESTED_ENUM inside its class) also
// reads from its enumerators' names, and refuses numbers that name no enumerator.
//
// Customization point for any other field type X (for example a weak handle resolved by the
// design-data loader): specialise engine::serial::FieldCodec<X> before the first record that
// uses X is read or written (the second parameter is free for enable_if-style partial
// specialisations). A codec may provide either or both halves:
//
//   template <> struct engine::serial::FieldCodec<X> {
//       // Reading (choose one):
//       static void Read(const DataValue& value, X& out, ReadContext& ctx);  // any data shape;
//           // report problems with ctx.Error(...); ctx.user carries the caller's state
//       // or
//       static void Load(Stored&& stored, X& out);   // read Stored as usual, then convert
//
//       // Writing:
//       using Stored = <one of the field types above>;
//       static Stored Store(const X& value);
//   };
//
// A codec takes precedence over the built-in handling, so a codec for a std::vector<...> type
// replaces the generic list handling for exactly that type.

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::serial {

// Customization point: see the comment at the top of this file.
template <class T, class Enable = void>
struct FieldCodec {};

template <class T>
concept DescribedRecord = std::is_class_v<T> && boost::describe::has_describe_members<T>::value;

namespace detail {

template <class T, class Base>
using CopyConst = std::conditional_t<std::is_const_v<T>, const Base, Base>;

template <class T>
std::string QualifiedTypeName() {
    // The compiler's own spelling of T, e.g. "... [with T = Kelv::ContainerData]".
    std::string_view text = __PRETTY_FUNCTION__;
    std::size_t start = text.find("T = ");
    if (start == std::string_view::npos) return "Record";
    start += 4;
    std::size_t end = text.find_first_of(";]", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view type = text.substr(start, end - start);
    std::string name;
    for (std::size_t i = 0; i < type.size();) {
        if (type.substr(i).starts_with("{anonymous}::")) {
            i += 13;
        } else if (type.substr(i).starts_with("(anonymous namespace)::")) {
            i += 23;
        } else if (type.substr(i).starts_with("::")) {
            name += '.';
            i += 2;
        } else {
            name += type[i++];
        }
    }
    return name;
}

template <class T>
inline constexpr bool AlwaysFalse = false;

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};

}  // namespace detail

// The class name a record carries in the formats that name classes (the binary stream, the XML
// root element): the C++ qualified name with "." between namespaces, so Kelv::ContainerData is
// "Kelv.ContainerData". Specialise RecordNaming<T> to choose another name.
template <class T>
struct RecordNaming {
    static std::string Name() { return detail::QualifiedTypeName<T>(); }
};

template <class T>
const std::string& RecordName() {
    static const std::string name = RecordNaming<std::remove_cv_t<T>>::Name();
    return name;
}

// Visits every described field of obj as f(const char* name, member&): fields of the described
// bases first (recursively, in base order), then the class's own fields in declaration order.
// A const obj gives const members.
template <class T, class F>
void ForEachField(T& obj, F&& f) {
    using U = std::remove_const_t<T>;
    static_assert(DescribedRecord<U>, "ForEachField needs a class described with BOOST_DESCRIBE_*");
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_bases<U, mod_public>>([&](auto base) {
        using Base = typename decltype(base)::type;
        static_assert(DescribedRecord<Base>, "a listed base must be described as well");
        ForEachField(static_cast<detail::CopyConst<T, Base>&>(obj), f);
    });
    boost::mp11::mp_for_each<describe_members<U, mod_any_access>>(
        [&](auto member) { f(member.name, obj.*member.pointer); });
}

// The field names of T in the order ForEachField visits them.
template <class T>
const std::vector<std::string_view>& FieldNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        using namespace boost::describe;
        boost::mp11::mp_for_each<describe_bases<T, mod_public>>([&](auto base) {
            using Base = typename decltype(base)::type;
            const auto& inherited = FieldNames<Base>();
            out.insert(out.end(), inherited.begin(), inherited.end());
        });
        boost::mp11::mp_for_each<describe_members<T, mod_any_access>>(
            [&](auto member) { out.emplace_back(member.name); });
        return out;
    }();
    return names;
}

// Classification of the built-in field types (codecs are handled before these are asked).
template <class T>
concept SerialBool = std::is_same_v<T, bool>;
template <class T>
concept SerialInt32 = std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> && sizeof(T) <= 4;
template <class T>
concept SerialInt64 = std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 8;
template <class T>
concept SerialEnum = std::is_enum_v<T> && sizeof(T) <= 4;
template <class T>
concept SerialFloat = std::is_same_v<T, float>;
template <class T>
concept SerialDouble = std::is_same_v<T, double>;
template <class T>
concept SerialString = std::is_same_v<T, std::string>;
template <class T>
concept SerialVector = detail::IsVector<T>::value;

}  // namespace engine::serial
