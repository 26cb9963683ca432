#pragma once
// The request windows as the clerk reaches each on the demo, its patient in and an exam typed on
// the first line: F4 (VILLANUEVA's stay found by surname), F5 (NAVARRO's visit chosen from the
// patient list, an outside doctor), F6 (NAVARRO's visit picked from the patient list) and the
// charge account (CRUZADO's account chosen from the list, no attending doctor on file). `road`
// then runs on the window with its Save and its Save&Print. The server's clock reads `clock` (a
// weekday morning unless a test sets another). With `first`, the clerk types the lines it types
// before the exam, which then goes on the line the cursor stands on.

#include "requests/assessment/frmAssess.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"

#include "lookups/frmPatientList.h"
#include "lookups/frmPatientListOPD.h"
#include "support/windows/ChargeAccountRoad.h"

#include <QApplication>
#include <QPushButton>

class DbRequestRoads : public DbChargeAccountRoad
{
public:
    using Road = std::function<void(QDialog &, QPushButton *save, QPushButton *savePrint)>;
    using First = std::function<void(QDialog &)>;

    QDateTime clock{QDate(2026, 12, 16), QTime(10, 0)};

    void inPatient(const QString &exam, const Road &road, const First &first = {})
    {
        pressAt<frmInPatient>(clock, Qt::Key_F4, [&](frmInPatient &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
            QTest::keyClick(w.txtSname, Qt::Key_Return);
            ASSERT_EQ(w.txtAdmNo->text(), "2400501");
            if (first) {
                ASSERT_NO_FATAL_FAILURE(first(w));
            }
            const int row = w.grdTable->Row();
            typeWhereFocused(QStringLiteral("XR"));
            typeWhereFocused(exam);
            ASSERT_EQ(cell(w, row, pricing::ChargeField::Code), exam) << rowsShown(*w.grdTable);
            road(w, w.cmdSave, w.cmdPrint);
        });
    }
    void outPatient(const QString &exam, const Road &road, const First &first = {})
    {
        outPatientPriced(exam, road, first, true);
    }
    // `enterPrice` false: the exam found, the cursor stays on its Price, never entered.
    void outPatientPriced(const QString &exam, const Road &road, const First &first, bool enterPrice)
    {
        frame().windows.onShow<frmPatientListOPD>([](frmPatientListOPD &list) {
            ASSERT_NO_FATAL_FAILURE(activate(list));
            typeInto(list.txtSearch, QStringLiteral("NAVARRO"));
            QTest::keyClick(list.txtSearch, Qt::Key_Return);
            ASSERT_NO_FATAL_FAILURE(clickRowShowing(*list.grdTable, QStringLiteral("24601OP")));
            press(list.cmdSelect);
        });
        pressAt<frmOutPatient>(clock, Qt::Key_F5, [&](frmOutPatient &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            ASSERT_EQ(w.txtOPDNo->text(), "24601OP");
            ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();
            if (first) {
                ASSERT_NO_FATAL_FAILURE(first(w));
            }
            const int row = w.grdTable->Row();
            typeWhereFocused(QStringLiteral("XR"));
            typeWhereFocused(exam);
            if (enterPrice)
                typeWhereFocused(QString());   // the price as found
            ASSERT_EQ(cell(w, row, pricing::ChargeField::Code), exam) << rowsShown(*w.grdTable);
            typeInto(w.txtDoctorID, QStringLiteral("0"));
            typeInto(w.txtDoctor, QStringLiteral("DR. OUTSIDE"));
            road(w, w.cmdSave, w.cmdPrint);
        });
    }
    void assessment(const QString &exam, const Road &road, const First &first = {})
    {
        pressAt<frmAssess>(clock, Qt::Key_F6, [&](frmAssess &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            pickListed<frmPatientList>(w.txtSname, QStringLiteral("NAVARRO"), QStringLiteral("24601OP"));
            ASSERT_NO_FATAL_FAILURE(activate(w));
            if (first) {
                ASSERT_NO_FATAL_FAILURE(first(w));
            }
            const int row = first ? w.grdTable->Row() : 1;
            clickCell(*w.grdTable, row, w.engine().layout().column(pricing::ChargeField::Code));
            typeWhereFocused(exam);
            ASSERT_EQ(cell(w, row, pricing::ChargeField::Code), exam) << rowsShown(*w.grdTable);
            road(w, w.cmdSave, w.cmdPrint);
        });
    }
    // The list stays behind the entry and is closed afterwards.
    void chargeAccount(const QString &exam, const Road &road, const First &first = {})
    {
        core::db().setFixedNow(clock);
        openChargeAccount(QStringLiteral("CRUZADO"), QStringLiteral("24702OP"), [&](frmReceivableEntry &w) {
            typeInto(w.txtDoctorID, QStringLiteral("0"));   // no attending doctor on file
            clickCell(*w.grdTable, 1, w.engine().layout().column(pricing::ChargeField::Department));
            if (first) {
                ASSERT_NO_FATAL_FAILURE(first(w));
            }
            const int row = w.grdTable->Row();
            typeWhereFocused(QStringLiteral("XR"));
            typeWhereFocused(exam);
            ASSERT_EQ(cell(w, row, pricing::ChargeField::Code), exam) << rowsShown(*w.grdTable);
            road(w, w.cmdSave, w.cmdPrint);
        });
    }
};
