/*
 * Keeps the one installed maker and calls it for each viewer asked for; without one, the request
 * throws an Error naming the component.
 */
#include "platform/components/clsthisclass.h"

#include "platform/components/Error.h"

namespace components {

namespace {

ArchiveViewerMaker &maker()
{
    static ArchiveViewerMaker installed;
    return installed;
}

} // namespace

std::unique_ptr<Vistabridge::clsthisclass> createArchiveViewer()
{
    if (maker())
        return maker()();
    throw Error(QStringLiteral("The component %1 is not installed.").arg(QLatin1String(Vistabridge::clsthisclass::ProgID)));
}

ArchiveViewerMaker setArchiveViewerMaker(ArchiveViewerMaker next)
{
    // Taken out first, so the caller can put it back later.
    ArchiveViewerMaker previous = std::move(maker());
    maker() = std::move(next);
    return previous;
}

} // namespace components
