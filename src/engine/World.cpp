/*
 * Drives one simulation run: Step advances the clock and then calls component callbacks, hooks,
 * routines, delayed calls, destroys and scene requests in one fixed order. Changes to whether an
 * object is active pass through ReconcileComponent, which compares the wanted state with the
 * stored one and fires the callbacks for the difference. The phase lists, start queue and delayed
 * calls hold plain component pointers, so within a frame destruction only marks things dead.
 * SafePoint, at the end of Step, first drops those pointers and then frees the memory. Copying and
 * scene building suspend reconciling, so nothing wakes while it is half built.
 */
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {
CopiedComponentHook copiedComponentHook = nullptr;
}  // namespace

// There is a single slot, so a second call replaces the first hook and null switches it off.
// Instantiate calls the hook for each live copied component, right after that component's
// OnRemapReferences.
void SetCopiedComponentHook(CopiedComponentHook hook) { copiedComponentHook = hook; }

namespace {

World* gWorld = nullptr;

constexpr int kMaxFixedStepsPerFrame = 20;
constexpr int kMaxDestroyRounds = 16;

// A component with one of these callbacks goes through the start queue. One that has only Awake,
// OnEnable, OnDisable or OnDestroy never enters it or the phase lists.
constexpr std::uint32_t kPerFrameCallbacks = kStart | kFixedUpdate | kUpdate | kLateUpdate | kOnGUI;

// Sequence numbers come from one rising counter, so equal orders fall back to creation order and
// the unstable std::sort still gives a repeatable result.
bool EntryBefore(const PhaseEntry& a, const PhaseEntry& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
}

void CollectAll(GameObject& root, std::vector<GameObject*>& out) { detail::CollectDescendants(root, true, true, out); }

}  // namespace

void KernelWarning(std::string_view text, const Object* context) { Log::Warning(text, context); }
void KernelError(std::string_view text, const Object* context) { Log::Error(text, context); }

// ---- PhaseList ----

void PhaseList::Add(Component* c) {
    // The order is copied into the entry here, so changing the component's executionOrder later
    // does not move it. Sorting waits for the next Run, which makes adding many components cost
    // one sort.
    entries.push_back({c, c->executionOrder, c->creationSeq});
    unsorted = true;
}

void PhaseList::Run(void (Component::*callback)()) {
    if (unsorted) {
        std::sort(entries.begin(), entries.end(), EntryBefore);
        unsorted = false;
    }
    // Entries are only appended at the Start point and removed at the safe point, so the
    // list is stable while it runs; destroyed components read as not enabled.
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = entries[i].component;
        if (c->isActiveAndEnabled()) (c->*callback)();
    }
}

void PhaseList::Purge() {
    // Reads the components, so it must run before their memory is freed. Removal keeps the
    // relative order, so no new sort is needed.
    std::erase_if(entries, [](const PhaseEntry& e) { return !e.component->IsAlive(); });
}

// ---- World: construction ----

World::World() {
    // Worlds nest like a stack: the destructor puts the previous one back, so they must be
    // destroyed in the reverse order of their construction.
    previousWorld = gWorld;
    gWorld = this;
    persistentScene = NewScene("DontDestroyOnLoad", -1, Scene::Kind::Persistent);
    persistentScene->loaded = true;
    templateScene = NewScene("Templates", -1, Scene::Kind::Templates);
    // The world always has an active scene; the first real load replaces it.
    Scene* startup = NewScene("Untitled", -1, Scene::Kind::Normal);
    startup->loaded = true;
    loadedScenes.push_back(startup);
    activeScene = startup;
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
    pendingStart.reserve(256);
    startBatch.reserve(256);
    delayedCalls.reserve(64);
    pendingDestroys.reserve(64);
    destroyBatch.reserve(64);
}

World::~World() {
    // Runs while gWorld still points here, so that destroy callbacks calling World::Get reach this
    // world and not the previous one.
    Teardown();
    gWorld = previousWorld;
}

World* World::TryGet() { return gWorld; }

World& World::Get() {
    if (!gWorld) Engine::Current();  // aborts with a message
    return *gWorld;
}

void World::Teardown() {
    if (tearingDown) return;
    // Set before any callback runs: a nested Teardown returns at once and Instantiate gives null
    // from here on.
    tearingDown = true;
    routines.DestroyAll();
    // Every live object gets its disable and destroy callbacks, scene by scene.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        // The roots are copied because destroying edits the scene lists. Callbacks may create new
        // objects, which the next round picks up; after 16 rounds whatever still appears is
        // dropped below without callbacks.
        std::vector<GameObject*> roots;
        for (auto& s : scenes) {
            if (s->IsTemplateHolder()) continue;
            for (GameObject* r : s->roots) roots.push_back(r);
        }
        if (roots.empty()) break;
        DestroyObjectsNow(roots);
        routines.DestroyAll();
    }
    // These containers hold pointers or references to objects and components, so they are emptied
    // before the objects are freed.
    delayedCalls.clear();
    pendingDestroys.clear();
    pendingStart.clear();
    startBatch.clear();
    fixedList.entries.clear();
    updateList.entries.clear();
    lateList.entries.clear();
    guiList.entries.clear();
    // Templates never woke, so they go without callbacks.
    for (auto& o : objects) {
        if (!o->IsAlive()) continue;
        for (auto& c : o->components) c->Unregister();
        o->Unregister();
    }
    objects.clear();
    assets.clear();
    for (auto& s : scenes) s->roots.clear();
}

// ---- objects ----

Scene* World::ResolveScene(Scene* requested) {
    // A null scene, or one that is neither loaded, being built, persistent nor the template
    // holder, falls back to the active scene.
    if (requested &&
        (requested->loaded || requested->building || requested->IsTemplateHolder() || requested->IsPersistent())) {
        return requested;
    }
    return activeScene;
}

GameObject* World::CreateObject(std::string name, Scene* scene) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->creationSeq = nextSeq++;
    // The Transform shares the object's sequence number and counts as awoken from the start, so
    // reconciling never calls Awake on it.
    raw->transformComponent->creationSeq = raw->creationSeq;
    raw->transformComponent->awoken = true;
    Scene* s = ResolveScene(scene);
    raw->ownerScene = s;
    // A new object always begins as a scene root. Code that gives it a parent must take it out of
    // this list first, as CloneTree and Instantiate do.
    s->roots.push_back(raw);
    raw->activeInHierarchyFlag = raw->activeSelfFlag && !s->IsTemplateHolder();
    raw->transformComponent->enabledState = raw->activeInHierarchyFlag;
    objects.push_back(std::move(go));
    return raw;
}

Component* World::Attach(GameObject& go, std::unique_ptr<Component> component, const ComponentTraits& traits) {
    // On refusal the component is freed with the unique_ptr that was passed in, so the caller must
    // check for null and keep no pointer to it.
    if (!go.IsAlive() || go.destroying) return nullptr;
    Component* c = component.get();
    c->owner = &go;
    c->traits = &traits;
    c->creationSeq = nextSeq++;
    c->executionOrder = TypeRegistry::ExecutionOrderOf(std::type_index(typeid(*c)));
    // The object owns the component before Awake can run. Awake may add more components and make
    // this vector grow, but that moves only the unique_ptrs, so `c` stays valid.
    go.components.push_back(std::move(component));
    ReconcileComponent(*c);
    return c;
}

// Brings a component to the state that its object's activity and its own enabled flag call for.
// Awake needs only an active object, while OnEnable needs the flag as well: a component with
// enabledFlag false on an active object gets Awake now and OnEnable alone when it is switched on
// later. When the stored state already matches, no callback fires, so repeated calls do no harm.
void World::ReconcileComponent(Component& c) {
    if (!c.IsAlive() || !c.owner) return;
    GameObject& go = *c.owner;
    if (Suspended(go)) return;
    auto isActive = [&] { return go.activeInHierarchyFlag && !go.destroying && !c.destroying && c.IsAlive(); };
    bool active = isActive();
    if (!active && c.routineCount > 0 && !c.destroying) routines.StopAllOf(&c);
    if (active && !c.awoken) {
        // Marked before the call, so a reconcile triggered from inside Awake does not run Awake
        // again.
        c.awoken = true;
        if (c.traits->callbacks & kPerFrameCallbacks) {
            c.pendingStart = true;
            pendingStart.push_back(&c);
        }
        if (c.traits->callbacks & kAwake) c.Awake();
        // Awake may have deactivated the object or destroyed the component, so the earlier answer
        // is out of date.
        active = isActive();
    }
    const bool want = active && c.awoken && c.enabledFlag;
    if (want == c.enabledState) return;
    // Stored before the callback, so a nested reconcile started by OnEnable or OnDisable compares
    // against the new state and does not fire the same callback twice.
    c.enabledState = want;
    if (want) {
        if (c.traits->callbacks & kOnEnable) c.OnEnable();
    } else {
        if (c.traits->callbacks & kOnDisable) c.OnDisable();
        // Disabling only the component leaves its routines running; they stop when the object
        // itself is inactive. The second check catches routines started by OnDisable.
        if (!go.activeInHierarchyFlag && c.routineCount > 0) routines.StopAllOf(&c);
    }
}

void World::ReconcileObject(GameObject& go) {
    // By index: callbacks may add components.
    for (std::size_t i = 0; i < go.components.size(); ++i) {
        if (!go.IsAlive()) return;
        ReconcileComponent(*go.components[i]);
    }
}

// Only updates flags, with no callbacks, and writes a parent's flag before its children read it.
// Without `force` the walk stops where nothing changed: if a parent goes inactive and its child
// was already switched off itself, the child stays inactive and nothing below it needs a visit.
// `force` is for fresh copies, whose flags were set before they had their parent and active
// setting.
void World::RecomputeActivity(GameObject& go, std::vector<GameObject*>& changed, bool force) {
    const Transform* parent = go.transformComponent->parentTransform;
    const bool parentActive = parent ? parent->gameObject().activeInHierarchyFlag : true;
    const bool now = go.activeSelfFlag && parentActive && !(go.ownerScene && go.ownerScene->IsTemplateHolder());
    const bool differs = now != go.activeInHierarchyFlag;
    if (!differs && !force) return;
    go.activeInHierarchyFlag = now;
    if (differs) changed.push_back(&go);
    for (Transform* child : go.transformComponent->children) RecomputeActivity(child->gameObject(), changed, force);
}

void World::RefreshActivity(GameObject& go) {
    std::vector<GameObject*> changed;
    // All flags in the subtree settle before the first callback, so no callback sees a
    // half-updated tree. If a callback changes activity again, the later reconciles here read the
    // current flags.
    RecomputeActivity(go, changed, false);
    for (GameObject* g : changed) {
        if (g->IsAlive()) ReconcileObject(*g);
    }
}

void World::SetActive(GameObject& go, bool value) {
    if (go.activeSelfFlag == value) return;
    go.activeSelfFlag = value;
    if (!go.IsAlive()) return;
    RefreshActivity(go);
}

void World::DetachFromScene(GameObject& root) {
    if (!root.ownerScene) return;
    auto& roots = root.ownerScene->roots;
    // Edits only the roots list. The object's ownerScene stays as it was, so the caller must set
    // the new scene or parent.
    roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
}

void World::DetachAll(const std::vector<GameObject*>& tops) {
    // One pass over each touched roots or children list, however many objects leave it.
    std::unordered_set<const void*> leaving;
    std::vector<std::vector<GameObject*>*> sceneLists;
    std::vector<Transform*> parents;
    leaving.reserve(tops.size());
    for (GameObject* g : tops) {
        Transform& t = g->transform();
        // One set holds both addresses because scene lists store objects and children lists store
        // transforms.
        leaving.insert(&t);
        leaving.insert(g);
        if (t.parentTransform) {
            parents.push_back(t.parentTransform);
        } else if (g->ownerScene) {
            sceneLists.push_back(&g->ownerScene->roots);
        }
    }
    const auto unique = [](auto& list) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    };
    // Without this, a parent losing 50 children would have its list filtered 50 times.
    unique(sceneLists);
    unique(parents);
    for (std::vector<GameObject*>* list : sceneLists) {
        std::erase_if(*list, [&](const GameObject* g) { return leaving.contains(g); });
    }
    for (Transform* parent : parents) {
        std::erase_if(parent->children, [&](const Transform* t) { return leaving.contains(t); });
    }
    for (GameObject* g : tops) g->transform().parentTransform = nullptr;
}

void World::MoveToScene(GameObject& root, Scene& scene) {
    if (!root.transform().isRoot() || root.ownerScene == &scene) return;
    // Kept before the loop below overwrites ownerScene, since waking depends on whether the old
    // scene was being built.
    const Scene* from = root.ownerScene;
    DetachFromScene(root);
    scene.roots.push_back(&root);
    for (GameObject* g : root.GetDescendants(true, true)) g->ownerScene = &scene;
    WakeAfterLeavingBuild(root, from);
}

void World::WakeAfterLeavingBuild(GameObject& root, const Scene* from) {
    // Objects in a scene under construction are suspended and wait for it to finish, so one that
    // leaves has to be woken here. Suspended looks at the new scene: moving into another
    // unfinished scene, or in the middle of a copy, leaves it asleep.
    if (!from || !from->building || Suspended(root)) return;
    for (GameObject* g : root.GetDescendants(true, true)) {
        if (g->IsAlive()) ReconcileObject(*g);
    }
}

// Works in passes over the whole batch: mark, disable, call OnDestroy, detach, unregister.
// Callbacks can therefore still reach the other objects of the batch while they are alive and
// linked. The memory stays until the safe point or Teardown.
void World::DestroyObjectsNow(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> top;
    std::vector<GameObject*> all;
    const auto pending = [](const GameObject* g) { return g && g->IsAlive() && !g->destroying; };
    // A root inside another root's subtree is covered by that one. Looked up by walking each
    // object's parents against a set, so closing a scene of n roots costs O(n), not O(n^2).
    std::unordered_set<const Transform*> given;
    given.reserve(roots.size());
    for (GameObject* r : roots) {
        if (pending(r)) given.insert(&r->transform());
    }
    for (GameObject* r : roots) {
        if (!pending(r)) continue;
        bool covered = false;
        for (const Transform* t = r->transform().parentTransform; t && !covered; t = t->parentTransform) {
            covered = given.contains(t);
        }
        if (covered) continue;
        given.erase(&r->transform());  // the same object twice in `roots` is destroyed once
        top.push_back(r);
        CollectAll(*r, all);
    }
    // Objects already being destroyed (a nested destroy from a callback) are finished by their
    // own call.
    std::erase_if(all, [](GameObject* g) { return g->destroying; });
    if (all.empty()) return;
    for (GameObject* g : all) {
        // The whole batch is marked before any callback, so nested destroys of its members return
        // early and Attach refuses to add components to them.
        g->destroying = true;
        for (auto& c : g->components) c->destroying = true;
    }
    // Disable everything first, then destroy: components unregister and unsubscribe there.
    for (GameObject* g : all) {
        for (std::size_t i = 0; i < g->components.size(); ++i) {
            Component* c = g->components[i].get();
            if (!c->IsAlive()) continue;
            if (c->routineCount > 0) routines.StopAllOf(c);
            if (c->enabledState) {
                c->enabledState = false;
                if (c->traits->callbacks & kOnDisable) c->OnDisable();
            }
        }
    }
    for (GameObject* g : all) {
        for (std::size_t i = 0; i < g->components.size(); ++i) {
            Component* c = g->components[i].get();
            // A component that never woke, for instance because its object was inactive all its
            // life, gets no OnDestroy.
            if (c->IsAlive() && c->awoken && (c->traits->callbacks & kOnDestroy)) c->OnDestroy();
        }
    }
    // Comes after the callbacks so that they can still walk to parents and children. Only the tops
    // are unlinked; links inside each destroyed subtree remain.
    DetachAll(top);
    for (GameObject* g : all) {
        for (auto& c : g->components) {
            if (!c->IsAlive()) continue;
            // OnDisable and OnDestroy may have started routines or delayed calls after the first
            // stop. A delayed call keeps a plain pointer to its owner, so none may outlive the
            // component.
            if (c->routineCount > 0) routines.StopAllOf(c.get());
            if (c->invokeCount > 0) CancelInvoke(*c, {}, true);
            c->enabledState = false;
            c->Unregister();
        }
        g->activeInHierarchyFlag = false;
        g->Unregister();
    }
    anyDead = true;
}

void World::DestroyComponentNow(Component& c) {
    if (!c.IsAlive() || c.destroying || !c.owner) return;
    if (&c == c.owner->transformComponent) {
        KernelError("A Transform cannot be destroyed; destroy its GameObject instead", &c);
        return;
    }
    // Set before the callbacks, so a destroy of the same component from inside them returns at
    // once.
    c.destroying = true;
    if (c.routineCount > 0) routines.StopAllOf(&c);
    if (c.enabledState) {
        c.enabledState = false;
        if (c.traits->callbacks & kOnDisable) c.OnDisable();
    }
    if (c.awoken && (c.traits->callbacks & kOnDestroy)) c.OnDestroy();
    if (c.routineCount > 0) routines.StopAllOf(&c);
    if (c.invokeCount > 0) CancelInvoke(c, {}, true);
    c.enabledState = false;
    c.Unregister();
    // Lets SafePoint scan the component lists of only those live objects that lost one.
    c.owner->hasDeadComponents = true;
    anyDead = true;
}

void World::RequestDestroy(Object& object, float delay) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->IsTemplate()) {
            KernelError("Destroying a template's objects is not allowed", go);
            return;
        }
        if (go->destroying) return;
        // Written as a negation so that a NaN delay also counts as no delay.
        if (!(delay > 0)) go->pendingDestroy = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (c->owner && c == c->owner->transformComponent) {
            KernelError("A Transform cannot be destroyed; destroy its GameObject instead", c);
            return;
        }
        if (c->destroying) return;
        if (!(delay > 0)) c->pendingDestroy = true;
    } else {
        KernelError("Assets live for the whole run and cannot be destroyed", &object);
        return;
    }
    const bool delayed = delay > 0 && std::isfinite(delay);
    // Due times use game time: a delay of 2.5 s at time 10 is due at 12.5, and a time scale of 0
    // holds it back. The Ref lets the queue notice a target that died earlier.
    pendingDestroys.push_back({Ref<Object>(&object), delayed ? clock.time + delay : 0.0, delayed});
}

// Copies an object, its components and then its children, parents first, and records each original
// with its copy in the map. The caller must have suspended reconciling, or Attach would wake
// components before the tree is complete.
GameObject* World::CloneTree(const GameObject& source, GameObject* parentCopy, Scene* scene, CloneMap& map,
                             std::vector<GameObject*>& copies, std::vector<Component*>& copiedComponents) {
    GameObject* copy = CreateObject(source.GetName(), scene);
    copy->tagName = source.tagName;
    copy->layerIndex = source.layerIndex;
    copy->activeSelfFlag = source.activeSelfFlag;
    Transform& t = *copy->transformComponent;
    const Transform& st = *source.transformComponent;
    t.localPos = st.localPos;
    t.localRot = st.localRot;
    t.localScl = st.localScl;
    if (parentCopy) {
        DetachFromScene(*copy);
        t.parentTransform = parentCopy->transformComponent;
        parentCopy->transformComponent->children.push_back(&t);
    }
    map.Add(&source, copy);
    map.Add(&st, &t);
    copies.push_back(copy);
    // Starts at 1 because CreateObject already made the copy's Transform, whose values are copied
    // by hand above.
    for (std::size_t i = 1; i < source.components.size(); ++i) {
        const Component* c = source.components[i].get();
        if (!c->IsAlive()) continue;
        std::unique_ptr<Component> clone = c->traits->clone ? c->traits->clone(*c) : nullptr;
        if (!clone) {
            KernelError("A component of this type cannot be copied; the copy goes without it", c);
            continue;
        }
        Component* raw = Attach(*copy, std::move(clone), *c->traits);
        if (!raw) continue;
        map.Add(c, raw);
        copiedComponents.push_back(raw);
    }
    for (const Transform* child : st.children) {
        if (child->gameObject().IsAlive()) CloneTree(child->gameObject(), copy, scene, map, copies, copiedComponents);
    }
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, const InstantiateOptions& options) {
    if (!original.IsAlive() || tearingDown) return nullptr;
    Scene* scene = options.parent ? options.parent->gameObject().scene() : ResolveScene(options.scene);
    if (options.parent && (!options.parent->gameObject().IsAlive() || options.parent->gameObject().destroying)) {
        return nullptr;
    }
    CloneMap map;
    std::vector<GameObject*> copies;
    std::vector<Component*> copied;
    // While this count is above zero, ReconcileComponent returns early for every object, so
    // nothing wakes during the copy. It is a count so that suspensions can nest.
    ++suspendDepth;
    GameObject* root = CloneTree(original, nullptr, scene, map, copies, copied);
    map.Seal();
    // Waits for the whole tree, since a component near the top may refer to one further down whose
    // copy did not exist earlier.
    for (Component* c : copied) {
        if (!c->IsAlive()) continue;
        c->OnRemapReferences(map);
        if (copiedComponentHook) copiedComponentHook(*c, map);
    }
    switch (options.name.kind) {
        case NamePolicy::Kind::Clone: root->SetName(original.GetName() + "(Clone)"); break;
        case NamePolicy::Kind::TemplateName: break;
        case NamePolicy::Kind::Custom: root->SetName(options.name.custom); break;
    }
    Transform& t = *root->transformComponent;
    // The copy joins its parent only after the source tree has been walked. Placing a copy under
    // its own original therefore does not make the walk run into the copy.
    if (options.parent) {
        DetachFromScene(*root);
        t.parentTransform = options.parent;
        options.parent->children.push_back(&t);
    }
    if (options.position) t.SetPosition(*options.position);
    if (options.rotation) t.SetRotation(*options.rotation);
    std::vector<GameObject*> changed;
    RecomputeActivity(*root, changed, true);
    for (GameObject* g : copies) g->transformComponent->enabledState = g->activeInHierarchyFlag;
    --suspendDepth;
    // Awake and OnEnable of the whole copy, pre-order, before returning.
    for (GameObject* g : copies) {
        // An Awake earlier in the list may already have destroyed a later copy. If the target
        // scene is still being built, the reconcile does nothing and the copy wakes with that
        // scene.
        if (g->IsAlive()) ReconcileObject(*g);
    }
    return root;
}

// ---- delayed calls ----

void World::Invoke(Component& owner, std::string key, float seconds, std::function<void()> fn) {
    // An owner has at most one live call per key, so scheduling the same key again replaces the
    // earlier call and its due time.
    CancelInvoke(owner, key, false);
    const double delay = seconds > 0 && std::isfinite(seconds) ? seconds : 0.0;
    // The frame number is stored because a call must wait for a later frame: with zero delay in
    // frame 7 it runs in frame 8 at the earliest.
    delayedCalls.push_back({&owner, std::move(key), clock.time + delay, clock.frame, std::move(fn), true});
    owner.invokeCount++;
}

void World::CancelInvoke(const Component& owner, std::string_view key, bool all) {
    if (owner.invokeCount == 0) return;
    for (DelayedCall& d : delayedCalls) {
        if (d.live && d.owner == &owner && (all || d.key == key)) {
            // Only marked, not erased, because a running delayed call may cancel others and
            // RunDelayedCalls is then walking this vector by index. With `all` set the key is
            // ignored.
            d.live = false;
            d.fn = nullptr;
            ++delayedHoles;
            d.owner->invokeCount--;
        }
    }
}

bool World::IsInvoking(const Component& owner, std::string_view key, bool any) const {
    for (const DelayedCall& d : delayedCalls) {
        if (d.live && d.owner == &owner && (any || d.key == key)) return true;
    }
    return false;
}

void World::RunDelayedCalls() {
    // Calls added during the pass lie beyond `n` and wait. Those due in the same frame run in the
    // order they were scheduled, not by due time.
    const std::size_t n = delayedCalls.size();
    for (std::size_t i = 0; i < n; ++i) {
        DelayedCall& d = delayedCalls[i];
        if (!d.live || clock.frame <= d.frame || clock.time + kTimeTolerance < d.due) continue;
        // Moved out and marked dead before it runs, so a call that cancels or reschedules its own
        // key does not destroy the function being executed.
        std::function<void()> fn = std::move(d.fn);
        d.live = false;
        ++delayedHoles;
        d.owner->invokeCount--;
        fn();  // may schedule more: the vector may grow, so `d` is not used past this point
    }
    if (delayedHoles > 0) {
        std::erase_if(delayedCalls, [](const DelayedCall& d) { return !d.live; });
        delayedHoles = 0;
    }
}

// ---- the frame ----

Engine::HookId World::AddHook(FramePhase phase, std::function<void()> fn, FrameSystem* system) {
    // Ids start at 1, so 0 tells the caller that nothing was added.
    if (phase >= FramePhase::Count || (!fn && !system)) return 0;
    const Engine::HookId id = nextHookId++;
    hooks[static_cast<std::size_t>(phase)].push_back({id, std::move(fn), system});
    return id;
}

void World::RemoveHook(Engine::HookId id) {
    for (auto& list : hooks) {
        for (Hook& h : list) {
            if (h.id == id) {
                // The entry is emptied in place so that positions in the list hold during a pass.
                // RunHooks removes it after a pass that comes across it.
                h.fn = nullptr;
                h.system = nullptr;
            }
        }
    }
}

void World::RemoveSystem(FrameSystem* system) {
    if (!system) return;
    for (auto& list : hooks) {
        for (Hook& h : list) {
            if (h.system == system) h.system = nullptr;
        }
    }
}

void World::RunHooks(FramePhase phase) {
    currentPhase = phase;
    auto& list = hooks[static_cast<std::size_t>(phase)];
    const std::size_t n = list.size();
    bool holes = false;
    for (std::size_t i = 0; i < n; ++i) {
        Hook& h = list[i];
        if (h.system) {
            h.system->RunPhase(phase);
        } else if (h.fn) {
            h.fn();
        } else {
            holes = true;
        }
    }
    if (holes) std::erase_if(list, [](const Hook& h) { return !h.fn && !h.system; });
}

void World::BeginFrame(float dt) {
    // The negated test also turns NaN into 0.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    clock.frame++;
    if (clock.frame == 1) {
        clock.deltaTime = clock.unscaledDeltaTime = 0;
        return;
    }
    clock.unscaledDeltaTime = dt;
    clock.unscaledTime += dt;
    clock.realtime += dt;
    // Only game time is capped and scaled: a dt of 0.5 with a cap of 1/3 and a time scale of 2
    // adds 0.5 to the unscaled clocks and about 0.667 to game time.
    const float gameDt = std::min(dt, clock.maximumDeltaTime) * clock.timeScale;
    clock.deltaTime = gameDt;
    clock.time += gameDt;
}

void World::RunFixedSteps() {
    currentPhase = FramePhase::FixedStep;
    const double step = clock.fixedDeltaTime;
    int steps = 0;
    // With game time 0.05 and a step of 0.02, steps run at 0.02 and 0.04, and the remaining 0.01
    // carries over to the next frame. The tolerance keeps rounding from delaying a step that falls
    // exactly on the target.
    while (clock.fixedTime + step <= clock.time + kTimeTolerance) {
        if (steps == kMaxFixedStepsPerFrame) {
            // Too far behind: drop the backlog instead of spiralling.
            clock.fixedTime = clock.time;
            break;
        }
        clock.fixedTime += step;
        clock.inFixedStep = true;
        fixedList.Run(&Component::FixedUpdate);
        RunHooks(FramePhase::FixedStep);
        routines.RunFixedStep();
        clock.inFixedStep = false;
        ++steps;
    }
}

void World::RunStartPhase() {
    currentPhase = FramePhase::Start;
    // Components that wake during a Start call go into the emptied pendingStart and get their own
    // Start next frame, while this batch stays stable.
    startBatch.swap(pendingStart);
    std::sort(startBatch.begin(), startBatch.end(), [](const Component* a, const Component* b) {
        return a->executionOrder != b->executionOrder ? a->executionOrder < b->executionOrder
                                                      : a->creationSeq < b->creationSeq;
    });
    for (Component* c : startBatch) {
        if (!c->IsAlive()) continue;
        if (!c->enabledState) {
            // Inactive or disabled on its first frame: Start waits for activation.
            pendingStart.push_back(c);
            continue;
        }
        c->pendingStart = false;
        c->started = true;
        if (c->traits->callbacks & kStart) c->Start();
        if (!c->IsAlive()) continue;
        const std::uint32_t cb = c->traits->callbacks;
        // Joining the lists only after Start means no per-frame callback comes before it. Update
        // can follow in the same frame, but fixed steps have already run, so the first FixedUpdate
        // is in a later frame.
        if (cb & kFixedUpdate) fixedList.Add(c);
        if (cb & kUpdate) updateList.Add(c);
        if (cb & kLateUpdate) lateList.Add(c);
        if (cb & kOnGUI) guiList.Add(c);
    }
    startBatch.clear();
}

void World::RunPendingDestroys() {
    currentPhase = FramePhase::Destroy;
    // Destroy callbacks may request more destroys: those due run in further rounds.
    for (int round = 0; round < kMaxDestroyRounds && !pendingDestroys.empty(); ++round) {
        destroyBatch.clear();
        // Due targets move to a separate batch first, because destroy callbacks may add to
        // pendingDestroys. Delayed ones that are not yet due stay queued.
        std::erase_if(pendingDestroys, [&](PendingDestroy& p) {
            Object* o = p.target.Get();
            if (!o) return true;
            if (p.delayed && clock.time + kTimeTolerance < p.due) return false;
            destroyBatch.push_back(o);
            return true;
        });
        if (destroyBatch.empty()) break;
        for (Object* o : destroyBatch) {
            // Destroying an earlier entry may have taken this one along, as when a parent and its
            // child were both requested.
            if (o->IsAlive()) Object::DestroyImmediate(o);
        }
    }
    destroyBatch.clear();
}

void World::SafePoint() {
    routines.Compact();
    if (!anyDead) return;
    anyDead = false;
    // Every list that points at components is purged before the components are freed below; the
    // other order would leave the purges reading freed memory. Dead objects take their components
    // with them.
    std::erase_if(pendingStart, [](const Component* c) { return !c->IsAlive(); });
    fixedList.Purge();
    updateList.Purge();
    lateList.Purge();
    guiList.Purge();
    for (auto& o : objects) {
        if (o->IsAlive() && o->hasDeadComponents) {
            std::erase_if(o->components, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
            o->hasDeadComponents = false;
        }
    }
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

void World::Step(float dt) {
    if (stepping) {
        KernelError("Engine::Step was called from inside a frame; ignored");
        return;
    }
    stepping = true;
    BeginFrame(dt);
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::UIEvents);
    RunFixedSteps();
    RunStartPhase();
    RunHooks(FramePhase::Start);
    // Set by hand because the component pass comes before RunHooks, which would otherwise be the
    // first to set it.
    currentPhase = FramePhase::Update;
    updateList.Run(&Component::Update);
    RunHooks(FramePhase::Update);
    currentPhase = FramePhase::Routines;
    routines.RunFrameWaits(clock.frame, clock.time, clock.realtime);
    RunHooks(FramePhase::Routines);
    currentPhase = FramePhase::DelayedCalls;
    RunDelayedCalls();
    RunHooks(FramePhase::DelayedCalls);
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Media);
    currentPhase = FramePhase::LateUpdate;
    lateList.Run(&Component::LateUpdate);
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    // Runs while currentPhase is still Render, as set by the hooks just before.
    guiList.Run(&Component::OnGUI);
    currentPhase = FramePhase::EndOfFrame;
    routines.RunEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    // Comes after rendering, so an object destroyed without delay during the frame still finishes
    // that frame. Scene requests follow, once those objects are gone.
    RunPendingDestroys();
    RunHooks(FramePhase::Destroy);
    currentPhase = FramePhase::SceneLoading;
    ProcessSceneRequests();
    RunHooks(FramePhase::SceneLoading);
    currentPhase = FramePhase::Count;
    // Must come last among the steps that touch objects, because pointers to dead ones are valid
    // only up to here.
    SafePoint();
    SettingsStore::FlushGameIfDue(clock.realtime);
    stepping = false;
}

}  // namespace engine
