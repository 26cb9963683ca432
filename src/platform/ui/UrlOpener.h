#pragma once
#include <QString>

namespace ui {

// Hands an address to the workstation: its browser, or whatever handles the address's scheme.
// The verb is the caller's ("open" a study, "OPEN" the address that asks a viewer to close);
// the workstation opens both alike. Nothing waits for the browser and its answer is not read.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QString &verb, const QString &address) = 0;
};

void openAddress(const QString &verb, const QString &address);

// Installs the opener; nullptr goes back to the workstation's. Returns the one it replaces. The
// caller keeps ownership.
UrlOpener *setUrlOpener(UrlOpener *opener);

} // namespace ui
