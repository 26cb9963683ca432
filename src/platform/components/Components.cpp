/*
 * Holds the components' program-wide state. The globals and the connection source are statics
 * built on first use, and factory() returns the installed factory or else the default one. reset()
 * empties the first two but leaves an installed factory in place.
 */
#include "platform/components/Components.h"

#include "platform/components/DefaultComponents.h"

namespace components {

namespace {

Factory *installed = nullptr;

} // namespace

Globals &globals()
{
    static Globals held;
    return held;
}

ConnectionSource &currentConnection()
{
    static ConnectionSource current;
    return current;
}

void reset()
{
    globals() = Globals{};
    currentConnection() = ConnectionSource();
}

std::unique_ptr<Ambulex::InitDLL> Factory::createRegistration()
{
    throw Error(QStringLiteral("The component %1 is not installed.").arg(QLatin1String(Ambulex::InitDLL::ProgID)));
}

Factory &factory()
{
    return installed ? *installed : defaultFactory();
}

Factory *setFactory(Factory *factory)
{
    Factory *previous = installed;
    installed = factory;
    return previous;
}

} // namespace components
