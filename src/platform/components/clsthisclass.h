#pragma once
#include <QString>

#include <functional>
#include <memory>

class clsCurrentUser;
namespace core { using SessionUser = clsCurrentUser; }

namespace Vistabridge {

// The image archive's own viewer: given the session's user and a kind of viewer, it shows its
// window and then the images of a request.
class clsthisclass
{
public:
    static constexpr char ProgID[] = "Vistabridge.clsthisclass";
    virtual ~clsthisclass() = default;

    virtual void SetTavemoUser(const core::SessionUser &user) = 0;
    QString viewertype;
    virtual void ShowViewer() = 0;
    virtual void GetPACS(const QString &requestNum) = 0;
};

} // namespace Vistabridge

namespace components {

// A new archive viewer for each use. The program has none of its own: the default raises Error
// saying the component is not installed; a site's build, or a test, installs its maker.
std::unique_ptr<Vistabridge::clsthisclass> createArchiveViewer();
using ArchiveViewerMaker = std::function<std::unique_ptr<Vistabridge::clsthisclass>()>;
// Installs the maker; an empty one goes back to the default. Returns the one it replaces.
ArchiveViewerMaker setArchiveViewerMaker(ArchiveViewerMaker maker);

} // namespace components
