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

void reset()
{
    globals() = Globals{};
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
