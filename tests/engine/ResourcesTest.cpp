// Assets by name and kind, templates and Instantiate.

#include <string>
#include <vector>

#include "Kernel_TestSupport.h"
#include "engine/CallbackList.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace kernel_test {
namespace {

using engine::GameObject;
using engine::InstantiateOptions;
using engine::NamePolicy;
using engine::Object;
using engine::Ref;
using engine::Resources;

struct Manager : engine::Asset {
    using Asset::Asset;
    int items = 0;
    std::string_view KindName() const override { return "Manager"; }
};
// A second kind, so that one name can be held by two assets that differ only in kind.
struct Clip : engine::Asset {
    using Asset::Asset;
    std::string_view KindName() const override { return "Clip"; }
};

// Copies its settings; references into the copied tree follow the copy.
struct Linked : engine::Component {
    int value = 0;
    Ref<GameObject> target;
    Ref<Linked> peer;
    engine::CallbackList onClick;
    bool sawPeerInAwake = false;

    // Records whether peer already resolves when Awake runs, which shows if remapping came first.
    void Awake() override { sawPeerInAwake = static_cast<bool>(peer); }
    // Every reference a component holds has to be passed to the map here. One left out would keep
    // pointing into the original tree after a copy.
    void OnRemapReferences(const engine::CloneMap& map) override {
        map.Remap(target);
        map.Remap(peer);
        onClick.Remap(map);
    }
};

TEST_F(KernelTest, AssetsLoadByExactNameAndKind) {
    Manager* settings = Resources::Emplace<Manager>("Settings");
    Resources::Emplace<Clip>("Theme");
    Resources::Emplace<Manager>("Theme");
    EXPECT_EQ(Resources::Load<Manager>("Settings"), settings);
    // Name and kind must both match, and the name is case-sensitive: "Settings" is no Clip, and
    // "settings" finds nothing.
    EXPECT_EQ(Resources::Load<Clip>("Settings"), nullptr);
    EXPECT_EQ(Resources::Load<Manager>("settings"), nullptr);
    EXPECT_EQ(Resources::Load("Theme", "Manager")->KindName(), "Manager");
    // Without a kind, the lookup returns the Clip, which was added under this name before the
    // Manager.
    EXPECT_EQ(Resources::FindAny("Theme")->KindName(), "Clip");
    // The two are "Settings" and the Manager called "Theme"; the Clip of that name is not counted.
    EXPECT_EQ(Resources::LoadAll<Manager>().size(), 2u);
    // Assets are mutable and live for the run, across scene changes.
    settings->items = 3;
    engine::SceneManager::SetBuildList({"Next"});
    engine::SceneManager::LoadScene("Next");
    // The scene change is carried out in the frame, not inside LoadScene.
    Step();
    EXPECT_EQ(Resources::Load<Manager>("Settings")->items, 3);
    Object::DestroyImmediate(settings);  // refused
    EXPECT_TRUE(settings->IsAlive());
}

TEST_F(KernelTest, InstantiateNamesTheCopyByPolicy) {
    engine::Template* tpl = Resources::CreateTemplate("Player");
    ASSERT_NE(tpl, nullptr);
    EXPECT_TRUE(tpl->root()->IsTemplate());
    // The root is inactive in the hierarchy, so a template takes no part in play as an ordinary
    // object would.
    EXPECT_FALSE(tpl->root()->activeInHierarchy());
    struct Case {
        NamePolicy policy;
        const char* name;
    };
    const std::vector<Case> cases = {
        {NamePolicy::Clone(), "Player(Clone)"},
        {NamePolicy::TemplateName(), "Player"},
        {NamePolicy::Custom("Player 2"), "Player 2"},
    };
    for (const Case& c : cases) {
        InstantiateOptions options;
        options.name = c.policy;
        GameObject* copy = Object::Instantiate(*tpl, options);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetName(), c.name);
        EXPECT_FALSE(copy->IsTemplate());
        // With neither scene nor parent in the options, the copy lands in the active scene.
        EXPECT_EQ(copy->scene(), &engine::SceneManager::GetActiveScene());
    }
    std::string error;
    // No template has this name, so the result is null and the error text quotes the name asked
    // for.
    EXPECT_EQ(Resources::Instantiate("PersistentEngine", {}, &error), nullptr);
    EXPECT_NE(error.find("'PersistentEngine'"), std::string::npos);
    // A name already taken is refused, and the first template stays usable, as the next line
    // shows.
    EXPECT_EQ(Resources::CreateTemplate("Player", &error), nullptr);
    EXPECT_NE(Resources::Instantiate("Player"), nullptr);
}

TEST_F(KernelTest, InstantiateDeepCopiesAndRemapsReferencesIntoTheCopy) {
    engine::Template* tpl = Resources::CreateTemplate("Keypad");
    GameObject* root = tpl->root();
    // The child is created in the root's own scene and then parented, so that it becomes part of
    // the tree that is copied.
    GameObject* display = GameObject::Create("Display", root->scene());
    display->transform().SetParent(&root->transform());
    display->SetTag("Screen");
    display->SetLayer(5);
    display->transform().SetLocalPosition({0, 1, 0});
    GameObject* outside = Make("Outside");

    Linked* a = root->AddComponent<Linked>();
    Linked* b = display->AddComponent<Linked>();
    // Disabled on purpose, to show that the enabled state is copied as well.
    b->SetEnabled(false);
    a->value = 7;
    a->target = display;
    a->peer = b;
    // The one reference that leaves the tree; the copy must keep it as it is.
    b->target = outside;
    a->onClick.Add({display, "", "Press", 4});

    GameObject* parent = Make("Parent");
    InstantiateOptions options;
    options.parent = &parent->transform();
    options.position = engine::Vector3(10, 0, 0);
    GameObject* copy = Object::Instantiate(*tpl, options);
    ASSERT_NE(copy, nullptr);
    // Found through the copy's own transform, so this is the copied child and not the template's
    // display.
    GameObject* copyDisplay = &copy->transform().Find("Display")->gameObject();
    Linked* ca = copy->GetComponent<Linked>();
    Linked* cb = copyDisplay->GetComponent<Linked>();
    ASSERT_TRUE(ca && cb);
    EXPECT_NE(ca, a);
    EXPECT_EQ(ca->value, 7);
    EXPECT_EQ(ca->target.Get(), copyDisplay);
    EXPECT_EQ(ca->peer.Get(), cb);
    EXPECT_TRUE(ca->sawPeerInAwake) << "references are remapped before Awake";
    EXPECT_EQ(cb->target.Get(), outside) << "references outside the tree stay";
    EXPECT_EQ(ca->onClick.Entries()[0].target.Get(), copyDisplay);
    EXPECT_FALSE(cb->enabled());
    EXPECT_EQ(copyDisplay->tag(), "Screen");
    EXPECT_EQ(copyDisplay->layer(), 5);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->transform().position(), engine::Vector3(10, 0, 0));
    // The child's local offset (0, 1, 0) is added to the copy's position (10, 0, 0).
    EXPECT_EQ(copyDisplay->transform().position(), engine::Vector3(10, 1, 0));
    EXPECT_NE(copy->GetInstanceID(), root->GetInstanceID());
    // The template is untouched.
    EXPECT_EQ(a->target.Get(), display);
    // Still false although a has had its peer since the set-up, so no Awake ran on the template
    // after that.
    EXPECT_FALSE(a->sawPeerInAwake);

    // A scene object can be the original, too.
    GameObject* again = Object::Instantiate(*copy);
    // The suffix is added to the name of the original, which here already ends in "(Clone)".
    EXPECT_EQ(again->GetName(), "Keypad(Clone)(Clone)");
    // The peer must be the new copy's own child, not the child of the copy it was made from.
    EXPECT_EQ(again->GetComponent<Linked>()->peer.Get(),
              again->transform().GetChild(0)->gameObject().GetComponent<Linked>());
}

TEST_F(KernelTest, InstantiateIntoASceneBeingBuiltWaitsForTheWholeScene) {
    engine::Template* tpl = Resources::CreateTemplate("Lamp");
    tpl->root()->AddComponent<Recorder>();
    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([tpl](engine::Scene& scene, std::string&) {
        InstantiateOptions options;
        options.scene = &scene;
        // Keeps the plain name, so the trace reads "Lamp.Awake" rather than "Lamp(Clone).Awake".
        options.name = NamePolicy::TemplateName();
        Object::Instantiate(*tpl, options);
        // Marks the return from Instantiate. If the copy woke at once, "Lamp.Awake" would come
        // before this entry.
        Trace().push_back("instantiated");
        GameObject::Create("After", &scene)->AddComponent<Recorder>();
        return true;
    });
    engine::SceneManager::LoadScene("Room");
    Step();
    // Waking starts after the builder has returned, in creation order, and each object gets Awake
    // and OnEnable before the next one begins.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"instantiated", "Lamp.Awake", "Lamp.OnEnable", "After.Awake",
                                                     "After.OnEnable"}));
}

}  // namespace
}  // namespace kernel_test
