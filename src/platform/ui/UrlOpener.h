#pragma once
#include <QString>

namespace ui {

// Hands an address to the workstation: its browser, or whatever handles the address's scheme.
// The verb is the caller's ("open" a study, "OPEN" the address that asks a viewer to close);
// the workstation opens both alike. Nothing waits for the browser; the answer is only whether
// the workstation took the address (a workstation with no program for its scheme does not).
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // False when the workstation could not hand the address to any program.
    virtual bool open(const QString &verb, const QString &address) = 0;
};

// False when the workstation could not open the address: the caller says so, and records
// nothing as opened.
[[nodiscard]] bool openAddress(const QString &verb, const QString &address);

// Installs the opener; nullptr goes back to the workstation's. Returns the one it replaces. The
// caller keeps ownership.
UrlOpener *setUrlOpener(UrlOpener *opener);

} // namespace ui
