// The clerk saves while another workstation's write holds the database, and while the save waits
// presses Escape and Return and clicks, on the main window and on the request window itself. The
// window system hands these to the program only once the save is over; none of them acts: the
// exam is charged once, the window closes as its save closes it, and the program goes on at its
// main window without a question (Escape there asks "Want to Exit Program?").

#include "platform/ui/Guard.h"
#include "support/WindowSystemInput.h"
#include "support/windows/RequestRoads.h"

#include <QPointer>
#include <chrono>
#include <future>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Another workstation's write transaction, held on a thread of its own for `hold`: on the
// embedded file its write lock (a save waits for it), on the server a lock on the charges table
// that a save's insert waits for. `pressedAt` is a moment mid-way, while the save waits.
class HeldWrite
{
public:
    HeldWrite(TestDatabase &database, std::chrono::milliseconds hold)
        : m_other(database.connectAgain()), m_onServer(database.onServer())
    {
        std::future<void> held = m_locked.get_future();
        m_thread = std::thread([this, hold] {
            db::Transaction write(*m_other);
            if (m_onServer)
                m_other->executeRaw(QStringLiteral("LOCK TABLE billing.tbPatientCharges IN EXCLUSIVE MODE"));
            m_locked.set_value();
            std::this_thread::sleep_for(hold / 3);
            m_pressedAt = ui::inputNow();
            std::this_thread::sleep_for(hold - hold / 3);
        });
        held.wait();
    }
    ~HeldWrite()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    HeldWrite(const HeldWrite &) = delete;
    HeldWrite &operator=(const HeldWrite &) = delete;

    qint64 pressedAt()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_pressedAt;
    }

private:
    std::unique_ptr<db::Connection> m_other;
    const bool m_onServer;
    std::promise<void> m_locked;
    qint64 m_pressedAt = 0;
    std::thread m_thread;
};

class DbInputWhileSaveWaits : public DbRequestRoads
{
protected:
    qint64 count(const QString &sql, const db::Params &params)
    {
        return db().query(sql, params).integer(0, "n");
    }
};

// F4 (VILLANUEVA) and the charge account (CRUZADO), an exam each had not had: Save waits about a second and a
// half for another workstation's write; what was pressed meanwhile reaches the program after the
// save and does nothing. Escape pressed now on the main window still asks its question.
TEST_F(DbInputWhileSaveWaits, WhatWasPressedWhileTheSaveWaitedDoesNothingAfterIt)
{
    struct Window
    {
        const char *name;
        void (DbInputWhileSaveWaits::*open)(const QString &, const Road &, const First &);
        const char *idNum;
        const char *exam;
        const char *said;   // the message the save ends with, or none
    };
    const Window windows[] = {
        {"in-patient (F4)", &DbInputWhileSaveWaits::inPatient, "2400501", "XR002", nullptr},
        {"charge account", &DbInputWhileSaveWaits::chargeAccount, "24702OP", "XR002", "Requests have been saved."},
    };
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frmMain &main = ui::form<frmMain>();
    const QString charged =
        QStringLiteral("SELECT COUNT(*) AS n FROM billing.tbPatientCharges WHERE IDNum = :id AND ItemID = :item");
    for (const Window &window : windows) {
        SCOPED_TRACE(window.name);
        const db::Params exam{{":id", QString::fromLatin1(window.idNum)}, {":item", QString::fromLatin1(window.exam)}};
        const qint64 before = count(charged, exam);
        QPointer<QDialog> entry;
        QPointer<QPushButton> entrySave;
        qint64 pressedAt = 0;
        (this->*window.open)(QString::fromLatin1(window.exam), [&](QDialog &w, QPushButton *save, QPushButton *) {
            entry = &w;
            entrySave = save;
            windowsystem::moveOver(main);
            windowsystem::moveOver(w);
            HeldWrite held(database(), 1500ms);
            if (window.said)
                frame().messages.expect(QString::fromLatin1(window.said));
            press(save);
            pressedAt = held.pressedAt();
            frame().messages.verify();
            EXPECT_FALSE(w.isVisible());
        }, {});
        ASSERT_GT(pressedAt, 0);
        ASSERT_GE(ui::inputNow() - pressedAt, ui::InputWaitMs);

        // What the clerk pressed while the save waited, as the window system hands it over now.
        windowsystem::queueKey(main, Qt::Key_Escape, pressedAt);
        windowsystem::queueKey(main, Qt::Key_Return, pressedAt);
        windowsystem::queueClick(*main.Panels->cmdReceivableEntry, pressedAt);
        if (entry) {
            windowsystem::queueKey(*entry, Qt::Key_Return, pressedAt);
            windowsystem::queueKey(*entry, Qt::Key_Escape, pressedAt);
        }
        if (entrySave)
            windowsystem::queueClick(*entrySave, pressedAt);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // No question, no window (both would fail the test as unexpected), one charge.
        EXPECT_TRUE(main.isVisible());
        EXPECT_FALSE(frame().quit.quitCalled());
        EXPECT_EQ(count(charged, exam), before + 1);
        frame().windows.verify();
    }

    // The same key pressed now reaches the main window.
    frame().messages.expect(QStringLiteral("Want to Exit Program?"), ui::Answer::No);
    windowsystem::queueKey(main, Qt::Key_Escape, ui::inputNow());
    QCoreApplication::processEvents();
    frame().messages.verify();
    EXPECT_FALSE(frame().quit.quitCalled());
}

} // namespace
