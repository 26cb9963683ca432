#pragma once

namespace agent {
class Agent;
class Character;
} // namespace agent

namespace shell {

// The main window's start-up step that creates the in-house components in their fixed order,
// gives each what it needs, and loads the two notice characters into the main window's agent
// (BonziCharacter is left pointing at "Bonzi"). Runs once per program run, after the log-in,
// the hospital information, the rights and the feature settings are loaded.
//
// True when every step succeeded. When a step fails, its message has been shown and the program
// asked to end; the caller returns at once. Components made before the failing step stay.
bool CreateComponents(agent::Agent &Agent1, agent::Character *&BonziCharacter);

} // namespace shell
