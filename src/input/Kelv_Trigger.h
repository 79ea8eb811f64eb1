#pragma once
// Kelv_Trigger: a region that runs its action list when something enters it, stays in it or
// leaves it (triggerType 0, 1, 2). The region is the object's own 2D or 3D collider.
//
// Two ways to notice objects:
// - RigidbodyCollision: the physics step's trigger contacts (several per frame, or none; in the
//   fixed order of Physics.h). `detects` filters the other object: the "Player" tag, any object,
//   one set object, or any with a component type or tag named in detectComponent (";"-separated,
//   empty pieces skipped). A stay trigger restarts its list on every step of the overlap.
// - TransformPosition: once a frame (the state owner's loop), the positions of obsToDetect and
//   the player are tested against the collider (a 2D collider's shape; a 3D collider's
//   bounding box); an enabled collider is needed. The inside flags start all false when the
//   trigger is enabled. Decided: they are sized for obsToDetect plus the player slot whenever
//   those differ from the last test, so a list changed at run time never indexes out of range.
//   An entry or exit seen while the trigger may not fire is used up.
// Firing needs: a state owner, a game that is not paused or loading, the state that
// triggerReacts asks for, and the trigger lock off. The list's first SceneObject parameter (when
// it uses parameters) receives the object; the list is started from its first action, again if
// it is running already.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/ActionList.h"

namespace engine {
class Collider;
class Collider2D;
}  // namespace engine

namespace Kelv {

enum class TriggerDetects : int {
    Player = 0,
    AnyObjectWithComponent = 1,
    AnyObject = 2,
    SetObject = 3,
    AnyObjectWithTag = 4
};
BOOST_DESCRIBE_ENUM(TriggerDetects, Player, AnyObjectWithComponent, AnyObject, SetObject, AnyObjectWithTag)
enum class TriggerReacts : int { OnlyDuringGameplay = 0, OnlyDuringCutscenes = 1, DuringCutscenesAndGameplay = 2 };
BOOST_DESCRIBE_ENUM(TriggerReacts, OnlyDuringGameplay, OnlyDuringCutscenes, DuringCutscenesAndGameplay)
enum class TriggerDetectionMethod : int { RigidbodyCollision = 0, TransformPosition = 1 };
BOOST_DESCRIBE_ENUM(TriggerDetectionMethod, RigidbodyCollision, TransformPosition)

class Kelv_Trigger : public ActionList {
public:
    TriggerDetects detects = TriggerDetects::Player;
    engine::Ref<engine::GameObject> obToDetect;
    std::string detectComponent;
    int triggerType = 0;
    bool showInEditor = false;
    bool cancelInteractions = false;
    TriggerReacts triggerReacts = TriggerReacts::OnlyDuringGameplay;
    TriggerDetectionMethod detectionMethod = TriggerDetectionMethod::RigidbodyCollision;
    bool detectsPlayer = true;
    std::vector<engine::Ref<engine::GameObject>> obsToDetect;

    void _Update();
    void Interact(engine::GameObject* collisionOb);
    using ActionList::Interact;
    bool IsOn() const;
    void TurnOn();
    void TurnOff();
    bool IsObjectCorrect(const engine::GameObject* obToCheck) const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerStay(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

    BOOST_DESCRIBE_CLASS(Kelv_Trigger, (ActionList),
                         (detects, obToDetect, detectComponent, triggerType, showInEditor, cancelInteractions,
                          triggerReacts, detectionMethod, detectsPlayer, obsToDetect),
                         (), ())

private:
    void Contact(int type, engine::GameObject& other);
    void ProcessObject(const engine::GameObject* object, std::size_t slot);
    bool CheckForPoint(engine::Vector3 position) const;
    void LookUpColliders();

    engine::Collider2D* collider2D = nullptr;
    engine::Collider* collider3D = nullptr;
    std::vector<bool> lastFrameWithins;
};

}  // namespace Kelv
