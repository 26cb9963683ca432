#include "platform/ui/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

namespace {

class DesktopOpener final : public UrlOpener
{
public:
    void open(const QString &, const QString &address) override
    {
        QDesktopServices::openUrl(QUrl::fromUserInput(address));
    }
};

UrlOpener *installedOpener = nullptr;

} // namespace

void openAddress(const QString &verb, const QString &address)
{
    static DesktopOpener desktop;
    (installedOpener ? *installedOpener : desktop).open(verb, address);
}

UrlOpener *setUrlOpener(UrlOpener *opener)
{
    UrlOpener *previous = installedOpener;
    installedOpener = opener;
    return previous;
}

} // namespace ui
