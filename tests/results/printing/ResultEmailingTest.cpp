#include "results/printing/ResultEmailing.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DefaultComponents.h"
#include "platform/mail/SmtpMailSender.h"
#include "results/entry/ResultWindowFixture.h"
#include "results/printing/ResultClasses.h"
#include "support/ReportText.h"
#include "support/SmtpSink.h"
#include "support/TestFrame.h"
#include "support/WindowSystemInput.h"
#include "support/windows/PrintedReports.h"
#include "support/windows/TemplateFolder.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "worklists/WorklistSearch.h"
#include "worklists/frmStatusPatientList.h"

#include <QTimer>

#include "platform/rtf/PlainText.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/StoredForm.h"
#include "reports/frmReport.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The program's components, but a classes component whose mail goes to the test's sink.
class SinkFactory final : public components::DefaultFactory
{
public:
    explicit SinkFactory(quint16 port) : m_port(port) {}
    std::unique_ptr<TAVEMOClasses::clsTAVEMO> createClasses() override
    {
        const quint16 port = m_port;
        return std::make_unique<TAVEMOClasses::ResultClasses>([port] {
            mail::MailSettings s;
            s.host = QStringLiteral("127.0.0.1");
            s.port = port;
            s.tls = mail::MailSettings::Tls::None;
            s.user = QStringLiteral("radiology");
            s.password = QStringLiteral("mail-Secret-7");
            // Time for a loaded machine running the sanitized build; the sender's own tests
            // try the time limits.
            s.connectTimeoutMs = 20'000;
            s.sendTimeoutMs = 60'000;
            return std::make_unique<mail::SmtpMailSender>(s);
        });
    }

private:
    quint16 m_port;
};

QByteArray attachment(const QByteArray &data)
{
    const qsizetype at = data.indexOf("Content-Type: application/pdf");
    const qsizetype start = data.indexOf("\r\n\r\n", at) + 4;
    const qsizetype end = data.indexOf("\r\n--", start);
    return QByteArray::fromBase64(data.mid(start, end - start).replace("\r\n", ""));
}

QByteArray bodyPart(const QByteArray &data)
{
    const qsizetype at = data.indexOf("Content-Type: text/plain; charset=UTF-8");
    const qsizetype start = data.indexOf("\r\n\r\n", at) + 4;
    const qsizetype end = data.indexOf("\r\n--", start);
    return QByteArray::fromBase64(data.mid(start, end - start).replace("\r\n", ""));
}

// A stored result's text as it reads.
QString resultText(const QString &stored)
{
    QTextDocument document;
    rtf::read(rtf::fromStored(stored), document);
    return rtf::plainText(document);
}

// The worklist's X-ray department on the demo, MERCADO's verified chest film (XR-240007,
// admission 24101OP) with her two addresses, the program folder the test's own.
class DbResultEmailing : public DbResultWindow
{
protected:
    DbResultEmailing() : factory(sink.port()), previousFactory(components::setFactory(&factory))
    {
        core::State &s = core::state();
        s.department.CurrentRevenueID = QStringLiteral("XR");
        s.department.CurrentResultTableName = QStringLiteral("tbXRResult");
        s.ris.RisEmailSender = QStringLiteral("radiology@demo-hospital.example");
        s.ris.RisEmailFooter = QStringLiteral("Saint Demo General Hospital, Department of Radiology");
        s.department.CurrentRequestTableName = QStringLiteral("tbXRRequest");
        // The e-mailed result is laid out by the printed one.
        printedreports::ship(folder, {"RadioResult.rpt", "RadioResultx1.rpt"});
    }
    ~DbResultEmailing() override { components::setFactory(previousFactory); }

    QString released(const QString &request = "XR-240007")
    {
        return db().query("SELECT isReleased FROM radiology.tbXRResult WHERE RequestNum = :r", {{":r", request}})
            .text(0, "isReleased");
    }
    QString pdfPath(const QString &request = "XR-240007") const
    {
        return folder.folder.filePath("Results_PDF/100103_XR" + request + ".pdf");
    }

    SmtpSink sink;
    SinkFactory factory;
    components::Factory *previousFactory;
    TemplateFolder folder;
};

} // namespace

// The demo film through the sink: the message's headers and body, the PDF showing the patient
// and her result, the line released only then; the password is in the log-in and nowhere else.
TEST_F(DbResultEmailing, SendsTheResultAsAPdfAndReleasesIt)
{
    const QString before = released();
    EXPECT_EQ(printing::EmailResult("1", "100103", "XR-240007", "24101OP", true), 0);
    frame().messages.verify();
    const SmtpSink::Received got = sink.received();
    ASSERT_TRUE(got.delivered);
    EXPECT_EQ(got.password, "mail-Secret-7");
    EXPECT_EQ(got.recipients, (QStringList{"alma.mercado@example.org", "mercado.family@example.net"}));
    EXPECT_TRUE(got.data.contains("Subject: Email Result of MERCADO, ALMA REYES - [CHEST PA/LATERAL]\r\n"))
        << got.data.left(600).toStdString();
    const QString body = QString::fromUtf8(bodyPart(got.data));
    EXPECT_TRUE(body.startsWith("Patient Name: MERCADO, ALMA REYES\r\n\r\nVerification Date: ")) << body.toStdString();
    EXPECT_TRUE(body.contains("\r\nDepartment: X-RAY\r\nProcedure Name: CHEST PA/LATERAL\r\n\r\n\r\n"
                              "Saint Demo General Hospital, Department of Radiology"));
    ASSERT_TRUE(QFile::exists(pdfPath()));
    EXPECT_EQ(QFile::permissions(pdfPath()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QFile sent(folder.folder.filePath("sent.pdf"));
    sent.open(QIODevice::WriteOnly);
    sent.write(attachment(got.data));
    sent.close();
    const QString text = reporttext::pdfText(sent.fileName());
    EXPECT_TRUE(text.contains("MERCADO, ALMA REYES")) << text.toStdString();
    EXPECT_TRUE(text.contains("Resolving right lower lobe pneumonia."));
    EXPECT_NE(before, "1");
    EXPECT_EQ(released(), "1");
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRadioResult WHERE UserID = 'AdminEmail'").integer(0, "n"), 1);
}

// The release mark follows the e-mail charge, and comes only with a message the server took;
// what stops the e-mail before it is sent leaves the line as it was.
TEST_F(DbResultEmailing, TheLineIsReleasedOnlyWhenTheServerTookTheMessage)
{
    struct Case
    {
        const char *name;
        bool charge;
        SmtpSink::Refuse refuse;
        std::function<void()> before;
        const char *message;      // the message shown, or null
        const char *mark;         // isReleased afterwards; null: as it was
        bool sent;
    };
    const Case cases[] = {
        {"with a charge", true, SmtpSink::Refuse::Nothing, {}, nullptr, "1", true},
        {"without a charge", false, SmtpSink::Refuse::Nothing, {}, nullptr, "2", true},
        {"log-in refused", true, SmtpSink::Refuse::Login, {}, "refused the log-in: 535", nullptr, false},
        {"recipient refused", true, SmtpSink::Refuse::Recipient, {}, "refused the recipient mercado.family@example.net",
         nullptr, false},
        {"message refused", true, SmtpSink::Refuse::Message, {}, "refused the message: 554", nullptr, false},
        {"no address", true, SmtpSink::Refuse::Nothing,
         [this] { db().execute("DELETE FROM radiology.tbRISPatientEmailAddresses"); },
         "Patient email address not found.", nullptr, false},
        {"an address with a separator", true, SmtpSink::Refuse::Nothing,
         [this] {
             db().execute("UPDATE radiology.tbRISPatientEmailAddresses SET EmailAddress = 'a@x.org;b@y.org' "
                            "WHERE HospNum = '100103' AND AddressIndex = 1");
         },
         "holds a character an address cannot hold", nullptr, false},
        {"no sender", true, SmtpSink::Refuse::Nothing, [] { core::state().ris.RisEmailSender.clear(); },
         "Please contact IT System Administrator for Sender/Subject/Body Message Defaults.", nullptr, false},
        // The worklist's row still reads verified; the stored line decides.
        {"withdrawn and drafted again since the list was loaded", true, SmtpSink::Refuse::Nothing,
         [this] { db().execute("UPDATE radiology.tbXRRequest SET Status = 'Y' WHERE RequestNum = 'XR-240007'"); },
         "The result of this request line is a draft", nullptr, false},
        {"cancelled since the list was loaded", true, SmtpSink::Refuse::Nothing,
         [this] { db().execute("UPDATE radiology.tbXRRequest SET swfin = 'C' WHERE RequestNum = 'XR-240007'"); },
         "This request line was cancelled", nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undo(db());
        core::state().ris.RisEmailSender = QStringLiteral("radiology@demo-hospital.example");
        sink.refuse(c.refuse, "mercado.family@example.net");
        if (c.before)
            c.before();
        const QString before = released();
        const int conversations = sink.conversations();
        if (c.message)
            frame().messages.expect(c.message);
        printing::EmailResult("1", "100103", "XR-240007", "24101OP", c.charge);
        frame().messages.verify();
        EXPECT_EQ(released(), c.mark ? QString(c.mark) : before);
        EXPECT_EQ(sink.received().delivered && sink.conversations() > conversations, c.sent);
        if (c.message) {
            EXPECT_FALSE(frame().messages.shown().back().text.contains("mail-Secret-7"));
        }
    }
}

// Two e-mails of one admission: the second PDF shows its own result, not the first one's.
TEST_F(DbResultEmailing, EachEmailOfAnAdmissionShowsItsOwnResult)
{
    db().execute("DELETE FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240003' AND RevenueID = 'XR'");
    db().execute("UPDATE radiology.tbXRRequest SET Status = 'V', swfin = 'Y' WHERE RequestNum = 'XR-240003'");
    insert("radiology.tbRadiologyResults", {{"RequestNum", "XR-240003"}, {"RevenueID", "XR"}, {"HospNum", "100103"},
                                            {"Interpretation", "Clear lungs on the PA film."}, {"VerifyByID", "1003"}});
    printing::EmailResult("1", "100103", "XR-240007", "24101OP", true);
    printing::EmailResult("1", "100103", "XR-240003", "24101OP", false);
    frame().messages.verify();
    const QString second = reporttext::pdfText(pdfPath("XR-240003"));
    EXPECT_TRUE(second.contains("Clear lungs on the PA film.")) << second.toStdString();
    EXPECT_FALSE(second.contains("Resolving right lower lobe pneumonia."));
}

TEST_F(DbResultEmailing, UnknownPatientOrResultWritesNothing)
{
    frame().messages.expect("Patient information not Found. (Ref : spRadio_PatientInfo)");
    printing::EmailResult("1", "999999", "XR-240007", "24101OP", true);
    frame().messages.expect("Patient Result information not Found. (Ref : spRadio_InquiryResult)");
    printing::EmailResult("1", "100103", "XR-999999", "24101OP", true);
    frame().messages.verify();
    EXPECT_EQ(sink.conversations(), 0);
    EXPECT_FALSE(QFile::exists(folder.folder.filePath("Results_PDF")));
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRadioResult").integer(0, "n"), 0);
}

TEST_F(DbResultEmailing, DerivedTexts)
{
    struct Address { const char *house, *barangay, *zip, *line; };
    for (const Address &c : {Address{"8 Mabuhay St.", "San Isidro", "1870", "8 Mabuhay St., San Isidro, ANTIPOLO, RIZAL"},
                             {"", "San Isidro", "1870", "San Isidro, ANTIPOLO, RIZAL"},
                             {"8 Mabuhay St.", "", "", "8 Mabuhay St., "},
                             {"", "", "", ""}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(printing::emailAddressLine(c.house, c.barangay, c.zip, "ANTIPOLO", "RIZAL"), c.line);
    }
    EXPECT_EQ(printing::resultPdfName("123", "XR", "456"), "123_XR456.pdf");
}

// The e-mailed copy is the copy the result window's Preview writes for the same line, value for
// value, whatever the line holds: as the demo stores it, with only a fourth co-reader and an
// outside doctor, with a civil status, and with a name typed with an apostrophe. The e-mail's
// subject and body name the patient as typed.
TEST_F(DbResultEmailing, TheEmailedCopyIsThePrintedOne)
{
    struct Case
    {
        const char *name;
        std::function<void()> change;
        const char *patient;      // as the subject and the page name her
    };
    const Case cases[] = {
        {"the demo's line", {}, "MERCADO, ALMA REYES"},
        {"a fourth co-reader and an outside doctor",
         [this] {
             db().execute("UPDATE radiology.tbRadiologyResults SET RadCode2 = NULL WHERE RequestNum = 'XR-240007'");
             db().execute("UPDATE radiology.tbXRRequest SET resident = NULL, CoRadiologist1 = NULL, "
                          "CoRadiologist2 = 'D0007', RequestDoctorCode = '0', DoctorName = 'DR. WALK-IN' "
                          "WHERE RequestNum = 'XR-240007'");
             db().execute("UPDATE patient_data.tbMaster SET CivilStatus = '2' WHERE HospNum = '100103'");
         },
         "MERCADO, ALMA REYES"},
        {"a name typed with an apostrophe",
         [this] {
             db().execute("UPDATE patient_data.tbMaster SET LastName = 'O`MERCADO' WHERE HospNum = '100103'");
             db().execute("UPDATE radiology.tbXRRequest SET LastName = 'O`MERCADO' WHERE HospNum = '100103'");
         },
         "O'MERCADO, ALMA REYES"},
    };
    core::state().ris.RisResultPrintMode = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undo(db());
        if (c.change)
            c.change();
        // The radiologist's Preview of the line, its page closed unread.
        const QPointer<frmResultEntry> w = open("XR", "XR-240007", "V");
        ASSERT_TRUE(w);
        w->department.setup.SetupResultFormatted = false;
        frame().windows.onShow<frmReport>([](frmReport &report) { report.cmdClose->click(); });
        QTest::mouseClick(w->cmdPrint1, Qt::LeftButton);
        frame().windows.verify();
        w->close();

        const int conversations = sink.conversations();
        printing::EmailResult("1", "100103", "XR-240007", "24101OP", true);
        frame().messages.verify();
        ASSERT_EQ(sink.conversations(), conversations + 1);

        const db::Recordset printed = db().query("SELECT * FROM radiology.tbRadioResult WHERE UserID = '1003'");
        const db::Recordset emailed = db().query("SELECT * FROM radiology.tbRadioResult WHERE UserID = 'AdminEmail'");
        ASSERT_EQ(printed.count(), 1);
        ASSERT_EQ(emailed.count(), 1);
        for (const QString &column : printed.columns()) {
            if (column.compare("ID", Qt::CaseInsensitive) == 0 || column.compare("UserID", Qt::CaseInsensitive) == 0)
                continue;
            SCOPED_TRACE(column.toStdString());
            if (column.compare("Interpretation", Qt::CaseInsensitive) == 0)
                EXPECT_EQ(resultText(emailed.text(0, column)).toStdString(), resultText(printed.text(0, column)).toStdString());
            else
                EXPECT_EQ(emailed.text(0, column).toStdString(), printed.text(0, column).toStdString());
        }

        const SmtpSink::Received got = sink.received();
        EXPECT_TRUE(got.data.contains(("Subject: Email Result of " + QString(c.patient) + " - [CHEST PA/LATERAL]\r\n").toUtf8()))
            << got.data.left(600).toStdString();
        EXPECT_TRUE(QString::fromUtf8(bodyPart(got.data)).startsWith("Patient Name: " + QString(c.patient) + "\r\n"));
        QFile sent(folder.folder.filePath("sent.pdf"));
        ASSERT_TRUE(sent.open(QIODevice::WriteOnly));
        sent.write(attachment(got.data));
        sent.close();
        const QString text = reporttext::pdfText(sent.fileName());
        EXPECT_TRUE(text.contains(c.patient)) << text.toStdString();
        // The page's request date is the line's, and it has no exam date where the line has no
        // exam start, as the printed page.
        const QString requested = db().query("SELECT TransDate FROM radiology.tbXRRequest WHERE RequestNum = 'XR-240007'")
                                      .dateTime(0, "TransDate").toString("MM/dd/yyyy");
        EXPECT_TRUE(text.contains(QRegularExpression("Request date:[ |]*" + QRegularExpression::escape(requested))))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression("Exam date:[ |]*\\d"))) << text.toStdString();
    }
}

// One press of the worklist's Email sends one message, with the worklist's poll running: a
// second press of the button made while the first message went (a double click, an impatient
// click on a window that shows only the hourglass) sends nothing, and a press after it has gone
// sends the result again.
TEST_F(DbResultEmailing, OnePressOfTheWorklistsEmailSendsOneMessage)
{
    using namespace worklist::Col;
    core::State &s = core::state();
    s.ris.RisEmailResults = true;
    s.rights.RightEmailResults = true;
    s.department.CurrentDepartmentGtype = QStringLiteral("1");
    frmStatusPatientList window;
    window.Form_Load();
    window.show();
    QStringList cells;
    for (int i = 0; i < window.grdRequest->Cols(); ++i)
        cells << QString();
    for (const auto &[col, text] : std::vector<std::pair<int, QString>>{
             {Status, "V"}, {AdmissionNumber, "24101OP"}, {HospNum, "100103"}, {RequestNum, "XR-240007"},
             {Section, "XR"}, {IsRequestEmail, "1"}})
        cells[col] = text;
    window.grdRequest->setRows(1);
    window.grdRequest->AddItem(cells.join('\t'));
    window.grdRequest->setRow(1);
    // The poll of pending ward requests ticks whenever the loop runs.
    window.Timer1->setInterval(0);
    window.Timer1->start();

    qint64 clock = 1'000'000;
    ui::setInputClock([&clock] { return clock; });
    windowsystem::moveOver(window);
    int commands = 0;
    ui::watchCommands([&](QWidget &running) {
        // The second press of the button, made as the message goes; the send takes 8 seconds.
        if (&running == &window && ++commands == 1) {
            windowsystem::queueClick(*window.cmdESend, clock + 150);
            clock += 8000;
        }
    });
    const auto loop = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    windowsystem::queueClick(*window.cmdESend, clock);
    loop();
    ui::watchCommands({});
    frame().messages.verify();
    EXPECT_EQ(sink.conversations(), 1);
    EXPECT_EQ(released(), "1");

    // Pressed again once it went: sent again, after the note that it was.
    clock += 2000;
    frame().messages.expect("Result already been sent");
    windowsystem::queueClick(*window.cmdESend, clock);
    loop();
    frame().messages.verify();
    EXPECT_EQ(sink.conversations(), 2);
    window.Timer1->stop();
    ui::setInputClock({});
}
