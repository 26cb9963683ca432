/*
 * Sends an address to the installed opener, or to a desktop one built on first use while none is
 * installed.
 */
#include "platform/ui/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

namespace {

class DesktopOpener final : public UrlOpener
{
public:
    bool open(const QString &, const QString &address) override
    {
        // A bare host name gains a scheme here; input that gives no valid URL returns false before
        // reaching the desktop.
        const QUrl url = QUrl::fromUserInput(address);
        return url.isValid() && QDesktopServices::openUrl(url);
    }
};

UrlOpener *installedOpener = nullptr;

} // namespace

bool openAddress(const QString &verb, const QString &address)
{
    static DesktopOpener desktop;
    return (installedOpener ? *installedOpener : desktop).open(verb, address);
}

UrlOpener *setUrlOpener(UrlOpener *opener)
{
    UrlOpener *previous = installedOpener;
    installedOpener = opener;
    return previous;
}

} // namespace ui
