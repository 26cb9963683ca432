// The request status window on the demo, opened by the main window's "Request Status": inside the
// screen and centred at the same size at every opening, its list's captions over their fields,
// today's X-ray lines with their codes in colour (a line without a mark in the list's own),
// the patient box with the birth date and age by click and by arrow keys, the imaging reason of
// RAMOS's chest PA read and corrected, the procedure times of her skull series (started twenty
// minutes before the demo was made) and, at site BIRNOX, the case numbers.

#include "worklists/frmRequestStatus.h"
#include "worklists/RequestStatusList.h"

#include "shell/MainPanels.h"
#include "support/RowsInPlace.h"
#include "support/windows/DemoProgram.h"

#include <QFrame>
#include <QScreen>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

namespace Col = requeststatus::Col;

class DbRequestStatusRoad : public DbDemoProgram
{
protected:
    static void openRequestStatus(const std::function<void(frmRequestStatus &)> &script)
    {
        frame().windows.onShow<frmRequestStatus>([&](frmRequestStatus &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            script(w);
            if (w.isVisible())
                press(w.cmdClose);
        });
        press(ui::form<frmMain>().Panels->btnRequestStat);
        frame().windows.verify();
    }
    // The lines listed: request, last name, code and the code's colour.
    static QStringList listed(frmRequestStatus &w)
    {
        QStringList out;
        FlexGrid &g = *w.grdRequest;
        const int row = g.Row(), col = g.Col();
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            if (g.TextMatrix(r, Col::RequestNum).isEmpty())
                continue;
            g.setRow(r);
            g.setCol(Col::Status);
            out << g.TextMatrix(r, Col::RequestNum) + " " + g.TextMatrix(r, Col::PatientName).section(',', 0, 0) + " "
                       + g.TextMatrix(r, Col::Status).trimmed() + " " + g.CellForeColor().name();
        }
        g.setRow(row);
        g.setCol(col);
        out.sort();
        return out;
    }
    static int rowOfRequest(frmRequestStatus &w, const char *request)
    {
        return rowOf(*w.grdRequest, Col::RequestNum, QString::fromLatin1(request));
    }
    // The clerk scrolls to the request's line and clicks it (twice: a double click).
    static void clickLine(frmRequestStatus &w, const char *request, bool twice = false)
    {
        const int row = rowOfRequest(w, request);
        ASSERT_GT(row, 0) << request << "\n" << rowsShown(*w.grdRequest);
        w.grdRequest->ensureVisible(row, Col::PatientName);
        clickRow(*w.grdRequest, row, twice);
    }
    QString stored(const char *column, const char *request)
    {
        return db().query(QStringLiteral("SELECT COALESCE(%1, '') AS v FROM radiology.tbXRRequest WHERE RequestNum = :r")
                              .arg(QLatin1String(column)),
                          {{":r", QString::fromLatin1(request)}})
            .text(0, "v");
    }
};

TEST_F(DbRequestStatusRoad, TodaysLinesByCodeAndTheReasonOfALineWithoutResult)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(db().serverNow());    // the demo's day
    openRequestStatus([&](frmRequestStatus &w) {
        press(w.CmdToday);
        const QStringList lines = listed(w);
        // Blue "X" processed, magenta "Y" draft, green "V" verified, red "R" cancelled.
        for (const char *line : {"XR-240001 RAMOS X #0000ff", "XR-240005 TOLENTINO R #ff0000",
                                 "XR-240006 RAMOS Y #ff00ff", "XR-240009 TOLENTINO V #00c000"})
            EXPECT_TRUE(lines.contains(QString::fromLatin1(line)))
                << line << "\n" << lines.join('\n').toStdString() << rowsShown(*w.grdRequest);

        // "Search Patient": the beginning of a last name and Enter.
        typeInto(w.txtSearch, QStringLiteral("MER"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        const QStringList mercado = listed(w);
        ASSERT_FALSE(mercado.isEmpty());
        for (const QString &line : mercado)
            EXPECT_EQ(line.section(' ', 1, 1), "MERCADO") << line.toStdString();
        w.txtSearch->clear();
        press(w.CmdToday);

        // A click fills the patient box and enables the commands of an "X" line.
        ASSERT_NO_FATAL_FAILURE(clickLine(w, "XR-240001"));
        EXPECT_TRUE(w.lblPatientName->text().startsWith("RAMOS")) << w.lblPatientName->text().toStdString();
        EXPECT_EQ(w.lblAdmNo->text(), "2410001");
        EXPECT_EQ(w.lblProcedure->text(), "CHEST PA");
        EXPECT_TRUE(w.cmdEditWOResult->isEnabled());
        EXPECT_TRUE(w.CmdTime->isEnabled());

        // "Edit Request W/O Result": its imaging reason, corrected and stored with "Update".
        press(w.cmdEditWOResult);
        ASSERT_TRUE(w.fraNoResult->isVisibleTo(&w));
        EXPECT_EQ(w.txtImaginReason->text(), "Productive cough for two weeks; rule out pneumonia");
        typeInto(w.txtImaginReason, QStringLiteral("Cough and fever; rule out pneumonia"));
        press(w.lblUpdateWoResult);
        EXPECT_FALSE(w.fraNoResult->isVisibleTo(&w));

        // A verified line takes neither command.
        ASSERT_NO_FATAL_FAILURE(clickLine(w, "XR-240009"));
        EXPECT_FALSE(w.cmdEditWOResult->isEnabled());
        EXPECT_FALSE(w.CmdTime->isEnabled());
    });
    EXPECT_EQ(stored("ImagingReason", "XR-240001"), "Cough and fever; rule out pneumonia");
}

// The window comes up inside the screen, centred, at the same size every time it opens: its
// Form_Load knows its size only once the frame has widened it for its list.
TEST_F(DbRequestStatusRoad, ItOpensCentredInsideTheScreenAtTheSameSize)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(db().serverNow());
    QSize first;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        openRequestStatus([&](frmRequestStatus &w) {
            const QRect room = w.screen()->availableGeometry();
            const QRect frame = w.frameGeometry();
            ASSERT_LE(frame.width(), room.width());
            EXPECT_TRUE(room.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                              << frame.height() << " in " << room.width() << "x" << room.height();
            EXPECT_LE(std::abs(frame.center().x() - room.center().x()), 1);
            if (frame.height() < room.height())
                EXPECT_LE(std::abs(frame.center().y() - room.center().y()), 1);
            if (opening == 1)
                first = w.size();
            EXPECT_EQ(w.size(), first);
            // The day listed changes no size.
            press(w.CmdToday);
        });
    }
}

// TODAY lists the day's lines under the captions of their fields: the admission or registration
// number under "Reg. #". A line without a mark (DIAZ's cash line, as every new line is saved)
// reads "S" in the list's own colour. A click on RAMOS's line fills the patient box with the birth
// date and age from the line; Up and Down fill it, and set the commands, as a click on each line.
TEST_F(DbRequestStatusRoad, TheListsCaptionsAndThePatientBoxByClickAndByKeys)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const QDateTime now = db().serverNow();
    core::db().setFixedNow(now);
    openRequestStatus([&](frmRequestStatus &w) {
        press(w.CmdToday);
        FlexGrid &g = *w.grdRequest;
        const QStringList captions{"Hosp #", "Reg. #", "Patient Name", "Item Code", "Item Description", "Transaction Date"};
        for (int col = 1; col <= int(captions.size()); ++col)
            EXPECT_EQ(g.TextMatrix(0, col), captions[col - 1]) << col;

        const int diaz = rowOfRequest(w, "XR-240004");
        ASSERT_GT(diaz, 0) << rowsShown(g);
        EXPECT_EQ(g.TextMatrix(diaz, Col::Status), "S");
        g.setRow(diaz);
        g.setCol(Col::PatientName);
        EXPECT_FALSE(g.CellForeColor().isValid()) << g.CellForeColor().name().toStdString();

        ASSERT_NO_FATAL_FAILURE(clickLine(w, "XR-240001"));
        EXPECT_EQ(g.TextMatrix(g.Row(), Col::RegNum), "2410001");
        EXPECT_EQ(w.lblAdmNo->text(), "2410001");
        EXPECT_EQ(w.lblHospnum->text(), "100101");
        EXPECT_EQ(w.txtBdate->text(), "08/19/1962");
        const QDate born(1962, 8, 19);
        const int age = now.date().year() - 1962 - (now.date() < born.addYears(now.date().year() - 1962) ? 1 : 0);
        EXPECT_EQ(w.lblAge->text(), QString::number(age));
        EXPECT_EQ(w.lblGender->text(), "F");

        // Up and Down fill the box and set the commands exactly as a click on the line the
        // cursor lands on: the whole list up from the last line, then down again.
        auto *table = g.findChild<QTableWidget *>();
        const auto panel = [&w] {
            QStringList out;
            for (QLabel *l : {w.lblPatientName, w.lblAdmNo, w.lblRoom, w.lblHospnum, w.lblAge, w.lblGender,
                              w.lblProcedure, w.lblRequestNum, w.lblDoctor})
                out << l->objectName() + "=" + l->text();
            out << "bdate=" + w.txtBdate->text();
            for (QWidget *b : std::initializer_list<QWidget *>{w.cmdEditWOResult, w.CmdTime, w.cmdPrint})
                out << b->objectName() + (b->isEnabled() ? "+" : "-");
            out << "ref=" + w.SelectedRefNum << "item=" + w.SelectedItemCode;
            return out.join('|').toStdString();
        };
        const auto byClick = [&](int row) {
            g.ensureVisible(row, Col::PatientName);
            clickRow(g, row);
            return panel();
        };
        const int last = g.Rows() - 1;
        ASSERT_GT(last, g.FixedRows()) << rowsShown(g);
        ASSERT_NO_FATAL_FAILURE(byClick(last));
        for (const auto &[key, step] : {std::pair{Qt::Key_Up, -1}, std::pair{Qt::Key_Down, 1}}) {
            for (int row = step < 0 ? last - 1 : g.FixedRows() + 1; row >= g.FixedRows() && row <= last; row += step) {
                SCOPED_TRACE(row);
                QTest::keyClick(table, key);
                ASSERT_EQ(g.Row(), row);
                const std::string byKey = panel();
                EXPECT_NE(w.lblRequestNum->text(), "");
                EXPECT_EQ(byKey, byClick(row)) << g.TextMatrix(row, Col::RequestNum).toStdString();
                table->setFocus();
            }
        }
    });
}

// With the ongoing-exam setting (46) on, at site BIRNOX: RAMOS's skull series reads "Ongoing" and
// "End" stamps the server's time; MERCADO's chest PA shows its case number 1041, and TOLENTINO's
// verified chest PA is proposed the next one in blue with "N/A" for the male patient.
TEST_F(DbRequestStatusRoad, TheOngoingExamsTimesAndBirnoxsCaseNumbers)
{
    putInPlace(db(), "UPDATE radiology.tbRisSettings SET SettingValue = '1' WHERE SettingID = 46");
    db().execute("UPDATE patient_data.tbHospitalInfo SET ClientName = 'BIRNOX'");
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_EQ(core::state().hospital.SiteCode, "BIRNOX");
    ASSERT_TRUE(core::state().ris.RisOngoingExamStatus);
    core::db().setFixedNow(db().serverNow());
    openRequestStatus([&](frmRequestStatus &w) {
        press(w.CmdToday);
        ASSERT_NO_FATAL_FAILURE(clickLine(w, "XR-240002"));
        ASSERT_TRUE(w.CmdTime->isEnabled());
        press(w.CmdTime);
        ASSERT_TRUE(w.frmDatetime->isVisibleTo(&w));
        EXPECT_EQ(w.txtStatus->text(), "Ongoing");
        EXPECT_FALSE(w.cmdStart->isEnabled());
        ASSERT_TRUE(w.cmdEnd->isEnabled());
        press(w.cmdEnd);
        EXPECT_FALSE(w.frmDatetime->isVisibleTo(&w));
        ASSERT_NO_FATAL_FAILURE(clickLine(w, "XR-240002"));
        press(w.CmdTime);
        EXPECT_EQ(w.txtStatus->text(), "Done");
        press(w.cmdCancel);

        // The case numbers: MERCADO's stored one, shown and not to be saved again.
        ASSERT_NO_FATAL_FAILURE(clickLine(w, "XR-240003", true));
        ASSERT_TRUE(w.frmPInfo->isVisibleTo(&w));
        EXPECT_EQ(w.txtCaseNum->text(), "1041");
        EXPECT_FALSE(w.txtCaseNum->isEnabled());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        press(w.cmdExit);
        // TOLENTINO's: the next number proposed in blue, "N/A" for a male patient, stored by Save.
        ASSERT_NO_FATAL_FAILURE(clickLine(w, "XR-240009", true));
        ASSERT_TRUE(w.frmPInfo->isVisibleTo(&w));
        EXPECT_EQ(w.txtCaseNum->text(), "1042");
        EXPECT_EQ(w.txtCaseNum->palette().color(QPalette::Text), QColor(0, 0, 255));
        EXPECT_EQ(w.txtPeriod->text(), "N/A");
        ASSERT_TRUE(w.cmdSave->isEnabled());
        press(w.cmdSave);
        EXPECT_FALSE(w.frmPInfo->isVisibleTo(&w));
    });
    EXPECT_FALSE(db().query("SELECT DateandTime FROM radiology.tbRadioDateofProcedureDone WHERE RequestNum = 'XR-240002'")
                     .value(0, "DateandTime")
                     .isNull());
    EXPECT_EQ(stored("AccessNum", "XR-240009"), "1042");
    EXPECT_EQ(stored("Period", "XR-240009"), "N/A");
}

} // namespace
