/*
 * Checks the boundary that keeps exceptions out of Qt's event handling. Handlers connected through
 * ui::connect, and callables run by ui::guarded, may throw: the failure ends there, is written to
 * the diagnostics and is shown as an error message, unless one is already open.
 * errors::ignoringFailure also catches, but only writes to the log. Messages a test expects are
 * announced to the test frame before the failing call, because they are shown during that call.
 */
#include "platform/db/Error.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/Guard.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Q_OBJECT gives the class its own name in the meta-object, where it would otherwise read QWidget;
// a test looks for that name in the log. As the class is declared in a .cpp file, the moc output
// has to be included at the end.
class frmWithButton : public QWidget
{
    Q_OBJECT
public:
    frmWithButton() { cmdSave = new QPushButton(this); }
    QPushButton *cmdSave;
};

} // namespace

TEST(Guard, EscapingExceptionShowsOneErrorMessageIsLoggedAndTheProgramGoesOn)
{
    frmWithButton window;
    int runs = 0;
    ui::connect(window.cmdSave, &QPushButton::clicked, &window, [&] {
        ++runs;
        throw db::Error(db::Error::Kind::Constraint, QStringLiteral("UNIQUE constraint failed: tbrequests.refnum"),
                        QStringLiteral("INSERT INTO radiology.tbrequests (refnum) VALUES (:refnum)"));
    });
    frame().messages.expect(QStringLiteral("UNIQUE constraint failed: tbrequests.refnum"));
    window.cmdSave->click();

    ASSERT_EQ(frame().messages.shown().size(), 1u);
    const ui::Message &shown = frame().messages.shown().front();
    EXPECT_EQ(shown.title, QStringLiteral("Vezarorizi Ruzader Azaduz"));
    EXPECT_EQ(shown.style, ui::Ok | ui::Critical);
    EXPECT_TRUE(shown.text.startsWith(QString::fromLatin1(errors::ErrorText)));
    EXPECT_FALSE(shown.text.contains(QStringLiteral("INSERT")));  // the statement is for the log

    // The log carries more than the message box: the window's class, the database's error and the
    // statement that failed.
    const QString log = frame().diagnostics();
    EXPECT_TRUE(log.contains(QStringLiteral("frmWithButton")));
    EXPECT_TRUE(log.contains(QStringLiteral("UNIQUE constraint failed")));
    EXPECT_TRUE(log.contains(QStringLiteral("INSERT INTO radiology.tbrequests")));

    // The connection must outlive the failure: a second click runs the handler again and shows its
    // own message.
    frame().messages.expect(QStringLiteral("UNIQUE"));
    window.cmdSave->click();
    EXPECT_EQ(runs, 2);
}

TEST(Guard, AnythingThrownIsCaught)
{
    frame().messages.expect(QStringLiteral("unknown error"));
    // An int is no std::exception and has no text to show, hence "unknown error". The result tells
    // whether the callable ran to its end, and a null window is accepted.
    EXPECT_FALSE(ui::guarded(nullptr, [] { throw 42; }));
    EXPECT_TRUE(ui::guarded(nullptr, [] {}));
}

// Handlers are member functions or callables, with the signal's arguments or without.
TEST(Guard, HandlerGetsTheSignalsArgumentsWhenItTakesThem)
{
    struct frmEntry : QWidget
    {
        frmEntry() { txtCode = new QLineEdit(this); }
        void txtCode_Change(const QString &text) { seen.push_back(text); }
        void txtCode_Changed() { seen.push_back(QStringLiteral("member")); }
        QLineEdit *txtCode;
        QStringList seen;
    } window;
    // Qt calls slots in the order they were connected, so the list checked below follows the order
    // of these four calls. Handlers without a parameter simply do not get the text.
    ui::connect(window.txtCode, &QLineEdit::textChanged, &window, &frmEntry::txtCode_Change);
    ui::connect(window.txtCode, &QLineEdit::textChanged, &window, &frmEntry::txtCode_Changed);
    ui::connect(window.txtCode, &QLineEdit::textChanged, &window,
                [&](const QString &text) { window.seen.push_back(QLatin1String("lambda ") + text); });
    ui::connect(window.txtCode, &QLineEdit::textChanged, &window, [&] { window.seen.push_back(QStringLiteral("bare")); });

    window.txtCode->setText(QStringLiteral("XR"));
    EXPECT_EQ(window.seen, QStringList({QStringLiteral("XR"), QStringLiteral("member"), QStringLiteral("lambda XR"),
                                        QStringLiteral("bare")}));
}

// A timer failing again while the error message is open must not pile messages up.
TEST(Guard, FailureWhileAnErrorMessageIsOpenIsLoggedNotShown)
{
    struct Reentering final : ui::MessageService
    {
        ui::Answer show(QWidget *, const ui::Message &) override
        {
            ++shown;
            // Fails again while the first message is still open. If this failure were shown too,
            // show would call itself without end.
            ui::guarded(nullptr, [] { throw std::runtime_error("second failure"); });
            return ui::Answer::Ok;
        }
        int shown = 0;
    } service;
    ui::setMessageService(&service);

    ui::guarded(nullptr, [] { throw std::runtime_error("first failure"); });
    EXPECT_EQ(service.shown, 1);
    EXPECT_TRUE(frame().diagnostics().contains(QStringLiteral("first failure")));
    EXPECT_TRUE(frame().diagnostics().contains(QStringLiteral("second failure")));
}

TEST(Guard, FailurePassedOverIsLoggedAndShowsNothing)
{
    // The given name goes into the log line marked "passed over", and the false result lets the
    // caller know that the step did not finish.
    const bool finished = errors::ignoringFailure(QStringLiteral("clsFunction.Update_LogFile"), [] {
        throw db::Error(db::Error::Kind::ConnectionLost, QStringLiteral("server closed the connection"));
    });
    EXPECT_FALSE(finished);
    const QString log = frame().diagnostics();
    EXPECT_TRUE(log.contains(QStringLiteral("clsFunction.Update_LogFile, passed over")));
    EXPECT_TRUE(log.contains(QStringLiteral("server closed the connection")));
}

#include "GuardTest.moc"
