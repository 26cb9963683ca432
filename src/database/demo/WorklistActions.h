#pragma once

namespace db { class Connection; }

namespace demo {

// A verified X-ray line of today whose request asked for the result by e-mail, beside the
// verified one that did not (XR-240007): the worklist's Email command on both.
void worklistActions(db::Connection &c);

// The request status list's line commands: the patients' sexes (a case number's menstruation
// entry), a stored case number (XR-240003) and a started examination (XR-240002).
void requestStatusLines(db::Connection &c);

} // namespace demo
