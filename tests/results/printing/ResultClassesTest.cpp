#include "results/printing/ResultClasses.h"

#include "platform/mail/MailSender.h"
#include "platform/ui/Windows.h"
#include "reports/frmReport.h"
#include "results/entry/ResultWindowFixture.h"
#include "support/ReportText.h"
#include "support/TestFrame.h"
#include "support/windows/TemplateFolder.h"

#include <gtest/gtest.h>

namespace {

class RecordingSender final : public mail::MailSender
{
public:
    void send(const mail::MailMessage &message) override
    {
        if (refuse)
            throw mail::Error("The mail server m:465 refused the message: 554");
        sent.push_back(message);
    }
    QString lastAnswer() const override { return QStringLiteral("250 queued"); }
    std::vector<mail::MailMessage> sent;
    bool refuse = false;
};

class DbResultClasses : public DbResultWindow
{
protected:
    DbResultClasses() : classes([this] { return std::unique_ptr<mail::MailSender>(new Forward(sender)); }) {}

    struct Forward final : mail::MailSender
    {
        explicit Forward(RecordingSender &to) : to(to) {}
        void send(const mail::MailMessage &m) override { to.send(m); }
        QString lastAnswer() const override { return to.lastAnswer(); }
        RecordingSender &to;
    };

    RecordingSender sender;
    TAVEMOClasses::ResultClasses classes;
};

} // namespace

// The site's template opened by the path as given, its values in order, in a report window;
// a path with no file is told as the launcher tells it.
TEST_F(DbResultClasses, OpenMainReportShowsTheTemplateByItsPath)
{
    TemplateFolder folder;
    folder.writeSlip("customised/RadioResult.rpt", {"A", "B", "C", "D", "E", "F", "G"});
    QString path = folder.folder.path() + "\\reports\\customised\\RadioResult.rpt";
    QStringList shown;
    frame().windows.onShow<frmReport>([&](frmReport &w) {
        shown = reporttext::documentLines(*w.document());
        w.close();
    });
    classes.UseDefaultDatabase = true;
    classes.OpenMainReport(path, QString(), {"", "RADIOLOGY", "Hospital", "Address", "1003", "24101OP", "41"});
    frame().windows.verify();
    EXPECT_EQ(shown.mid(0, 7), (QStringList{"A=", "B=RADIOLOGY", "C=Hospital", "D=Address", "E=1003", "F=24101OP", "G=41"}));

    QString missing = folder.folder.path() + "\\reports\\RadioResult.rpt";
    frame().messages.expect("RadioResult.rpt not exists. Please contact IT Department.");
    classes.OpenMainReport(missing, QString(), {});
    frame().messages.verify();
}

// EMAIL sends to each address of the list with the attachments added, then runs the release
// statement with its values bound; a refused message runs nothing.
TEST_F(DbResultClasses, EmailRunsTheStatementOnlyAfterTheMessageWent)
{
    QString pdf = "/tmp/x.pdf", sender_ = "radiology@demo-hospital.example", to = "a@x.org;b@y.org;",
            subject = "Result", body = "Body";
    classes.QueryAfterEmailSent = {"UPDATE radiology.tbXRResult SET isReleased = :mark WHERE RequestNum = :request",
                                   {{":mark", "2"}, {":request", "XR-240007"}}};
    classes.Remarks = "|REQ,ID,HN,DE,UID|XR-240007|24101OP|100103|XR";
    sender.refuse = true;
    classes.AddAttachement(pdf);
    EXPECT_THROW(classes.EMAIL(sender_, to, subject, body), mail::Error);
    const auto mark = [this] {
        return db().query("SELECT isReleased FROM radiology.tbXRResult WHERE RequestNum = 'XR-240007'").text(0, "isReleased");
    };
    EXPECT_NE(mark(), "2");

    sender.refuse = false;
    classes.AddAttachement(pdf);
    classes.EMAIL(sender_, to, subject, body);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].recipients, (QStringList{"a@x.org", "b@y.org"}));
    EXPECT_EQ(sender.sent[0].attachments, QStringList{pdf});
    EXPECT_EQ(mark(), "2");
}
