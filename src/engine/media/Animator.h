#pragma once
// Animator: the state machine a backend animates. The basics: a list of state names, the state
// playing and how long it has played (game time, standing still while paused), and bool
// parameters by name. Play restarts a state from its start (a state the list does not name is
// refused, so design mistakes show as a "no state" warning instead of silent nothing). A list
// without states accepts any name. Nothing here draws; a backend reads the state.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/describe.hpp>

#include "engine/Component.h"

namespace engine {

class Animator final : public Component {
public:
    std::vector<std::string> states;
    std::string defaultState;

    // False (and a warning) for a state the list lacks.
    bool Play(std::string_view state);
    const std::string& currentState() const { return current; }
    float stateTime() const { return time; }
    int playCount() const { return plays; }  // Play calls accepted, for tools and tests
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    void Awake() override;
    void Update() override;

    BOOST_DESCRIBE_CLASS(Animator, (), (states, defaultState), (), ())

private:
    std::string current;
    float time = 0;
    int plays = 0;
    std::vector<std::pair<std::string, bool>> bools;
};

}  // namespace engine
