#pragma once

namespace components {

class Factory;

// The program's own components. They answer what their callers rely on while the windows that
// complete them are still to come: searches find nothing (except the searcher's out-patient
// registrations), and a member that would have to do work it cannot do yet raises Error, so
// nothing is reported as done that was not.
Factory &defaultFactory();

} // namespace components
