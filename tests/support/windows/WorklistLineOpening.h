#pragma once
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Windows.h"
#include "results/entry/frmResultEntry.h"
#include "shell/MainPanels.h"
#include "shell/frmMain.h"
#include "worklists/WorklistSearch.h"
#include "worklists/frmStatusPatientList.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The worklist opened from the main window ("Results") and searched over all dates with the
// filters it opens with (the pending lines of the current department).
inline frmStatusPatientList &worklistSearchedOverAllDates()
{
    QTest::mouseClick(ui::form<frmMain>().Panels->cmdMain[0], Qt::LeftButton);
    frmStatusPatientList &worklist = ui::form<frmStatusPatientList>();
    EXPECT_TRUE(worklist.isVisible());
    if (!worklist.chkAllDates->isChecked())
        QTest::mouseClick(worklist.chkAllDates, Qt::LeftButton, {}, QPoint(6, worklist.chkAllDates->height() / 2));
    QTest::mouseClick(worklist.cmdSearchPatients, Qt::LeftButton);
    return worklist;
}

// The worklist opened from the main window ("Results"), a request line searched by its number
// over all dates and states in the current department, chosen and opened with Select: the result
// window on screen for the line, if any.
inline QPointer<frmResultEntry> openLineFromTheWorklist(const QString &request)
{
    QTest::mouseClick(ui::form<frmMain>().Panels->cmdMain[0], Qt::LeftButton);
    frmStatusPatientList &worklist = ui::form<frmStatusPatientList>();
    EXPECT_TRUE(worklist.isVisible());
    if (!worklist.chkAllDates->isChecked())
        QTest::mouseClick(worklist.chkAllDates, Qt::LeftButton);
    if (!worklist.chkAllExams->isChecked())
        QTest::mouseClick(worklist.chkAllExams, Qt::LeftButton);
    worklist.txtAccession->clear();
    QTest::keyClicks(worklist.txtAccession, request);
    QTest::mouseClick(worklist.cmdSearchPatients, Qt::LeftButton);
    EXPECT_EQ(worklist.grdRequest->Rows(), 2);
    if (worklist.grdRequest->Rows() < 2)
        return nullptr;
    EXPECT_EQ(worklist.grdRequest->TextMatrix(1, worklist::Col::RequestNum), request);
    worklist.grdRequest->setRow(1);
    worklist.grdRequest->setRowSel(1);
    QTest::mouseClick(worklist.cmdSelectPatient, Qt::LeftButton);
    QPointer<frmResultEntry> opened;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *result = qobject_cast<frmResultEntry *>(w); result && result->isVisible() && result->propRequestnum == request)
            opened = result;
    return opened;
}

// The worklist opened with F11 on the main window and searched over all dates for a patient's
// name with only "Cancelled Request" ticked.
inline frmStatusPatientList &cancelledLinesOf(const QString &name)
{
    QTest::keyClick(&ui::form<frmMain>(), Qt::Key_F11);
    frmStatusPatientList &worklist = ui::form<frmStatusPatientList>();
    EXPECT_TRUE(worklist.isVisible());
    const auto setTicked = [](QCheckBox *box, bool ticked) {
        if (box->isChecked() != ticked)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        EXPECT_EQ(box->isChecked(), ticked) << box->text().toStdString();
    };
    setTicked(worklist.chkAllDates, true);
    setTicked(worklist.chkAllExams, false);
    for (QCheckBox *box : {worklist.optPending, worklist.optDrafts, worklist.optVerified, worklist.optReleased})
        setTicked(box, false);
    setTicked(worklist.optCancelled, true);
    worklist.txtSearch->setFocus();
    worklist.txtSearch->selectAll();
    QTest::keyClicks(worklist.txtSearch, name);
    QTest::mouseClick(worklist.cmdSearchPatients, Qt::LeftButton);
    return worklist;
}
