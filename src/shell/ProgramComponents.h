#pragma once

namespace components { class Factory; }

namespace shell {

// The program's component factory: the platform's default components, with the department
// searcher and the out-patient registration, which are windows' work, added. The program
// installs it at start-up; tests install their own.
components::Factory &programFactory();

} // namespace shell
