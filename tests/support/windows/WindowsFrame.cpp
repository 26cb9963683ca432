#include "reports/ReportLauncher.h"
#include "support/TestFrameStart.h"

// The windows' process-wide settings that a test may point elsewhere, back to the program's own
// at every fresh frame: the report launcher's program folder (where its templates are found), its
// direct printer and its printer check. Linked into the windows' test program itself, so the
// resets are added before its first test.
namespace {

const bool windowsFrameResetsAdded = [] {
    addFrameReset([] {
        ModFunc::setAppPath(QString());
        ModFunc::setDirectPrinter(nullptr);
        ModFunc::setPrinterCheck({});
    });
    return true;
}();

} // namespace
