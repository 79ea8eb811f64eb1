// Registered types, by-name calls, messages and bound callback lists.

#include <cmath>
#include <string>
#include <vector>

#include "Kernel_TestSupport.h"
#include "engine/CallbackList.h"
#include "engine/TypeRegistry.h"

namespace kernel_test {
namespace {

using engine::CallbackList;
using engine::GameObject;
using engine::SendMessageOptions;
using engine::TypeRegistry;

// Component whose methods write the object's name and the action to the trace, so a test can tell
// which receiver was reached and in what order.
struct Switch : engine::Component {
    void TurnOn() { Trace().push_back(gameObject().GetName() + " on"); }
    void Interact() { Trace().push_back(gameObject().GetName() + " interact"); }
};
// Adds methods with an int and a float parameter to those inherited from Switch, so both argument
// conversion and lookup through a base can be tested.
struct Keypad : Switch {
    void SetNum(int n) { Trace().push_back(gameObject().GetName() + " num " + std::to_string(n)); }
    void SetLevel(float f) {
        // Ten times the level is written as a whole number, which keeps float formatting out of
        // the expected text: 2 shows as 20.
        Trace().push_back(gameObject().GetName() + " level " + std::to_string(static_cast<int>(f * 10)));
    }
};
// Deliberately left out of the registration below; its type name therefore reads as empty.
struct Unregistered : engine::Component {};

// Keypad lists only its own methods. TurnOn and Interact are reached through the Base link,
// without which a call by name on a Keypad would not find them.
void RegisterTestTypes() {
    TypeRegistry::Register<Switch>("Switch").Method("TurnOn", &Switch::TurnOn).Method("Interact", &Switch::Interact);
    TypeRegistry::Register<Keypad>("Keypad")
        .Base<Switch>()
        .Method("SetNum", &Keypad::SetNum)
        .Method("SetLevel", &Keypad::SetLevel);
}

// Registers the types before each test. The registry is used through static calls, so the same
// names are registered again and again within one run, and repeating that must do no harm.
class TypeRegistryTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        RegisterTestTypes();
        RegisterTestTypes();  // idempotent
    }
};

TEST_F(TypeRegistryTest, TypesAreFoundByNameAndCreatedByFactory) {
    const engine::ComponentType* keypad = TypeRegistry::Find("Keypad");
    ASSERT_NE(keypad, nullptr);
    EXPECT_TRUE(keypad->IsA("Switch"));
    EXPECT_FALSE(TypeRegistry::Find("Switch")->IsA("Keypad"));
    EXPECT_EQ(TypeRegistry::Find("Nope"), nullptr);
    EXPECT_EQ(TypeRegistry::Create("Nope"), nullptr);

    GameObject* go = Make("Pad");
    engine::Component* c = go->AddComponent("Keypad");
    ASSERT_NE(c, nullptr);
    // Creation by name returns the base pointer; the cast proves that the factory built a real
    // Keypad.
    EXPECT_NE(dynamic_cast<Keypad*>(c), nullptr);
    EXPECT_EQ(c->TypeName(), "Keypad");
    EXPECT_EQ(go->transform().TypeName(), "Transform");
    EXPECT_EQ(go->AddComponent<Unregistered>()->TypeName(), "");
    // Asking for the base type's name also finds a component of a derived type.
    EXPECT_EQ(go->GetComponentByTypeName("Switch"), c);
    // The name Transform is known, but the object already has its transform and a second one is
    // refused.
    EXPECT_EQ(go->AddComponent("Transform"), nullptr);
    EXPECT_EQ(go->AddComponent("Nope"), nullptr);
}

TEST_F(TypeRegistryTest, MethodsTakeNoArgumentOrOneNumberAndLookupWalksBases) {
    GameObject* go = Make("Pad");
    Keypad* k = go->AddComponent<Keypad>();
    struct Case {
        const char* method;
        engine::MethodArgument argument;
        bool called;
        // Null where no method is expected to run; the loop then compares with an empty trace.
        const char* trace;
    };
    const std::vector<Case> cases = {
        {"TurnOn", {}, true, "Pad on"},  // from the base
        {"TurnOn", 5, true, "Pad on"},   // an argument to a method without one is ignored
        {"SetNum", 3, true, "Pad num 3"},
        {"SetNum", {}, true, "Pad num 0"},             // a missing int reads as 0
        {"SetNum", 2.9f, true, "Pad num 2"},           // float to int truncates
        {"SetLevel", 2, true, "Pad level 20"},         // int to float
        {"SetNum", std::nanf(""), true, "Pad num 0"},  // never UB
        {"Explode", {}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // The result says whether a method of that name was found, not whether the argument suited
        // it: a missing or surplus argument still counts as called.
        EXPECT_EQ(TypeRegistry::Call(*k, c.method, c.argument), c.called);
        EXPECT_EQ(TakeTrace(), c.trace ? std::vector<std::string>{c.trace} : std::vector<std::string>{});
    }
}

TEST_F(TypeRegistryTest, SendMessageCallsEveryReceiverAndBroadcastCoversTheActiveSubtree) {
    GameObject* root = Make("Root");
    root->AddComponent<Switch>();
    root->AddComponent<Keypad>()->SetEnabled(false);  // disabled components still receive
    GameObject* child = Make("Child");
    child->transform().SetParent(&root->transform());
    child->AddComponent<Switch>();
    GameObject* off = Make("Off", false);
    off->transform().SetParent(&root->transform());
    off->AddComponent<Switch>();

    // The result counts the components that had the method. Both components on Root know Interact,
    // while only the Keypad knows SetNum, hence 2 and then 1.
    EXPECT_EQ(root->SendMessage("Interact"), 2);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Root interact", "Root interact"}));
    EXPECT_EQ(root->SendMessage("SetNum", 9), 1);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Root num 9"}));

    // Cleared so that the line searched for can only come from the next call.
    engine::Log::Clear();
    EXPECT_EQ(child->SendMessage("SetNum", 1, SendMessageOptions::RequireReceiver), 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "SetNum"));
    engine::Log::Clear();
    EXPECT_EQ(child->SendMessage("SetNum", 1, SendMessageOptions::DontRequireReceiver), 0);
    EXPECT_TRUE(engine::Log::Lines().empty());

    // Two receivers on Root and one on Child make 3. Off also has a Switch, but the object is
    // inactive and the broadcast passes it by.
    EXPECT_EQ(root->BroadcastMessage("TurnOn"), 3);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Root on", "Root on", "Child on"}));
}

TEST_F(TypeRegistryTest, CallbackListsInvokeInOrderWithFixedOrDynamicArguments) {
    GameObject* pad = Make("Pad");
    pad->AddComponent<Keypad>();
    GameObject* lamp = Make("Lamp");
    lamp->AddComponent<Switch>();
    GameObject* gone = Make("Gone");
    gone->AddComponent<Switch>();

    // An entry names the target, the component type, the method and an optional fixed argument. A
    // fixed argument wins over the one given to Invoke; nullopt lets that one through.
    CallbackList onClick;
    onClick.Add({pad, "Keypad", "SetNum", 4});
    onClick.Add({gone, "Switch", "TurnOn", std::nullopt});
    onClick.Add({pad, "Keypad", "SetNum", std::nullopt});
    onClick.Add({lamp, "", "TurnOn", std::nullopt});
    // The type name GameObject addresses the object itself instead of a component, and the 0
    // arrives as false.
    onClick.Add({lamp, "GameObject", "SetActive", 0});
    onClick.Add({pad, "Keypad", "Explode", std::nullopt});
    // Destroyed after its entry was added, so the list holds a dead target that Invoke has to
    // skip.
    engine::Object::DestroyImmediate(gone);

    // Four of six entries count: both SetNum calls, TurnOn and SetActive. The dead target and the
    // unknown method do not. The trace has three lines because SetActive writes none.
    EXPECT_EQ(onClick.Invoke(7), 4);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Pad num 4", "Pad num 7", "Lamp on"}));
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Explode"));

    // Without a dynamic argument an int parameter reads 0; an inactive target still receives.
    EXPECT_EQ(onClick.Invoke(), 4);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Pad num 4", "Pad num 0", "Lamp on"}));
}

TEST_F(TypeRegistryTest, ACallbackMayEditItsOwnList) {
    GameObject* pad = Make("Pad");
    pad->AddComponent<Keypad>();
    CallbackList list;
    struct Editor : engine::Component {
        // Borrowed pointer to the list on the test's stack; it is set right after the component is
        // added, before anything can invoke Clear.
        CallbackList* list = nullptr;
        void Clear() { list->Clear(); }
    };
    TypeRegistry::Register<Editor>("TypeRegistryTest.Editor").Method("Clear", &Editor::Clear);
    pad->AddComponent<Editor>()->list = &list;
    // The clearing entry comes first on purpose: if Invoke walked the live list, the SetNum entry
    // behind it would be lost and the count would not reach 2.
    list.Add({pad, "TypeRegistryTest.Editor", "Clear", std::nullopt});
    list.Add({pad, "Keypad", "SetNum", 1});
    EXPECT_EQ(list.Invoke(), 2);  // the snapshot still runs
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace kernel_test
