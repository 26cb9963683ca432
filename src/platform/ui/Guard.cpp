#include "platform/ui/Guard.h"

#include "platform/errors/ErrorReport.h"

namespace ui {

bool guarded(QWidget *window, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &e) {
        errors::report(window, e);
    } catch (...) {
        errors::report(window, QStringLiteral("unknown error"));
    }
    return false;
}

} // namespace ui
