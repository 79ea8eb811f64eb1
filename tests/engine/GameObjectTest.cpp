// Objects, components, handles and searches.

#include <string>
#include <vector>

#include "Kernel_TestSupport.h"
#include "engine/Layers.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace kernel_test {
namespace {

using engine::Component;
using engine::GameObject;
using engine::Object;
using engine::Ref;

// Not a Component itself: lookups by this type have to find it through the dynamic type of the
// object that implements it.
struct Saveable {
    virtual ~Saveable() = default;
};
// Two separate bases, so the Saveable part of a Door can sit at another address than its Component
// part. That is why later comparisons go through static_cast.
struct Door : Component, Saveable {};
struct SlidingDoor : Door {};
struct Window : Component {};

TEST_F(KernelTest, HandlesReadEmptyOnceTheTargetIsDestroyed) {
    GameObject* deferred = Make("Deferred");
    GameObject* immediate = Make("Immediate");
    Ref<GameObject> d = deferred;
    Ref<Door> dc = deferred->AddComponent<Door>();
    Ref<GameObject> i = immediate;
    Ref<Component> ic = immediate->AddComponent<Door>();
    Ref<Saveable> asInterface = immediate->GetComponent<Saveable>();

    // Destroy only marks the object and its components. They stay readable through their handles
    // until Step reaches the destroy point, whereas DestroyImmediate empties the handles at once,
    // whatever type they are declared with.
    Object::Destroy(deferred);
    EXPECT_TRUE(d) << "live until the frame's destroy point";
    EXPECT_TRUE(d->IsBeingDestroyed());
    EXPECT_TRUE(dc->IsBeingDestroyed());
    Object::DestroyImmediate(immediate);
    EXPECT_FALSE(i);
    EXPECT_FALSE(ic);
    EXPECT_FALSE(asInterface);
    EXPECT_TRUE(i == nullptr);

    Step();
    EXPECT_FALSE(d);
    EXPECT_FALSE(dc);
    // A slot reused by a new object never revives an old handle.
    for (int n = 0; n < 4; ++n) Make("New");
    EXPECT_FALSE(d);
    EXPECT_FALSE(i);
    Step();
    EXPECT_FALSE(d);
}

// `->` on an empty handle gives null; `*` stops with a message instead of reading through null.
TEST_F(KernelTest, DereferencingAnEmptyHandleFailsWithAClearMessage) {
    GameObject* go = Make("Gone");
    Ref<Door> door = go->AddComponent<Door>();
    // On a live handle the star yields the very object that Get points to.
    EXPECT_EQ(&*door, door.Get());
    Object::DestroyImmediate(go);
    EXPECT_EQ(door.operator->(), nullptr);
    // The message is matched as a regular expression: the star is escaped, and the wildcards
    // around Door leave room for how the type's name is printed. The death happens in a child
    // process, so the test itself carries on.
    EXPECT_DEATH((void)*door, "Ref<.*Door.*> was dereferenced with \\* while empty");
    // A handle that was never assigned must stop in the same way as one whose target has died.
    Ref<Window> never;
    EXPECT_DEATH((void)*never, "while empty");
}

TEST_F(KernelTest, HandlesCompareByTargetAndConvertAlongTheHierarchy) {
    GameObject* go = Make("Go");
    SlidingDoor* sd = go->AddComponent<SlidingDoor>();
    Ref<SlidingDoor> a = sd;
    Ref<Component> b = a;  // derived to base
    Ref<Door> c = *sd;
    // The handles have different static types, but equality asks only whether they lead to the
    // same object.
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(b == c);
    EXPECT_TRUE(a == sd);
    // As looks at the dynamic type: the target is a SlidingDoor, so asking for a Window gives an
    // empty handle and asking for a Door succeeds.
    EXPECT_EQ(b.As<Window>().Get(), nullptr);
    EXPECT_EQ(b.As<Door>().Get(), sd);
    EXPECT_FALSE(Ref<Door>() != nullptr);
}

TEST_F(KernelTest, DestroyWhileTheEngineWalksItsListsIsSafe) {
    // Each Update destroys the next one at once: it must be skipped, not called after death.
    struct Killer : Component {
        // A handle and not a raw pointer: by the second frame k3's victim is long gone, and only
        // an empty handle keeps it from being destroyed again.
        Ref<GameObject> victim;
        void Update() override {
            // Recorded before the kill, because k2 destroys its own object in the next step.
            Trace().push_back(gameObject().GetName());
            if (victim) Object::DestroyImmediate(victim.Get());
        }
    };
    std::vector<Killer*> all;
    for (int n = 0; n < 4; ++n) all.push_back(Make("k" + std::to_string(n))->AddComponent<Killer>());
    all[0]->victim = &all[1]->gameObject();
    all[2]->victim = &all[2]->gameObject();  // itself
    all[3]->victim = &all[0]->gameObject();
    Step(2);
    // In the first frame k0 removes k1 before its turn, k2 removes itself, and k3 removes k0,
    // which has already run. That leaves k3 alone for the second frame.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"k0", "k2", "k3", "k3"}));
}

TEST_F(KernelTest, ComponentQueriesMatchTheDynamicTypeIncludingBasesAndInterfaces) {
    GameObject* root = Make("Root");
    GameObject* hidden = Make("Hidden", false);
    GameObject* leaf = Make("Leaf");
    hidden->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&root->transform());
    Window* w = root->AddComponent<Window>();
    SlidingDoor* rootDoor = root->AddComponent<SlidingDoor>();
    Door* hiddenDoor = hidden->AddComponent<Door>();
    Door* leafDoor = leaf->AddComponent<Door>();

    EXPECT_EQ(root->GetComponent<Door>(), rootDoor);
    EXPECT_EQ(root->GetComponent<Saveable>(), static_cast<Saveable*>(rootDoor));
    // The Transform comes with the object and holds the first place, so a query for the common
    // base returns it. It is also the third match in the count below, beside the window and the
    // door.
    EXPECT_EQ(root->GetComponent<Component>(), &root->transform());
    EXPECT_EQ(root->GetComponents<Component>().size(), 3u);
    // A component passes the query on to its object and so finds its siblings there.
    EXPECT_EQ(w->GetComponent<SlidingDoor>(), rootDoor);
    EXPECT_EQ(leaf->GetComponentInParent<Window>(), w);
    // Being inactive removes an object from the search but doesn't end the walk, which goes on to
    // the parent.
    EXPECT_EQ(hidden->GetComponentInParent<Door>(), rootDoor);  // hidden itself is skipped
    EXPECT_EQ(hidden->GetComponentInParent<Door>(true), hiddenDoor);
    // The search starts with the object itself and then takes the children in the order they were
    // attached.
    EXPECT_EQ(root->GetComponentsInChildren<Door>(), (std::vector<Door*>{rootDoor, leafDoor}));
    EXPECT_EQ(root->GetComponentsInChildren<Door>(true), (std::vector<Door*>{rootDoor, hiddenDoor, leafDoor}));
    EXPECT_EQ(leaf->GetComponentInChildren<Window>(), nullptr);

    Object::DestroyImmediate(rootDoor);
    EXPECT_EQ(root->GetComponent<Door>(), nullptr);
    EXPECT_EQ(root->ComponentCount(), 2u);
    Object::DestroyImmediate(&root->transform());  // refused
    EXPECT_TRUE(root->transform().IsAlive());
}

// Lookups remember, per dynamic type, where a looked-up type sits in it: every instance, every
// type and every repeat must still give what dynamic_cast gives.
TEST_F(KernelTest, RepeatedLookupsAgreeWithDynamicCastForEveryDynamicType) {
    std::vector<Component*> all;
    // Several instances of the same types: the first lookup on a type can fill the memory, and the
    // later ones have to get correct answers from it.
    for (int i = 0; i < 3; ++i) {
        GameObject* go = Make("Object" + std::to_string(i));
        all.push_back(go->AddComponent<Window>());
        all.push_back(go->AddComponent<SlidingDoor>());
        all.push_back(go->AddComponent<Door>());
        all.push_back(&go->transform());
    }
    for (int round = 0; round < 2; ++round) {
        for (Component* c : all) {
            // Doors contain a Saveable, windows and transforms don't, so both remembered hits and
            // remembered misses are compared.
            EXPECT_EQ(engine::ComponentAs<Saveable>(c), dynamic_cast<Saveable*>(c));
            EXPECT_EQ(engine::ComponentAs<Door>(c), dynamic_cast<Door*>(c));
            EXPECT_EQ(engine::ComponentAs<SlidingDoor>(c), dynamic_cast<SlidingDoor*>(c));
            EXPECT_EQ(engine::ComponentAs<engine::Transform>(c), dynamic_cast<engine::Transform*>(c));
        }
    }
}

// Indexing skips a component that awaits removal, before and after the end of the frame.
TEST_F(KernelTest, ComponentIndexesSkipDestroyedComponents) {
    GameObject* go = Make("Go");
    Window* first = go->AddComponent<Window>();
    Door* middle = go->AddComponent<Door>();
    Window* last = go->AddComponent<Window>();
    // The Transform counts as well and has index 0, which puts the middle component at 2.
    EXPECT_EQ(go->ComponentCount(), 4u);
    EXPECT_EQ(go->GetComponentAt(2), middle);
    Object::DestroyImmediate(middle);
    // The first pass runs before the frame ends and the second after a Step, so indexes may not
    // shift when the dead component is finally dropped.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(go->ComponentCount(), 3u);
        EXPECT_EQ(go->GetComponentAt(1), first);
        EXPECT_EQ(go->GetComponentAt(2), last);
        EXPECT_EQ(go->GetComponentAt(3), nullptr);
        Step();
    }
    Object::DestroyImmediate(go);
    // A destroyed object still answers here, as one without components.
    EXPECT_EQ(go->ComponentCount(), 0u);
    EXPECT_EQ(go->GetComponentAt(0), nullptr);
}

TEST_F(KernelTest, DescendantsArePreOrderWithAnExplicitInactiveFlag) {
    //  A ─ B ─ C
    //  │   └ D (inactive) ─ E
    //  └ F
    GameObject* a = Make("A");
    // Children are attached in the order of these calls, and that order decides the expected
    // strings below.
    auto child = [&](const char* name, GameObject* parent, bool active = true) {
        GameObject* g = Make(name, active);
        g->transform().SetParent(&parent->transform());
        return g;
    };
    GameObject* b = child("B", a);
    child("C", b);
    GameObject* d = child("D", b, false);
    child("E", d);
    child("F", a);
    auto names = [](const std::vector<GameObject*>& list) {
        std::string s;
        for (GameObject* g : list) s += g->GetName();
        return s;
    };
    // The first argument includes inactive objects, the second the starting object itself.
    EXPECT_EQ(names(a->GetDescendants(true, true)), "ABCDEF");
    // E is active in its own right but hangs below the inactive D, so the whole branch is left
    // out.
    EXPECT_EQ(names(a->GetDescendants(false, true)), "ABCF");
    EXPECT_EQ(names(a->GetDescendants(true)), "BCDEF");
    EXPECT_EQ(names(a->GetDescendants(true)), names(a->GetDescendants(true)));
}

TEST_F(KernelTest, TagsLayersAndFinding) {
    GameObject* p1 = Make("Player");
    GameObject* cam = Make("Camera");
    GameObject* p2 = Make("Player2");
    GameObject* off = Make("Off", false);
    EXPECT_EQ(p1->tag(), "Untagged");
    p1->SetTag("Player");
    p2->SetTag("Player");
    off->SetTag("Player");
    cam->SetTag("MainCamera");
    cam->SetTag("");
    EXPECT_EQ(cam->tag(), "Untagged") << "an empty tag would match ';;' in tag lists";

    EXPECT_EQ(GameObject::FindWithTag("Player"), p1);
    // The inactive object carries the tag too, yet tag searches pass over it, as Find does by
    // name.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{p1, p2}));
    EXPECT_EQ(GameObject::Find("Off"), nullptr);

    GameObject* child = Make("Hand");
    child->transform().SetParent(&p1->transform());
    EXPECT_EQ(GameObject::Find("Player/Hand"), child);
    // A leading slash restricts the first name to root objects, and Hand has a parent. Without the
    // slash a name is found at any depth.
    EXPECT_EQ(GameObject::Find("/Hand"), nullptr);
    EXPECT_EQ(GameObject::Find("Hand"), child);

    EXPECT_EQ(engine::Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(engine::Layers::NameToLayer("Nope"), -1);
    EXPECT_TRUE(engine::Layers::SetName(8, "Hotspot"));
    EXPECT_FALSE(engine::Layers::SetName(32, "Out"));
    // An unknown name adds no bit: layers 0 and 8 give 1 + 256 = 257.
    EXPECT_EQ(engine::Layers::GetMask({"Default", "Hotspot", "Nope"}), (1u << 0) | (1u << 8));
    p1->SetLayer(8);
    // An invalid layer is ignored and the object keeps the previous one, 8.
    p1->SetLayer(40);
    EXPECT_EQ(p1->layer(), 8);
    EXPECT_EQ(child->layer(), 0);  // an object's own layer only

    // Both ends of the layer range: 0 and 31 are layers, -1 and 32 are not.
    struct LayerCase {
        int layer;
        bool valid;
    };
    for (const LayerCase c : {LayerCase{0, true}, {31, true}, {-1, false}, {32, false}}) {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(engine::Layers::SetName(c.layer, "Edge" + std::to_string(c.layer)), c.valid);
        EXPECT_EQ(engine::Layers::LayerToName(c.layer), c.valid ? "Edge" + std::to_string(c.layer) : "");
        // The conditional also keeps the shift itself in range, since shifting by -1 or 32 is
        // undefined. The unsigned 1 is needed for bit 31.
        EXPECT_EQ(engine::Layers::Bit(c.layer), c.valid ? 1u << c.layer : 0u);
        child->SetLayer(c.layer);
        EXPECT_EQ(child->layer(), c.valid ? c.layer : 0);
        // Back to 0, so that an ignored layer in the next case shows up as 0 and not as the last
        // valid value.
        child->SetLayer(0);
    }
}

TEST_F(KernelTest, FindObjectsOfTypeSearchesActiveObjectsInCreationOrderAcrossScenes) {
    Door* first = Make("first")->AddComponent<Door>();
    Door* off = Make("off", false)->AddComponent<Door>();
    GameObject* keeper = Make("keeper");
    Door* kept = keeper->AddComponent<Door>();
    // Moves the object into the persistent scene, but its place in the results below still follows
    // its creation.
    engine::DontDestroyOnLoad(*keeper);
    Door* disabled = Make("disabled")->AddComponent<Door>();
    // Only the object's active state matters to the search; a disabled component on an active
    // object is found.
    disabled->SetEnabled(false);

    EXPECT_EQ(engine::FindObjectOfType<Door>(), first);
    EXPECT_EQ(engine::FindObjectsOfType<Door>(), (std::vector<Door*>{first, kept, disabled}));
    EXPECT_EQ(engine::FindObjectsOfType<Door>(&engine::SceneManager::PersistentScene()), (std::vector<Door*>{kept}));
    EXPECT_EQ(engine::FindObjectsOfTypeAll<Door>(), (std::vector<Door*>{first, off, kept, disabled}));
    Object::DestroyImmediate(&first->gameObject());
    // With the first door dead and the second on an inactive object, the kept one is the first
    // match left, also when asked for by interface.
    EXPECT_EQ(engine::FindObjectOfType<Saveable>(), static_cast<Saveable*>(kept));
}

TEST_F(KernelTest, TheEngineEndsWithDisableAndDestroyCallbacks) {
    // The new engine becomes the current one, so the object created next belongs to it and not to
    // the fixture's engine.
    auto other = std::make_unique<engine::Engine>();
    Ref<GameObject> survivor = engine::GameObject::Create("Short-lived");
    survivor->AddComponent<Recorder>();
    engine::DontDestroyOnLoad(*survivor);
    // Drops what was recorded during creation, leaving only the shutdown callbacks to compare.
    TakeTrace();
    // Ending the engine also ends objects in the persistent scene: they are disabled first, then
    // destroyed, and handles to them read empty.
    other.reset();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Short-lived.OnDisable", "Short-lived.OnDestroy"}));
    EXPECT_FALSE(survivor);
    EXPECT_EQ(&engine::Engine::Current(), &eng);  // the outer engine is current again
}

}  // namespace
}  // namespace kernel_test
