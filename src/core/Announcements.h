#pragma once
#include <QObject>

namespace core {

// What a service below the windows tells whoever listens, so it never has to find a window: the
// windows subscribe (a window's connection ends with the window).
class Announcements : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // A department's setup record was just loaded into core::state().setup.
    void departmentSetupLoaded();
};

// The process-wide announcer, made on first use and kept to the end.
Announcements &announcements();

} // namespace core
