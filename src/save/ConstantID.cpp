/*
 * Finds components by the number they carry, through a process-wide index that they join on
 * construction and leave on destruction, and reads the list strings of save data. The index
 * remembers the number a component was filed under beside its current one, because the current one
 * can be written directly. Lookups compare the two, and after a miss ResyncIfDue may file moved
 * components again before a second search.
 */
#include "save/ConstantID.h"

#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Kelv {

// Every constant-ID component, and the same filed by number. Process-wide and never destroyed:
// components unregister in their destructors, which may run late.
struct ConstantIDIndex {
    std::vector<ConstantID*> all;
    std::unordered_map<int, std::vector<ConstantID*>> byID;

    static ConstantIDIndex& Get() {
        static auto* index = new ConstantIDIndex();
        return *index;
    }

    // Number 0 is never looked up, so it is not filed: most components are made with it.
    void File(ConstantID& c) {
        c.indexedID = c.constantID;
        if (c.indexedID != 0) byID[c.indexedID].push_back(&c);
    }
    // Goes by indexedID, because constantID may have changed since and would name the wrong
    // bucket. An emptied bucket stays in the map.
    void Unfile(ConstantID& c) {
        if (c.indexedID == 0) return;
        auto it = byID.find(c.indexedID);
        if (it == byID.end()) return;
        std::erase(it->second, &c);
    }
    void Refile(ConstantID& c) {
        if (c.constantID == c.indexedID) return;
        Unfile(c);
        File(c);
    }
    void Add(ConstantID& c) {
        c.slot = all.size();
        all.push_back(&c);
        File(c);
        addedSinceResync = true;
    }
    void Remove(ConstantID& c) {
        Unfile(c);
        // The last component takes the freed place, so nothing has to shift, but `all` keeps no
        // creation order. With three components and `c` in slot 0, the one in slot 2 moves to slot
        // 0 and must be told so for its own removal.
        if (c.slot < all.size() && all[c.slot] == &c) {
            all[c.slot] = all.back();
            all[c.slot]->slot = c.slot;
            all.pop_back();
        }
    }
    // Files again the components whose numbers moved: when components were made since the last
    // time (their numbers are written after they are made), else at most once a frame, so
    // lookups of missing numbers cannot each pay for it.
    void ResyncIfDue() {
        const std::int64_t frame = engine::Time::frameCount();
        if (!addedSinceResync && frame == resyncFrame) return;
        addedSinceResync = false;
        resyncFrame = frame;
        // Refile changes the buckets but not `all`, so this walk stays valid.
        for (ConstantID* c : all) Refile(*c);
    }
    bool addedSinceResync = false;
    std::int64_t resyncFrame = -1;

    // Looks through the whole bucket instead of stopping at the first match: refiling can append
    // an older component behind a newer one, so position does not tell age.
    ConstantID* First(int id, const engine::Scene& scene) {
        auto it = byID.find(id);
        if (it == byID.end()) return nullptr;
        std::vector<ConstantID*>& bucket = it->second;
        ConstantID* first = nullptr;
        for (std::size_t i = 0; i < bucket.size();) {
            ConstantID* c = bucket[i];
            if (c->constantID != c->indexedID) {
                // Renumbered by a plain write: filed anew (never in this bucket).
                bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(i));
                // This may add a bucket to the map, which leaves references to the others valid,
                // so `bucket` can still be used. `i` stays put because the erase moved the next
                // component into its place.
                File(*c);
                continue;
            }
            ++i;
            if (!c->IsAlive() || !c->IsAttached() || !engine::detail::Findable(c->gameObject(), false, &scene))
                continue;
            if (!first || CreatedBefore(*c, *first)) first = c;
        }
        return first;
    }

    // The object's ID decides, and the component's own ID only breaks a tie on the same object:
    // object 5 with component 90 comes before object 7 with component 12.
    static bool CreatedBefore(const ConstantID& a, const ConstantID& b) {
        const int ga = a.gameObject().GetInstanceID(), gb = b.gameObject().GetInstanceID();
        return ga != gb ? ga < gb : a.GetInstanceID() < b.GetInstanceID();
    }
};

ConstantID::ConstantID() { ConstantIDIndex::Get().Add(*this); }

// indexedID and slot are left out because they describe where `other` stands in the index; Add
// gives the copy its own. Copied values would make the copy's removal act on the wrong entry.
ConstantID::ConstantID(const ConstantID& other)
    : Component(other),
      constantID(other.constantID),
      retainInPrefab(other.retainInPrefab),
      autoManual(other.autoManual) {
    ConstantIDIndex::Get().Add(*this);
}

ConstantID::~ConstantID() { ConstantIDIndex::Get().Remove(*this); }

void ConstantID::SetConstantID(int id) {
    constantID = id;
    ConstantIDIndex::Get().Refile(*this);
}

ConstantID* ConstantID::FindFirst(int id, const engine::Scene& scene) {
    if (id == 0) return nullptr;
    ConstantIDIndex& index = ConstantIDIndex::Get();
    if (ConstantID* found = index.First(id, scene)) return found;
    // No match: numbers written since they were filed are read again.
    index.ResyncIfDue();
    return index.First(id, scene);
}

bool ConstantID::AnyHas(int id) {
    if (id == 0) return false;
    ConstantIDIndex& index = ConstantIDIndex::Get();
    // A component renumbered by a plain write still sits in its old bucket, so its current number
    // is compared as well. Unlike First, this neither files it anew nor looks at scene or active
    // state.
    auto holds = [&] {
        auto it = index.byID.find(id);
        if (it == index.byID.end()) return false;
        for (const ConstantID* c : it->second) {
            if (c->constantID == id) return true;
        }
        return false;
    };
    if (holds()) return true;
    index.ResyncIfDue();
    return holds();
}

namespace {

// Empty pieces are converted too, so elements keep their positions: as integers, "3||x" gives 3,
// 0, 0.
template <class T, class Convert>
std::optional<std::vector<T>> SplitList(std::string_view text, Convert convert) {
    if (text.empty()) return std::nullopt;
    std::vector<T> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('|', start);
        const std::string_view piece =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        out.push_back(convert(piece));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace

std::optional<std::vector<int>> ConstantID::StringToIntArray(std::string_view text) {
    return SplitList<int>(text, [](std::string_view piece) { return engine::ParseInt(piece).value_or(0); });
}

std::optional<std::vector<float>> ConstantID::StringToFloatArray(std::string_view text) {
    return SplitList<float>(text,
                            [](std::string_view piece) { return engine::ParseFloatLenient(piece).value_or(0.0f); });
}

std::optional<std::vector<bool>> ConstantID::StringToBoolArray(std::string_view text) {
    // The comparison is exact, so "True||False" gives true, true, false, and "false" in lower case
    // would count as true.
    return SplitList<bool>(text, [](std::string_view piece) { return piece != "False"; });
}

std::optional<std::vector<std::string>> ConstantID::StringToStringArray(std::string_view text) {
    // Unescaping happens after the split, so a "|" it brings back cannot divide an element.
    return SplitList<std::string>(text,
                                  [](std::string_view piece) { return SaveText::PrepareStringForLoading(piece); });
}

}  // namespace Kelv
