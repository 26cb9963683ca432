#pragma once
// The demo's ward request XR240601 (BAUTISTA's visit) as the clerk takes it up: "Pending
// Requests" (F7), all pending lines loaded, the line clicked and "&Process", which opens it in the
// out-patient window and closes the queue.

#include "requests/outpatient/frmOutPatient.h"
#include "sources/WardRequestQueue.h"
#include "sources/frmNursingRequest.h"
#include "support/windows/DemoProgram.h"

#include <QPushButton>

class DbWardQueueRoad : public DbDemoProgram
{
public:
    void fromTheQueue(const std::function<void(frmOutPatient &)> &entry)
    {
        frame().windows.onShow<frmNursingRequest>([&](frmNursingRequest &queue) {
            ASSERT_NO_FATAL_FAILURE(activate(queue));
            frame().messages.expect("You want to load all pending requests?", ui::Answer::Yes);
            press(queue.cmdFind);
            const int row = rowOf(*queue.grdRequest, wardqueue::Col::RequestNum, QStringLiteral("XR240601"));
            ASSERT_GT(row, 0) << rowsShown(*queue.grdRequest);
            clickRow(*queue.grdRequest, row);
            frame().windows.onShow<frmOutPatient>(entry);
            press(queue.cmdProcess);
            EXPECT_FALSE(queue.isVisible()) << "the queue closes";
        });
        frmMain &main = ui::form<frmMain>();
        ASSERT_NO_FATAL_FAILURE(activate(main));
        QTest::keyClick(&main, Qt::Key_F7);
    }
};
