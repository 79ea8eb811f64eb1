#pragma once
// An owning list of variables, one heap object per variable, so a GVar* stays valid while the
// list grows, is copied from, or is refilled in place. Iterates as GVar&. Copying a list
// deep-copies every variable (components holding lists are copied from templates).
//
// In design data a list is an array of GVar records (the codec below).

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "core/GVar.h"
#include "engine/serial/Describe.h"

namespace Kelv {

class GVarList {
public:
    using Storage = std::vector<std::unique_ptr<GVar>>;

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GVar;
        using difference_type = std::ptrdiff_t;
        using pointer = GVar*;
        using reference = GVar&;
        iterator() = default;
        explicit iterator(Storage::const_iterator it_) : it(it_) {}
        GVar& operator*() const { return **it; }
        GVar* operator->() const { return it->get(); }
        iterator& operator++() {
            ++it;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++it;
            return old;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.it == b.it; }

    private:
        Storage::const_iterator it;
    };

    GVarList() = default;
    GVarList(const GVarList& other) {
        for (const GVar& v : other) items.push_back(std::make_unique<GVar>(v));
    }
    GVarList(GVarList&&) noexcept = default;
    GVarList& operator=(const GVarList& other) {
        if (this != &other) {
            GVarList copy(other);
            items = std::move(copy.items);
        }
        return *this;
    }
    GVarList& operator=(GVarList&&) noexcept = default;
    explicit GVarList(std::vector<GVar> vars) {
        for (GVar& v : vars) items.push_back(std::make_unique<GVar>(std::move(v)));
    }

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    GVar& operator[](std::size_t i) const { return *items[i]; }
    iterator begin() const { return iterator(items.cbegin()); }
    iterator end() const { return iterator(items.cend()); }

    // Appends a heap copy and returns it.
    GVar& Add(GVar var) {
        items.push_back(std::make_unique<GVar>(std::move(var)));
        return *items.back();
    }
    GVar& Add(std::unique_ptr<GVar> var) {
        items.push_back(std::move(var));
        return *items.back();
    }
    void Clear() { items.clear(); }
    // The first variable with that ID, or null.
    GVar* Find(int id) const {
        for (const auto& v : items)
            if (v->id == id) return v.get();
        return nullptr;
    }
    bool Contains(const GVar* var) const {
        for (const auto& v : items)
            if (v.get() == var) return true;
        return false;
    }
    Storage& Items() { return items; }
    const Storage& Items() const { return items; }

private:
    Storage items;
};

}  // namespace Kelv

template <>
struct engine::serial::FieldCodec<Kelv::GVarList> {
    using Stored = std::vector<Kelv::GVar>;
    static Stored Store(const Kelv::GVarList& list) {
        Stored out;
        for (const Kelv::GVar& v : list) out.push_back(v);
        return out;
    }
    static void Load(Stored&& stored, Kelv::GVarList& out) { out = Kelv::GVarList(std::move(stored)); }
};
