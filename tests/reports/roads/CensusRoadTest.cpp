// The daily census on the demo as the clerk makes and prints it: an in-patient request saved in
// F4 with a doctor's fee beside its examination, an out-patient request saved in F5 for a doctor
// from outside the hospital (code "0", his name typed), then the report browser's in-patient and
// out-patient daily census of that day printed to PDF. The census lists and counts examinations
// only, names the outside doctor as typed, and no two of its columns run together on paper.
#include "platform/report/Document.h"
#include "platform/report/Template.h"
#include "reports/frmDaily.h"
#include "reports/frmReportBrowser.h"
#include "shell/MainPanels.h"
#include "support/PlacedBoxes.h"
#include "support/windows/PrintedReports.h"
#include "support/windows/RequestRoads.h"

#include <QRegularExpression>
#include <QToolButton>
#include <limits>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

const char *const OutsideDoctor = "DR. VILLAFRANCA-O'SULLIVAN DE LOS SANTOS, MA. CONCEPCION";

class DbCensusRoad : public DbRequestRoads
{
protected:
    // MD, the doctor's code and his fee typed on the line the cursor stands on, then Enter until
    // the cursor is on the next line.
    template<class W>
    static void typeDoctorsFee(W &w, const QString &doctor, const QString &fee)
    {
        const int row = std::max(1, w.grdTable->Row());
        clickCell(*w.grdTable, row, w.engine().layout().column(F::Department));
        ASSERT_NO_FATAL_FAILURE(type(w, QStringLiteral("MD")));
        ASSERT_NO_FATAL_FAILURE(type(w, doctor));
        ASSERT_EQ(cell(w, row, F::Code), doctor) << rowsShown(*w.grdTable);
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Price)) << rowsShown(*w.grdTable);
        ASSERT_NO_FATAL_FAILURE(type(w, fee));
        for (int presses = 0; presses < 12 && w.grdTable->Row() == row; ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(w.grdTable->Row(), row + 1) << rowsShown(*w.grdTable);
    }

    // The report browser's daily census button `name`, OK on the day the daily window proposes,
    // the preview printed to `pdf`.
    void printCensus(const char *name, const QString &pdf)
    {
        frmMain &main = ui::form<frmMain>();
        ASSERT_NO_FATAL_FAILURE(activate(main));
        press(main.Panels->cmdMain[3]);
        frmReportBrowser &browser = ui::form<frmReportBrowser>();
        ASSERT_TRUE(browser.isVisible());
        QTest::mouseClick(browser.btnMenu1[1], Qt::LeftButton);
        QPushButton *census = browser.button(QLatin1String(name));
        ASSERT_TRUE(census && census->isVisible()) << name;
        frame().windows.onShow<frmDaily>([&](frmDaily &w) {
            EXPECT_EQ(w.mskRange1->text(), clock.date().toString("MM/dd/yyyy"));
            press(w.cmdOk);
            press(w.cmdCancel);
        });
        frame().windows.onShow<frmReport>([&](frmReport &report) { printedreports::printToPdf(report, pdf); });
        press(census);
        frame().windows.verify();
        frame().messages.verify();
        if (browser.isVisible())
            browser.close();
    }

    // The examinations (lines of an item on the department's price list) saved for in-patients
    // or for everyone else on the clock's day.
    qint64 examinationsOfTheDay(bool inPatients)
    {
        return db().query("SELECT COUNT(*) AS n FROM radiology.rptRequestLines L "
                          "JOIN radiology.tbBillExamListing E ON E.RevenueID = L.RevenueID AND E.ItemID = L.ItemID "
                          "JOIN radiology.tbRadiologyRevenues V ON V.RevenueID = L.RevenueID "
                          "WHERE V.Gtype = 1 AND L.Cancelled = 'N' AND L.TransDate >= :from AND L.TransDate < :to "
                          "AND (CASE WHEN L.PatientType = 'IN-PATIENT' THEN 1 ELSE 0 END) = :in",
                          {{":from", QDateTime(clock.date(), QTime())}, {":to", QDateTime(clock.date().addDays(1), QTime())},
                           {":in", inPatients ? 1 : 0}})
            .integer(0, "n");
    }

    // The census's detail lines as printed: each starts with its date and time.
    static QStringList detailLines(const QString &page)
    {
        static const QRegularExpression stamp(QStringLiteral("^\\s*\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M"));
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n')))
            if (stamp.match(line).hasMatch())
                lines << line.simplified();
        return lines;
    }
    static int countedExaminations(const QString &page)
    {
        static const QRegularExpression total(QStringLiteral("Total \\((\\d+) examinations\\)"));
        const QRegularExpressionMatch m = total.match(page);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // No word of the printed page runs across the edge between two of the template's detail
    // columns: a word that does is two columns' words printed together.
    static QStringList wordsAcrossColumns(const QString &pdf, const QString &templateName)
    {
        const std::shared_ptr<const report::Template> t =
            report::Template::load(QStringLiteral(TEST_SOURCE_DIR "/reports/") + templateName);
        std::vector<qreal> edges;
        for (const report::Band *band : t->bands())
            if (band == &t->detail)
                for (const report::Element &e : band->elements)
                    if (e.type == report::Element::Type::Text && e.rect.x() > 0)
                        edges.push_back(t->margins.left() + e.rect.x());
        static const QRegularExpression stamp(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
        QStringList across;
        for (const placedboxes::Page &page : placedboxes::ofPdf(pdf)) {
            // The detail lines: those that start with a date at the first column's edge.
            qreal first = std::numeric_limits<qreal>::max();
            for (const placedboxes::Text &word : page.texts)
                if (stamp.match(word.text).hasMatch())
                    first = std::min(first, word.box.left());
            std::vector<qreal> detailTops;
            for (const placedboxes::Text &word : page.texts)
                if (stamp.match(word.text).hasMatch() && word.box.left() < first + 1)
                    detailTops.push_back(word.box.top());
            for (const placedboxes::Text &word : page.texts) {
                const bool detail = std::any_of(detailTops.begin(), detailTops.end(),
                                                [&](qreal top) { return std::abs(top - word.box.top()) < 1; });
                for (const qreal edge : edges)
                    if (detail && word.box.left() < edge - 0.5 && word.box.right() > edge + 0.5)
                        across << QStringLiteral("\"%1\" across %2 pt").arg(word.text).arg(edge, 0, 'f', 1);
            }
        }
        return across;
    }

    TemplateFolder m_program;
    QTemporaryDir m_out;
};

TEST_F(DbCensusRoad, TheCensusCountsExaminationsNamesTheOutsideDoctorAndKeepsItsColumnsApart)
{
    ASSERT_NO_FATAL_FAILURE(printedreports::ship(m_program, {"DailyReport.rpt", "DailyReportUngroup.rpt"}));
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    // The demo's day, so that the census holds the demo's lines beside the two saved here.
    clock = QDateTime(db().serverNow().date(), QTime(10, 0));
    const auto saves = [&](QDialog &w, QPushButton *save, QPushButton *) {
        frame().messages.answerUnexpected(true);   // the exam charged before, told not refused
        press(save);
        frame().messages.answerUnexpected(false);
        EXPECT_FALSE(w.isVisible());
    };

    // F4: VILLANUEVA, Dr. D0004's fee of 500.00, then the chest PA lateral.
    inPatient(QStringLiteral("XR002"), saves, [](QDialog &w) { typeDoctorsFee(dynamic_cast<frmInPatient &>(w), "D0004", "500"); });
    frame().windows.verify();
    const db::Recordset fee = db().query(
        "SELECT COUNT(*) AS n FROM billing.tbPatientCharges WHERE IDNum = '2400501' AND ItemID = 'D0004' AND Amount = 500");
    ASSERT_EQ(fee.integer(0, "n"), 1) << "the doctor's fee was saved";
    // F5: NAVARRO's chest PA requested by an outside doctor, code "0" and her name, as long as
    // the census's column is narrow.
    outPatient(QStringLiteral("XR001"), [&](QDialog &w, QPushButton *save, QPushButton *savePrint) {
        typeInto(dynamic_cast<frmOutPatient &>(w).txtDoctor, QString::fromLatin1(OutsideDoctor));
        saves(w, save, savePrint);
    });
    frame().windows.verify();

    core::db().setFixedNow(clock);
    struct Case
    {
        const char *button;
        bool inPatients;
        const char *patient;       // the saved request's patient, on a line of its own
        const char *requestedBy;   // what the page names the requesting doctor by
    };
    const Case cases[] = {
        {"cmdInDaily", true, "VILLANUEVA", nullptr},
        {"cmdOutDaily", false, "NAVARRO", "VILLAFRANCA-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        const QString pdf = m_out.filePath(QLatin1String(c.button) + ".pdf");
        ASSERT_NO_FATAL_FAILURE(printCensus(c.button, pdf));
        const QString page = printedreports::pdfText(pdf);
        const QStringList lines = detailLines(page);
        // Every line listed is an examination, and the total counts those lines.
        EXPECT_EQ(countedExaminations(page), lines.size()) << page.toStdString();
        EXPECT_EQ(lines.size(), examinationsOfTheDay(c.inPatients)) << page.toStdString();
        QStringList saved = lines.filter(QLatin1String(c.patient));
        ASSERT_FALSE(saved.isEmpty()) << page.toStdString();
        if (c.requestedBy)
            EXPECT_TRUE(page.contains(QLatin1String(c.requestedBy))) << page.toStdString();
        const QStringList across = wordsAcrossColumns(pdf, QStringLiteral("DailyReportUngroup.rpt"));
        EXPECT_TRUE(across.isEmpty()) << across.join('\n').toStdString() << "\n" << page.toStdString();
    }
}

} // namespace
