#include "platform/ui/MessageBox.h"
#include "platform/ui/OverlayPanel.h"
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"
#include "support/AsksOnClose.h"
#include "support/TestFrame.h"
#include "support/WindowSystemInput.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A pick list as the program's windows are built: the caller writes Criteria, the window starts
// each showing from its design state, and OK hands back Valid and ResultCode.
class frmPick : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    frmPick()
    {
        txtCode = new QLineEdit(this);
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        connect(cmdOK, &QPushButton::clicked, this, [this] {
            ResultCode = txtCode->text();
            Valid = true;
            accept();
        });
    }
    void Form_Load() override
    {
        ++loads;
        Valid = false;
        txtCode->setText(Criteria);
        if (Criteria == QLatin1String("REFUSE"))
            ui::unload(*this);
    }

    QString Criteria;
    bool Valid = false;
    QString ResultCode;
    int loads = 0;
    QLineEdit *txtCode;
    QPushButton *cmdOK;
};

class frmReport : public QWidget
{
    Q_OBJECT
};

// A window holding unsaved work, not a dialog: it waits in the runner's own loop.
class frmEntry : public AsksOnClose<QWidget>
{
};

class frmNotYetBuilt : public ui::PlaceholderWindow
{
public:
    frmNotYetBuilt() : PlaceholderWindow(QStringLiteral("frmNotYetBuilt")) {}
    QString HospNum;
    bool Valid = false;
};

// A window whose activation gives the keyboard to its first box, as a search window's does, and
// a cell the clerk types lines in.
class frmLines : public QWidget
{
public:
    frmLines()
    {
        txtName = new QLineEdit(this);
        txtCell = new QLineEdit(this);
        txtCell->move(0, 40);
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        cmdOK->move(0, 80);
    }
    QLineEdit *txtName;
    QLineEdit *txtCell;
    QPushButton *cmdOK;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && !ui::returnsFromCover(*this))
            txtName->setFocus();
        return QWidget::event(event);
    }
};

// A dialog as the program builds them: push buttons, one of them named the default or none.
class frmButtons : public QDialog
{
public:
    explicit frmButtons(bool namesDefault)
    {
        txtBox = new QLineEdit(this);
        cmdFirst = new QPushButton(QStringLiteral("First"), this);
        cmdSecond = new QPushButton(QStringLiteral("Second"), this);
        cmdSecond->move(0, 40);
        if (namesDefault)
            cmdSecond->setDefault(true);
        connect(cmdFirst, &QPushButton::clicked, this, [this] { ++firstPressed; });
        connect(cmdSecond, &QPushButton::clicked, this, [this] { ++secondPressed; });
    }
    QLineEdit *txtBox;
    QPushButton *cmdFirst;
    QPushButton *cmdSecond;
    int firstPressed = 0;
    int secondPressed = 0;
};

// A window made with a caption (shown modally here), and one with a heading besides.
class frmCaptioned : public QDialog
{
public:
    frmCaptioned() { setWindowTitle(QStringLiteral("Report Window")); }
};

class frmHeaded : public QDialog
{
public:
    frmHeaded()
    {
        setWindowTitle(QStringLiteral("Made Caption"));
        ui::setHeading(*this, *new QLabel(QStringLiteral(" Doctors "), this));
    }
};

// Captions with access keys as the windows lay them out: on a grid beside their boxes, one
// heading a column with its box below, and by hand on a panel without a layout; and captions that
// have no box beside them.
class frmCaptions : public QDialog
{
public:
    frmCaptions()
    {
        auto *grid = new QGridLayout(this);
        txtName = new QLineEdit(this);
        txtHospNum = new QLineEdit(this);
        txtRemarks = new QLineEdit(this);
        grid->addWidget(new QLabel(QStringLiteral("&Patient Name:"), this), 0, 0);
        grid->addWidget(txtName, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Hosp&Num:"), this), 0, 2);
        grid->addWidget(txtHospNum, 0, 3);
        grid->addWidget(new QLabel(QStringLiteral("R&emarks"), this), 1, 0);
        grid->addWidget(txtRemarks, 2, 0);
        lblAlone = new QLabel(QStringLiteral("R&&D &Notes"), this);
        grid->addWidget(lblAlone, 2, 1);
        grid->addWidget(new QLabel(QStringLiteral("Save && Print"), this), 2, 2);
        auto *placed = new QWidget(this);
        placed->setMinimumSize(400, 60);
        grid->addWidget(placed, 3, 0, 1, 4);
        auto *doctor = new QLabel(QStringLiteral("&Doctor:"), placed);
        doctor->setGeometry(0, 0, 60, 20);
        txtDoctor = new QLineEdit(placed);
        txtDoctor->setGeometry(70, 0, 100, 20);
        lblCode = new QLabel(QStringLiteral("Co&de"), placed);
        lblCode->setGeometry(0, 40, 60, 20);
        lblCompany = new QLabel(QStringLiteral(" Company"), placed);
        lblCompany->setGeometry(200, 40, 100, 20);
    }
    QLineEdit *txtName;
    QLineEdit *txtHospNum;
    QLineEdit *txtRemarks;
    QLineEdit *txtDoctor;
    QLabel *lblAlone;
    QLabel *lblCode;
    QLabel *lblCompany;
};

} // namespace

TEST(Windows, SharedInstanceIsOneObjectAndPerShowingInstancesAreNew)
{
    EXPECT_EQ(&ui::form<frmPick>(), &ui::form<frmPick>());
    EXPECT_NE(&ui::newForm<frmReport>(), &ui::newForm<frmReport>());
}

TEST(Windows, ResultsOfAModalShowingAreReadAfterItClosed)
{
    frmPick &pick = ui::form<frmPick>();
    pick.Criteria = QStringLiteral("XR");
    frame().windows.onShow<frmPick>([](frmPick &w) {
        EXPECT_TRUE(ui::isLoaded<frmPick>());
        EXPECT_EQ(w.txtCode->text(), QStringLiteral("XR"));  // Form_Load ran after the caller wrote
        QTest::keyClicks(w.txtCode, QStringLiteral("101"));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });

    EXPECT_EQ(ui::showModal(pick), QDialog::Accepted);
    EXPECT_FALSE(ui::isLoaded<frmPick>());
    EXPECT_TRUE(pick.Valid);
    EXPECT_EQ(pick.ResultCode, QStringLiteral("XR101"));

    // The next showing starts over: closing it without a choice leaves it not valid.
    frame().windows.onShow<frmPick>([](frmPick &w) { w.close(); });
    EXPECT_EQ(ui::showModal(pick), QDialog::Rejected);
    EXPECT_FALSE(pick.Valid);
    EXPECT_EQ(pick.loads, 2);
    EXPECT_EQ(frame().windows.shown(), QStringList({QStringLiteral("frmPick"), QStringLiteral("frmPick")}));
}

TEST(Windows, ModelessWindowIsLoadedUntilUnloadedAndKeepsItsMembers)
{
    frmPick &pick = ui::form<frmPick>();
    EXPECT_FALSE(ui::isLoaded<frmPick>());
    ui::show(pick);
    ui::show(pick);  // already on screen: comes to the front, no second load
    EXPECT_TRUE(ui::isLoaded<frmPick>());
    EXPECT_EQ(pick.loads, 1);
    pick.ResultCode = QStringLiteral("kept");

    ui::unload<frmPick>();
    EXPECT_FALSE(ui::isLoaded<frmPick>());
    EXPECT_EQ(ui::form<frmPick>().ResultCode, QStringLiteral("kept"));
}

// A window's lists show a stored name's backtick as the apostrophe typed, whichever list it is
// and however the window is shown; the items keep the stored form. A list that draws with a
// delegate of its own keeps it.
TEST(Windows, AShownWindowsListsShowStoredNamesAsTyped)
{
    struct Case
    {
        const char *name;
        bool modal;
    } cases[] = {{"modeless", false}, {"modal", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto &window = ui::newForm<frmReport>();
        auto *table = new QTableWidget(1, 1, &window);
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("O`NEIL-PENA, MARK")));
        auto *tree = new QTreeWidget(&window);
        new QTreeWidgetItem(tree, QStringList{QStringLiteral("NUÑEZ-O`HARA")});
        struct Drawn : QStyledItemDelegate
        {
            using QStyledItemDelegate::QStyledItemDelegate;
        };
        auto *own = new QListWidget(&window);
        auto *custom = new Drawn(own);
        own->setItemDelegate(custom);
        const auto drawn = [](QAbstractItemView *view) {
            const QModelIndex index = view->model()->index(0, 0);
            const auto *delegate = qobject_cast<const QStyledItemDelegate *>(view->itemDelegateForIndex(index));
            return delegate ? delegate->displayText(index.data(), QLocale::c()) : QString();
        };
        if (c.modal) {
            frame().windows.onShow<frmReport>([&](frmReport &w) {
                EXPECT_EQ(drawn(table), "O'NEIL-PENA, MARK");
                EXPECT_EQ(drawn(tree), "NUÑEZ-O'HARA");
                w.close();
            });
            ui::showModal(window);
        } else {
            ui::show(window);
            EXPECT_EQ(drawn(table), "O'NEIL-PENA, MARK");
            EXPECT_EQ(drawn(tree), "NUÑEZ-O'HARA");
            EXPECT_EQ(table->item(0, 0)->text(), "O`NEIL-PENA, MARK");
            EXPECT_EQ(own->itemDelegate(), custom);
            window.close();
        }
    }
}

TEST(Windows, FormLoadCanRefuseTheShowing)
{
    frmPick &pick = ui::form<frmPick>();
    pick.Criteria = QStringLiteral("REFUSE");
    EXPECT_EQ(ui::showModal(pick), QDialog::Rejected);  // no action queued, and none needed
    EXPECT_FALSE(ui::isLoaded<frmPick>());
    EXPECT_TRUE(frame().windows.shown().isEmpty());
}

TEST(Windows, PerShowingWindowIsDeletedWhenItCloses)
{
    frmReport &report = ui::newForm<frmReport>();
    const QPointer<QWidget> alive(&report);
    ui::show(report);
    EXPECT_TRUE(ui::isLoaded<frmReport>());

    report.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(ui::isLoaded<frmReport>());
}

TEST(Windows, ModalWindowNobodyExpectedOrLeftOpenFails)
{
    frmPick &pick = ui::form<frmPick>();
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ui::showModal(pick), QDialog::Rejected), "Unexpected window: frmPick");
    EXPECT_FALSE(pick.isVisible());

    frame().windows.onShow<frmPick>([](frmPick &) {});
    EXPECT_NONFATAL_FAILURE(ui::showModal(pick), "Window frmPick was left open");
    EXPECT_FALSE(pick.isVisible());
}

TEST(Windows, PlaceholderOpensByNameWithItsCallersProperties)
{
    frmNotYetBuilt &window = ui::form<frmNotYetBuilt>();
    window.HospNum = QStringLiteral("000123");
    frame().windows.onShow<frmNotYetBuilt>([](frmNotYetBuilt &w) {
        const QLabel *label = w.findChild<QLabel *>();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().contains(QStringLiteral("frmNotYetBuilt")));
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(ui::showModal(window), QDialog::Rejected);
    EXPECT_FALSE(window.Valid);
    EXPECT_EQ(frame().windows.shown(), QStringList({QStringLiteral("frmNotYetBuilt")}));
}

// The real runner: a dialog runs its own loop, and a window that is not a dialog waits in one
// until it is closed.
TEST(Windows, RealRunnerReturnsWhenTheModalWindowCloses)
{
    ui::setWindowRunner(nullptr);
    frmPick &pick = ui::form<frmPick>();
    bool wasModal = false;
    // The timers die with the test's locals even when a window never ran its loop.
    QObject timerScope;
    QTimer::singleShot(0, &timerScope, [&] { QTest::mouseClick(pick.cmdOK, Qt::LeftButton); });
    EXPECT_EQ(ui::showModal(pick), QDialog::Accepted);

    frmReport &report = ui::newForm<frmReport>();
    QTimer::singleShot(0, &timerScope, [&] {
        wasModal = report.isVisible() && QApplication::activeModalWidget() == &report;
        report.close();
    });
    EXPECT_EQ(ui::showModal(report), QDialog::Rejected);
    EXPECT_TRUE(wasModal);
}

// A window made for one showing is deleted as it closes, and may be gone before its wait ends (a
// preview closed by Escape): the showing ends without asking the closed window anything more,
// and the window the user worked in before takes the keyboard back.
TEST(Windows, AModalWindowDeletedAsItClosesEndsItsShowing)
{
    ui::setWindowRunner(nullptr);
    QWidget opener;
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    frmReport &report = ui::newForm<frmReport>();
    const QPointer<QWidget> alive(&report);
    QObject timerScope;
    QTimer::singleShot(0, &timerScope, [&] {
        report.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    EXPECT_EQ(ui::showModal(report), QDialog::Rejected);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&opener));
}

// A modal window set aside goes out of view while its opener goes on waiting: shown again it holds
// what was typed and its OK answers the opener; closed with nobody to ask, its question is answered
// as lets it go (no message reaches the user) and the opener's wait ends. A window closed as asked
// asks, and one answered No stays set aside.
TEST(Windows, AWindowSetAsideKeepsItsOpenerWaitingUntilItComesBackOrCloses)
{
    ui::setWindowRunner(nullptr);
    frmPick &pick = ui::form<frmPick>();
    ui::SetAside aside;
    QObject timerScope;
    QTimer::singleShot(0, &timerScope, [&] {
        QTest::keyClicks(pick.txtCode, QStringLiteral("A1"));
        EXPECT_EQ(ui::windowsOnScreen({}), std::vector<QWidget *>{&pick});
        aside.add(pick);
        EXPECT_FALSE(pick.isVisible());
        EXPECT_TRUE(ui::windowsOnScreen({}).empty());
    });
    QTimer::singleShot(50, &timerScope, [&] {
        aside.showAgain();
        EXPECT_TRUE(pick.isVisible());
        QTest::mouseClick(pick.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(ui::showModal(pick), QDialog::Accepted);
    EXPECT_EQ(pick.ResultCode, QStringLiteral("A1"));

    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "closed as asked" : "closed unasked");
        frmEntry &entry = ui::newForm<frmEntry>();
        const QPointer<frmEntry> alive(&entry);
        QTimer::singleShot(0, &timerScope, [&] { aside.add(entry); });
        QTimer::singleShot(50, &timerScope, [&] {
            if (!asked) {
                aside.closeUnasked();
                return;
            }
            frame().messages.expect(QStringLiteral("Abandon current entry?"), ui::Answer::No);
            EXPECT_FALSE(aside.closeAsAsked());
            EXPECT_FALSE(entry.isVisible());
            EXPECT_EQ(aside.windows(), std::vector<QWidget *>{&entry});
            frame().messages.expect(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
            EXPECT_TRUE(aside.closeAsAsked());
        });
        EXPECT_EQ(ui::showModal(entry), QDialog::Rejected);
        frame().messages.verify();
        EXPECT_EQ(frame().messages.shown().size(), asked ? 2u : 0u);
        EXPECT_TRUE(aside.empty());
        if (alive)
            EXPECT_EQ(entry.asked, asked ? 2 : 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(alive);
    }
}

// The window the user worked in takes the keyboard back when a modal window it opened closes:
// a key typed next goes to its box, not to the hidden window.
TEST(Windows, TheWindowBeforeTakesTheKeyboardBackWhenAModalOneCloses)
{
    ui::setWindowRunner(nullptr);
    QWidget owner;
    auto *box = new QLineEdit(&owner);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    box->setFocus();
    frmPick &pick = ui::form<frmPick>();
    bool pickHadIt = false;
    QObject timerScope;
    QTimer::singleShot(0, &timerScope, [&] {
        pickHadIt = QTest::qWaitForWindowActive(&pick);
        QTest::mouseClick(pick.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(ui::showModal(pick), QDialog::Accepted);
    EXPECT_TRUE(pickHadIt);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&owner));
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// A message answered, or a window opened over it closed, the window the clerk typed in takes the
// keyboard back where it was when the window manager activates it again: its rule for the first
// box holds for its other activations only.
TEST(Windows, AnActivationBackFromABoxLeavesTheKeyboardWhereItWas)
{
    ui::setWindowRunner(nullptr);
    frmLines w;
    w.show();
    ASSERT_TRUE(windowsystem::activateAgain(w));
    EXPECT_EQ(QApplication::focusWidget(), w.txtName) << "its first activation";

    const auto typedAfter = [&](const std::function<void()> &box) {
        w.txtCell->setFocus();
        box();
        EXPECT_TRUE(windowsystem::activateAgain(w));
        w.txtCell->clear();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("XR002"));
        EXPECT_EQ(w.txtCell->text(), "XR002");
        EXPECT_EQ(w.txtName->text(), "");
    };
    {
        SCOPED_TRACE("a list closed");
        frmPick &pick = ui::form<frmPick>();
        QObject timerScope;
        typedAfter([&] {
            QTimer::singleShot(0, &timerScope, [&] { QTest::mouseClick(pick.cmdOK, Qt::LeftButton); });
            EXPECT_EQ(ui::showModal(pick), QDialog::Accepted);
        });
    }
    {
        SCOPED_TRACE("a message answered");
        windowsystem::BoxesTakeTheKeyboard boxes;
        frame().messages.expect(QStringLiteral("Exam already selected."));
        typedAfter([] { ui::msgBox(QStringLiteral("Exam already selected.")); });
        frame().messages.verify();
        EXPECT_EQ(boxes.shown, 1);
    }
    {
        SCOPED_TRACE("another window the clerk went to and came back from");
        QWidget other;
        other.show();
        ASSERT_TRUE(windowsystem::activateAgain(other));
        ASSERT_TRUE(windowsystem::activateAgain(w));
        EXPECT_EQ(QApplication::focusWidget(), w.txtName);
    }
}

// Enter in a box presses a window's button only when the window names it its default: not the
// first button, nor one the keyboard passed over. Enter on a button that has the keyboard presses
// that one.
TEST(Windows, NoButtonIsTheDefaultUnlessTheWindowNamesIt)
{
    struct Case
    {
        const char *name;
        bool namesDefault;
        int first;
        int second;
    };
    for (const Case &c : {Case{"no default named", false, 1, 0}, Case{"Second named", true, 1, 1}}) {
        SCOPED_TRACE(c.name);
        frame().windows.onShow<frmButtons>([](frmButtons &w) {
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            w.cmdFirst->setFocus();
            w.txtBox->setFocus();
            QTest::keyClick(w.txtBox, Qt::Key_Return);
            for (QPushButton *button : {w.cmdFirst, w.cmdSecond})
                EXPECT_EQ(button->autoDefault(), button->isDefault()) << button->text().toStdString();
            w.cmdFirst->setFocus();
            QTest::keyClick(w.cmdFirst, Qt::Key_Return);
            w.done(QDialog::Rejected);
        });
        frmButtons w(c.namesDefault);
        ui::showModal(w);
        frame().windows.verify();
        EXPECT_EQ(w.firstPressed, c.first);
        EXPECT_EQ(w.secondPressed, c.second);
    }
}

// A caller that blanks a window's caption before showing it, modally or not, a per-showing or a
// shared one, leaves the window named by its heading, else by the caption it was made with; a
// caption the caller gives is kept.
TEST(Windows, AWindowShownWithABlankCaptionCarriesItsOwn)
{
    const auto showBlank = [](QWidget &window, const QString &given, bool modal) {
        window.setWindowTitle(given);
        if (modal) {
            frame().windows.onShow<frmCaptioned>([](frmCaptioned &w) { w.close(); });
            ui::showModal(window);
        } else {
            ui::show(window);
        }
        const QString carried = window.windowTitle();
        window.close();
        return carried;
    };
    EXPECT_EQ(showBlank(ui::newForm<frmCaptioned>(), QString(), true), QStringLiteral("Report Window"));
    EXPECT_EQ(showBlank(ui::newForm<frmCaptioned>(), QStringLiteral("Audit Report"), true),
              QStringLiteral("Audit Report"));
    EXPECT_EQ(showBlank(ui::form<frmCaptioned>(), QStringLiteral(" "), false), QStringLiteral("Report Window"));
    EXPECT_EQ(showBlank(ui::newForm<frmHeaded>(), QString(), false), QStringLiteral("Doctors"));
}

// Alt and a caption's access key take the keyboard to the box beside the caption, on the
// caption's line or below it, however the window lays them out; a caption with no box beside it
// shows no "&", and an ampersand written out stays one. A label the program filled shows its text
// as it is.
TEST(Windows, ACaptionsAccessKeyTakesTheKeyboardToTheBoxBesideIt)
{
    QString alone;
    QString code;
    QString kept;
    QString company;
    frame().windows.onShow<frmCaptions>([&](frmCaptions &w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const struct
        {
            Qt::Key key;
            QLineEdit *box;
        } cases[] = {{Qt::Key_N, w.txtHospNum}, {Qt::Key_P, w.txtName}, {Qt::Key_E, w.txtRemarks},
                     {Qt::Key_D, w.txtDoctor}};
        for (const auto &c : cases) {
            QTest::keyClick(&w, c.key, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), c.box) << c.box->objectName().toStdString() << int(c.key);
        }
        alone = w.lblAlone->text();
        code = w.lblCode->text();
        company = w.lblCompany->text();
        for (const QLabel *label : w.findChildren<QLabel *>())
            if (label->text().contains(QLatin1String("Print")))
                kept = label->text();
        w.close();
    });
    frmCaptions &window = ui::newForm<frmCaptions>();
    window.lblCompany->setText(QStringLiteral("AT&T"));
    ui::showModal(window);
    frame().windows.verify();
    EXPECT_EQ(alone, QStringLiteral("R&D Notes"));
    EXPECT_EQ(code, QStringLiteral("Code"));
    EXPECT_EQ(kept, QStringLiteral("Save && Print"));
    EXPECT_EQ(company, QStringLiteral("AT&T"));
}

// A window made higher than its screen opens as high as the screen leaves room for, at each
// showing; one that fits keeps its height.
TEST(Windows, AWindowOpensNoHigherThanItsScreen)
{
    const int room = QApplication::primaryScreen()->availableGeometry().height();
    for (const int made : {room / 2, room * 2}) {
        SCOPED_TRACE(made);
        QDialog window;
        (new QGridLayout(&window))->addWidget(new QLineEdit(&window), 0, 0);
        window.resize(300, made);
        for (int showing = 0; showing < 2; ++showing) {
            ui::show(window);
            EXPECT_LE(window.height(), room);
            EXPECT_EQ(window.height() == made, made < room);
            window.close();
            window.resize(300, made);
        }
    }
}

// A panel laid over a window's body takes the window's Escape, from its own boxes and from the
// body's alike: it closes alone and the window with what was typed stays. A panel that waits for
// its answer keeps every Escape of its window, wherever pressed. With no panel on view Escape is
// the window's own.
TEST(Windows, APanelOnViewTakesTheWindowsEscape)
{
    QDialog window;
    auto *body = new QLineEdit(&window);
    body->setGeometry(10, 10, 200, 24);
    auto *panel = new QFrame(&window);
    panel->setGeometry(0, 0, 220, 60);
    auto *search = new QLineEdit(panel);
    search->setGeometry(5, 30, 100, 24);
    panel->hide();
    window.resize(300, 200);
    ui::show(window);
    ASSERT_TRUE(windowsystem::activateAgain(window));
    body->setText(QStringLiteral("typed"));
    struct Case
    {
        const char *way;
        bool waits;
        QWidget *keyboard;
    };
    const Case cases[] = {
        {"from the panel's box", false, search},
        {"from the body", false, body},
        {"a panel that waits, from its box", true, search},
        {"a panel that waits, from the body", true, body},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        if (c.waits)
            ui::ignoresEscape(*panel);
        panel->show();
        panel->raise();
        c.keyboard->setFocus();
        QTest::keyClick(c.keyboard, Qt::Key_Escape);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(panel->isVisible(), c.waits);
        EXPECT_EQ(body->text(), "typed");
        panel->hide();
    }
    body->setFocus();
    QTest::keyClick(body, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "no panel on view: the window's own Escape";
}

// A panel a button shows over a control of a column-laid window: shown and hidden, it moves no
// other control and leaves the window's size; it lies from the control's corner with its own size,
// paints its background, stays inside the window however low the control stands, comes back to
// the same place, and the window's Escape closes it alone.
TEST(Windows, APanelShownOverAControlMovesNothingElse)
{
    struct Case
    {
        const char *where;
        int rowsAbove; // boxes above the control the panel lies over
    };
    for (const Case c : {Case{"over a control near the top", 0}, Case{"over a control low in the window", 12}}) {
        SCOPED_TRACE(c.where);
        QDialog window;
        auto *column = new QVBoxLayout(&window);
        for (int i = 0; i < c.rowsAbove; ++i)
            column->addWidget(new QLineEdit(&window));
        auto *grid = new QTableWidget(3, 3, &window);
        column->addWidget(grid);
        auto *button = new QPushButton(QStringLiteral("Show"), &window);
        column->addWidget(button);
        auto *panel = new QFrame(&window);
        QGroupBox &box = ui::showsOver(*panel, *grid, QStringLiteral("Details"));
        auto *boxes = new QVBoxLayout(&box);
        QLineEdit *typed = nullptr;
        for (int i = 0; i < 6; ++i)
            boxes->addWidget(typed = new QLineEdit(&box));
        panel->hide();
        window.resize(300, c.rowsAbove == 0 ? 400 : 0); // the low control leaves the panel no room under it
        ui::show(window);
        ASSERT_TRUE(windowsystem::activateAgain(window));
        const QSize size = window.size();
        const QRect buttonAt = button->geometry();
        const QRect gridAt = grid->geometry();

        QRect firstAt;
        for (int showing = 0; showing < 2; ++showing) {
            panel->show();
            QApplication::processEvents();
            EXPECT_EQ(window.size(), size);
            EXPECT_EQ(button->geometry(), buttonAt);
            EXPECT_EQ(grid->geometry(), gridAt);
            EXPECT_TRUE(panel->autoFillBackground());
            EXPECT_TRUE(window.rect().contains(panel->geometry())) << panel->geometry().y() << "+" << panel->height();
            EXPECT_GE(panel->height(), panel->minimumSizeHint().height());
            if (c.rowsAbove == 0)
                EXPECT_EQ(panel->pos(), gridAt.topLeft());
            if (showing == 0)
                firstAt = panel->geometry();
            EXPECT_EQ(panel->geometry(), firstAt) << "shown again";

            typed->setFocus();
            QTest::keyClick(typed, Qt::Key_Escape);
            EXPECT_TRUE(window.isVisible());
            EXPECT_FALSE(panel->isVisible());
            EXPECT_EQ(button->geometry(), buttonAt);
            EXPECT_EQ(window.size(), size);
        }
    }
}

#include "WindowsTest.moc"
