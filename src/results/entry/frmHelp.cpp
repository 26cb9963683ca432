/*
 * Builds the dialog that lists keyboard shortcuts as plain text. The constructor turns two
 * constant tables of key and description into tab pages through keyPage, so the wording of a
 * shortcut changes by editing its table. Nothing here binds a key: the tables only describe what
 * the windows do. Form_Load colours the widgets that the constructor left in Shape2 and Label6, so
 * it needs a dialog that is already built.
 */
#include "results/entry/frmHelp.h"

#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "security/ColorScheme.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using Line = std::pair<const char *, const char *>;

const Line MainScreen[] = {
    {"F1", "View Shortcut Keys"},        {"F2", "Pharmacy Request Entry"},
    {"F3", "CSS Request Entry"},         {"F4", "In- Patient Request Entry"},
    {"F5", "Out - Patient Request Entry"}, {"F6", "Assessment Entry"},
    {"F7", "Pending Request"},           {"F8", "Request Cancellation"},
    {"F9", "Request Status"},            {"F11", "Result Entry"},
    {"F12", "Result Inquiry/ Retrieval"}, {"Ctrl + L", "Patient's Ledger"},
};

const Line ResultEntry[] = {
    {"F1", "View Shortcut Keys"},    {"F2", "Direct Print / Verify"},
    {"F3", "Save / Verify"},         {"F4", "Print / Verify"},
    {"F5", "Save Only"},             {"F6", "Save / Print"},
    {"F7", "View Previous Result"},  {"F8", "Coded Interpretation"},
    {"F9", "View Remarks"},          {"F11", "To Enlarge Result Entry"},
    {"F12", "Show the list of Patients"}, {"Ctrl + V", "Result Verification"},
};

// N is deduced from the array, so a table can gain or lose lines without a count to adjust. Each
// entry becomes one grid row, such as F1, "=", View Shortcut Keys.
template <std::size_t N>
QWidget *keyPage(QWidget *parent, const Line (&lines)[N])
{
    auto *page = new QWidget(parent);
    auto *frame = new QFrame(page);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(page);
    outer->addWidget(frame);
    auto *grid = new QGridLayout(frame);
    int row = 0;
    for (const auto &[key, description] : lines) {
        grid->addWidget(new QLabel(QString::fromUtf8(key), frame), row, 0);
        grid->addWidget(new QLabel(QStringLiteral("="), frame), row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(description), frame), row, 2);
        ++row;
    }
    // The description column takes the spare width, which keeps the keys and equals signs together
    // at the left.
    grid->setColumnStretch(2, 1);
    return page;
}

} // namespace

frmHelp::frmHelp(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Shortcut Keys"));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Result Entry"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(keyPage(SSTab1, MainScreen), QStringLiteral("Main Screen"));
    SSTab1->addTab(keyPage(SSTab1, ResultEntry), QStringLiteral("Result Entry/Retrieval"));
    layout->addWidget(SSTab1, 1);
    SSTab1->installEventFilter(this);
}

void frmHelp::Form_Load()
{
    // When no scheme loads, the window keeps its default colours.
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
}

// Esc closes the window from the tab strip as from the window itself.
bool frmHelp::eventFilter(QObject *watched, QEvent *event)
{
    // A key press the tab bar ignores passes up to SSTab1, where this filter sees it. Returning
    // true ends it there, so the dialog does not handle the same Esc again.
    if (watched == SSTab1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
