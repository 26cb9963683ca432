/*
 * Loads word lists into the spelling dictionary, either adding a list or re-creating the whole.
 * Both buttons hand a small function to runLoad, which gives it a watcher, shows its closing text
 * and reports its errors. A load runs on the window's own thread, so the watcher lets events
 * through from time to time to keep Stop and the status line alive. m_loading marks that stretch:
 * it blocks a second load and makes closeEvent ask for a stop instead of closing. Form_Load resets
 * the controls at each opening.
 */
#include "results/editor/frmSpellCheckOptions.h"
#include "results/editor/SpellDictionary.h"

#include "core/State.h"
#include "platform/db/Error.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportLauncher.h"
#include "platform/errors/ErrorReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// How many lines a load reads between letting the window's events through (a tick of "Stop").
constexpr int LinesBetweenEvents = 50;

} // namespace

frmSpellCheckOptions::frmSpellCheckOptions(QWidget *parent) : QDialog(parent)
{
    buildUi();
    connectSignals();
    // The state is captured after buildUi, since Form_Load restores exactly what exists at this
    // point.
    m_built.capture(*this);
}

QString frmSpellCheckOptions::fullListPath()
{
    return QDir(ModFunc::AppPath()).filePath(QStringLiteral("dictionaries/wl.txt"));
}

QString frmSpellCheckOptions::updateListPath()
{
    return QDir(ModFunc::AppPath()).filePath(QStringLiteral("dictionaries/wlupdate.txt"));
}

void frmSpellCheckOptions::buildUi()
{
    setObjectName(QStringLiteral("frmSpellCheckOptions"));
    setWindowTitle(QStringLiteral("Spell Check Options"));

    cmdUpdateDictionary = new QPushButton(QStringLiteral("Update Dictionary"), this);
    cmdUpdateDictionary->setObjectName(QStringLiteral("cmdUpdateDictionary"));
    cmdSelectFile = new QPushButton(QStringLiteral("Select File..."), this);
    cmdSelectFile->setObjectName(QStringLiteral("cmdSelectFile"));
    lblFile = new QLabel(QStringLiteral("wlupdate.txt"), this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    chkStop = new QCheckBox(QStringLiteral("Stop"), this);
    // Ticked while the check runs, to stop it.
    ui::takesInputDuringCommands(*chkStop);
    chkStop->setObjectName(QStringLiteral("chkStop"));
    cmdAdmin = new QPushButton(QStringLiteral("Admin Settings"), this);
    cmdAdmin->setObjectName(QStringLiteral("cmdAdmin"));
    fraOptions = new QGroupBox(QStringLiteral("Options"), this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    cmdCreateDictionary = new QPushButton(QStringLiteral("Re-Create Dictionary"), fraOptions);
    cmdCreateDictionary->setObjectName(QStringLiteral("cmdCreateDictionary"));
    // With auto-default off, Enter does not start a load by chance.
    for (QPushButton *b : {cmdUpdateDictionary, cmdSelectFile, cmdAdmin, cmdCreateDictionary})
        b->setAutoDefault(false);

    auto *options = new QHBoxLayout(fraOptions);
    options->addWidget(cmdCreateDictionary);
    options->addWidget(new QLabel(QStringLiteral("wl.txt"), fraOptions));
    options->addStretch();

    auto *file = new QHBoxLayout;
    file->addWidget(cmdUpdateDictionary);
    file->addWidget(cmdSelectFile);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chkStop);
    bottom->addStretch();
    bottom->addWidget(cmdAdmin);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addWidget(lblFile);
    layout->addWidget(lblStatus);
    layout->addLayout(bottom);
    layout->addWidget(fraOptions);
    resize(460, 220);
}

void frmSpellCheckOptions::connectSignals()
{
    ui::connect(cmdUpdateDictionary, &QPushButton::clicked, this, &frmSpellCheckOptions::cmdUpdateDictionary_Click);
    ui::connect(cmdSelectFile, &QPushButton::clicked, this, &frmSpellCheckOptions::cmdSelectFile_Click);
    ui::connect(cmdAdmin, &QPushButton::clicked, this, &frmSpellCheckOptions::cmdAdmin_Click);
    ui::connect(cmdCreateDictionary, &QPushButton::clicked, this, &frmSpellCheckOptions::cmdCreateDictionary_Click);
}

void frmSpellCheckOptions::Form_Load()
{
    // Restoring comes first; the lines after it set what differs from the built state: the full
    // path in place of the bare file name, and the hidden group.
    m_built.restore();
    lblFile->setText(updateListPath());
    lblStatus->clear();
    fraOptions->setVisible(false);
}

void frmSpellCheckOptions::cmdSelectFile_Click()
{
    ui::FileRequest request;
    request.filter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    if (const std::optional<QString> chosen = ui::openFileDialog(request))
        m_chosenFile = *chosen;
    // The label is more than a display: cmdUpdateDictionary_Click takes the path to load from it.
    lblFile->setText(m_chosenFile);
}

void frmSpellCheckOptions::cmdAdmin_Click()
{
    // The check only reveals the group with the re-create button. It stays visible until the next
    // Form_Load hides it again.
    if (core::state().session.CurrentUser.CheckUserSettings())
        fraOptions->setVisible(true);
}

// Answers the load's question whether to stop. A tick on Stop can only arrive while events are
// processed, but doing that on each call would slow the load. Calls 1 to 49 just read the box; the
// 50th resets the count and processes events first, so a tick takes effect within about 50 calls.
bool frmSpellCheckOptions::stopAsked()
{
    if (++m_linesSinceEvents >= LinesBetweenEvents) {
        m_linesSinceEvents = 0;
        QApplication::processEvents();
    }
    return chkStop->isChecked();
}

// Wraps a load in its shared start and finish. The function passed in does the work with the
// watcher and returns the text for the status line. The template can be defined here because both
// of its callers are in this file.
template <class Load> void frmSpellCheckOptions::runLoad(Load load)
{
    // Events are processed during a load, so a click could come back here before the first load
    // has ended; that second call does nothing.
    if (m_loading)
        return;
    m_loading = true;
    m_linesSinceEvents = 0;
    for (QPushButton *b : {cmdUpdateDictionary, cmdSelectFile, cmdCreateDictionary})
        b->setEnabled(false);
    // A tick left over from before would end the new load at its first question. Processing events
    // afterwards lets the disabled buttons be drawn before the work begins.
    chkStop->setChecked(false);
    QApplication::processEvents();
    const spelling::LoadWatcher watcher{
        [this](const QString &text) {
            // Processing events here makes the new text appear at once, since the load does not
            // return to the event loop in between.
            lblStatus->setText(text);
            QApplication::processEvents();
        },
        [this] { return stopAsked(); }};
    // Either kind of error caught here is told in a message and then falls through to the lines
    // that turn the buttons on again. The status line keeps the last progress text, because the
    // closing text was not returned.
    try {
        lblStatus->setText(load(watcher));
    } catch (const spelling::WordListError &e) {
        ui::msgBox(QString::fromStdString(e.what()), ui::Ok, QStringLiteral("Radiology"));
    } catch (const db::Error &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok, QStringLiteral("Radiology"));
    }
    chkStop->setChecked(false);
    for (QPushButton *b : {cmdUpdateDictionary, cmdSelectFile, cmdCreateDictionary})
        b->setEnabled(true);
    // Cleared last, after the buttons are back; from here on closeEvent lets the window close.
    m_loading = false;
}

void frmSpellCheckOptions::cmdCreateDictionary_Click()
{
    runLoad([](const spelling::LoadWatcher &watcher) {
        // The whole list is read before anything is deleted: a list that cannot be read leaves
        // every workstation its dictionary.
        const QStringList lines = spelling::readWordList(fullListPath());
        return spelling::recreate(core::db(), lines, watcher);
    });
}

void frmSpellCheckOptions::cmdUpdateDictionary_Click()
{
    // The path is copied before the load starts, so the load does not depend on the label while
    // events are being processed.
    const QString path = lblFile->text();
    runLoad([path](const spelling::LoadWatcher &watcher) {
        // The file is read in full before update is entered, so a list that fails to read adds no
        // words.
        return spelling::update(core::db(), spelling::readWordList(path), watcher);
    });
}

void frmSpellCheckOptions::closeEvent(QCloseEvent *event)
{
    // A load in progress is stopped first; the window closes once it has ended.
    if (m_loading) {
        // The tick is the same signal the user would give; stopAsked passes it to the load at its
        // next question.
        chkStop->setChecked(true);
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
