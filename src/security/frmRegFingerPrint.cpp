/*
 * Enrols an employee's finger and stores the finished template under the employee's code and a
 * two-letter finger code. The user looks the employee up, picks a row, presses New and places the
 * finger until the reader reports a template; Save then replaces that finger's row in one
 * transaction. The reader's signals drive the display and fill m_template, and are connected in
 * Form_Load and ended by stopReader(). The picked employee, m_template and m_samples belong
 * together, so a changed code discards them and restarts a running enrolment.
 */
#include "security/frmRegFingerPrint.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"
#include "platform/fingerprint/Reader.h"
#include "platform/fingerprint/Readers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordPick.h"
#include "security/AdministratorCheck.h"

#include <QFrame>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

// The first text labels the radio button and the second is the code stored in the Finger column.
// Stored rows are matched by that code, so changing one would leave existing fingers unmarked. The
// order also sets the layout: five left fingers, then five right.
const std::array<std::pair<const char *, const char *>, 10> frmRegFingerPrint::Fingers = {{
    {"Left Thumb", "LT"}, {"Left Index", "LI"}, {"Left Middle", "LM"}, {"Left Ring", "LR"}, {"Left Pinkie", "LP"},
    {"Right Thumb", "RT"}, {"Right Index", "RI"}, {"Right Middle", "RM"}, {"Right Ring", "RR"}, {"Right Pinkie", "RP"},
}};

namespace {

// The reader's quality number is the index, so the order matters: 0 shows "Good" and 2 shows "Too
// light". sampleQuality() checks the range before it looks here.
const char *const QualityTexts[] = {"Good",         "No quality info",     "Too light",        "Too dark",
                                    "Too noisy",    "Low contrast",        "Not enough features", "No central region"};

// Both text roles are set, so the colour shows whichever of them the style uses to draw the
// button's text.
void setForeColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    widget->setPalette(p);
}

} // namespace

frmRegFingerPrint::frmRegFingerPrint(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    // Save stays off until a picked employee has a finished template.
    m_pick = std::make_unique<ui::RecordPick>(*txtRadioID, std::vector<QWidget *>{});
    connectSignals();
    // Captured last, when every widget exists, so that Form_Load can bring the window back to this
    // state at each opening.
    m_built.capture(*this);
}

frmRegFingerPrint::~frmRegFingerPrint()
{
    // Ends the reader's signals even if the window is destroyed without done() having run.
    stopReader();
}

void frmRegFingerPrint::buildUi()
{
    setWindowTitle(QStringLiteral("Finger Print Scanning"));
    Frame1 = new QGroupBox(QStringLiteral("Employee Information"), this);
    Label9 = new QLabel(QStringLiteral("Radiologist"), Frame1);
    txtRadioID = new QLineEdit(Frame1);
    txtRadio = new QLineEdit(Frame1);
    txtRadio->setReadOnly(true);
    cmdRadio = new QPushButton(QStringLiteral("..."), Frame1);
    cmdRadio->setAutoDefault(false);
    Label4 = new QLabel(QStringLiteral("Fingers :"), Frame1);
    txtFinger = new QLineEdit(Frame1);
    txtFinger->setReadOnly(true);
    auto *employee = new QGridLayout(Frame1);
    employee->addWidget(Label9, 0, 0);
    employee->addWidget(txtRadioID, 0, 1);
    employee->addWidget(txtRadio, 0, 2, 1, 3);
    employee->addWidget(cmdRadio, 0, 5);
    employee->addWidget(Label4, 1, 0);
    for (int i = 0; i < 10; ++i) {
        optFinger[size_t(i)] = new QRadioButton(QLatin1String(Fingers[size_t(i)].first), Frame1);
        // Five buttons to a row, starting at grid row 2. Left Ring, i = 3, lands in row 2, column
        // 3; Right Middle, i = 7, gives 7 / 5 = 1 and lands in row 3, column 2.
        employee->addWidget(optFinger[size_t(i)], 1 + i / 5 * 1 + 1, i % 5);
    }
    employee->addWidget(txtFinger, 1, 1);

    fmeUsers = new QGroupBox(this);
    grdUsers = new FlexGrid(fmeUsers);
    (new QVBoxLayout(fmeUsers))->addWidget(grdUsers);
    fmeUsers->hide();

    auto *samples = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        picSample[size_t(i)] = new QLabel(this);
        picSample[size_t(i)]->setFixedSize(96, 135);
        picSample[size_t(i)]->setFrameShape(QFrame::Box);
        picSample[size_t(i)]->setScaledContents(true);
        dot[size_t(i)] = new QFrame(this);
        dot[size_t(i)]->setFixedSize(10, 10);
        dot[size_t(i)]->setStyleSheet(QStringLiteral("background: red; border-radius: 5px;"));
        // A dot marks the sample place waiting for a finger, so none shows until cmdNew_Click
        // starts an enrolment.
        dot[size_t(i)]->hide();
        samples->addWidget(picSample[size_t(i)], 0, i);
        samples->addWidget(dot[size_t(i)], 1, i, Qt::AlignHCenter);
    }

    lblMessages = new QLabel(this);
    Label2 = new QLabel(QStringLiteral("Events :"), this);
    lblEvents = new QLabel(this);
    Label1 = new QLabel(QStringLiteral("Quality :"), this);
    lblQuality = new QLabel(this);
    Label3 = new QLabel(QStringLiteral("Template ID :"), this);
    lblTemplateID = new QLabel(this);
    auto *status = new QGridLayout;
    status->addWidget(lblMessages, 0, 0, 1, 2);
    status->addWidget(Label2, 1, 0);
    status->addWidget(lblEvents, 1, 1);
    status->addWidget(Label1, 2, 0);
    status->addWidget(lblQuality, 2, 1);
    status->addWidget(Label3, 3, 0);
    status->addWidget(lblTemplateID, 3, 1);

    cmdNew = new QPushButton(QStringLiteral("&New"), this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdExit = new QPushButton(QStringLiteral("&Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdNew, cmdSave, cmdExit}) {
        // Keeps Enter from pressing one of these buttons; in the code box it starts the lookup
        // through eventFilter.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(fmeUsers);
    layout->addLayout(samples);
    layout->addLayout(status);
    layout->addLayout(buttons);
}

void frmRegFingerPrint::connectSignals()
{
    ui::connect(cmdRadio, &QPushButton::clicked, this, &frmRegFingerPrint::cmdRadio_Click);
    ui::connect(grdUsers, &FlexGrid::DblClick, this, &frmRegFingerPrint::pickUser);
    ui::connect(grdUsers, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            pickUser();
    });
    // The red marks follow the code in the box, however it got there.
    ui::connect(txtRadioID, &QLineEdit::textChanged, this, &frmRegFingerPrint::markEnrolledFingers);
    ui::connect(txtRadioID, &QLineEdit::textChanged, this, &frmRegFingerPrint::employeeChanged);
    // The signal is clicked, which setChecked() does not send, so clearing the buttons in
    // cmdNew_Click cannot write a finger code back into the box. The index is captured by value
    // because the loop variable is gone by the time of a click.
    for (int i = 0; i < 10; ++i)
        ui::connect(optFinger[size_t(i)], &QRadioButton::clicked, this,
                    [this, i] { txtFinger->setText(QLatin1String(Fingers[size_t(i)].second)); });
    ui::connect(cmdNew, &QPushButton::clicked, this, &frmRegFingerPrint::cmdNew_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmRegFingerPrint::cmdSave_Click);
    ui::connect(cmdExit, &QPushButton::clicked, this, &frmRegFingerPrint::cmdExit_Click);
    txtRadioID->installEventFilter(this);
}

void frmRegFingerPrint::Form_Load()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
    m_built.restore();
    // The restored window belongs to nobody yet, so the pick, the sample count and the template go
    // too; leaving one of them would carry the last opening's employee or finger into this one.
    m_pick->drop();
    m_samples = 0;
    m_template.clear();
    cmdSave->setEnabled(false);
    markEnrolledFingers();
    // Ends the connections of an earlier opening before new ones are added; otherwise each sample
    // would be handled twice and counted twice.
    stopReader();
    fingerprint::Reader *reader = fingerprint::reader();
    if (!reader) {
        lblEvents->setText(QStringLiteral("Device disconnected"));
        return;
    }
    m_reader.add(ui::connect(reader, &fingerprint::Reader::sampleReady, this, &frmRegFingerPrint::sampleReady));
    m_reader.add(ui::connect(reader, &fingerprint::Reader::sampleQuality, this, &frmRegFingerPrint::sampleQuality));
    m_reader.add(ui::connect(reader, &fingerprint::Reader::enrolled, this,
                                   [this](const QByteArray &bytes, const QString &instanceId) {
                                       lblEvents->setText(QStringLiteral("Done"));
                                       lblTemplateID->setText(instanceId);
                                       m_template = bytes;
                                       // A template alone does not open Save: an employee must
                                       // also have been picked from the list, since a code merely
                                       // typed may belong to nobody.
                                       cmdSave->setEnabled(m_pick->picked());
                                   }));
    m_reader.add(ui::connect(reader, &fingerprint::Reader::failed, this,
                                   [this] { lblEvents->setText(QStringLiteral("Registration failed")); }));
    m_reader.add(ui::connect(reader, &fingerprint::Reader::connected, this,
                                   [this] { lblEvents->setText(QStringLiteral("Device connected")); }));
    m_reader.add(ui::connect(reader, &fingerprint::Reader::disconnected, this,
                                   [this] { lblEvents->setText(QStringLiteral("Device disconnected")); }));
    // A reader object can exist with no device attached, so presence is asked for separately from
    // the null test above.
    if (!reader->present())
        lblEvents->setText(QStringLiteral("Device disconnected"));
}

bool frmRegFingerPrint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtRadioID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { cmdRadio_Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRegFingerPrint::cmdRadio_Click()
{
    // The list frame is shown before the query, so a search that fails or finds nothing leaves it
    // open with whatever the grid held before.
    fmeUsers->show();
    db::Recordset rows;
    try {
        rows = core::db().call(QStringLiteral("radiology.spRadio_SearcRadioUsers"),
                               {core::state().department.CurrentRevenueID2.trimmed(), txtRadioID->text()});
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok);
        return;
    }
    if (!rows.empty()) {
        grdUsers->Clear();
        grdUsers->setFormatString(QStringLiteral(" | Employee Code | Employee Name | Position "));
        const int widths[] = {80, 1100, 3000, 2000};
        for (int col = 0; col < 4; ++col)
            grdUsers->setColWidth(col, widths[col]);
        grdUsers->bindRecordset(rows);
        grdUsers->setEnabled(true);
    }
    fmeUsers->setEnabled(true);
    grdUsers->setEnabled(true);
    grdUsers->setCol(1);
    markEnrolledFingers();
}

void frmRegFingerPrint::pickUser()
{
    // Heading rows and rows without a code are no employee, so Enter or a double click on them
    // does nothing.
    if (grdUsers->Row() < grdUsers->FixedRows() || grdUsers->TextMatrix(grdUsers->Row(), 1).isEmpty())
        return;
    // The order matters: setting a different code fires employeeChanged(), which clears the name,
    // so the name is filled in afterwards. The pick comes last, once the box holds its final text.
    txtRadioID->setText(grdUsers->TextMatrix(grdUsers->Row(), 1));
    txtRadio->setText(grdUsers->TextMatrix(grdUsers->Row(), 2));
    fmeUsers->hide();
    m_pick->pick(txtRadioID->text().trimmed());
}

// A finger taken for one employee is never saved under another: a new code drops the pick, the
// finished template and the name shown.
void frmRegFingerPrint::employeeChanged()
{
    m_template.clear();
    m_samples = 0;
    lblTemplateID->clear();
    txtRadio->clear();
    cmdSave->setEnabled(false);
    // One person's samples never complete a template for another: an enrolment under way
    // starts again from its first sample.
    if (fingerprint::Reader *reader = fingerprint::reader(); reader && m_reader.active() && reader->running())
        cmdNew_Click();
}

void frmRegFingerPrint::markEnrolledFingers()
{
    // All ten buttons go back to the normal colour first, so marks of the previous code do not
    // stay when the box is empty or the query fails.
    const QColor buttonText = palette().color(QPalette::ButtonText);
    for (QRadioButton *option : optFinger)
        setForeColor(option, buttonText);
    if (txtRadioID->text().trimmed().isEmpty())
        return;   // nobody's fingers to mark
    db::Recordset rows;
    try {
        rows = core::db().query("SELECT Finger FROM radiology.tbFingerPrint WHERE empnum = :employee",
                                {{":employee", txtRadioID->text()}});
    } catch (const std::exception &e) {
        errors::logged(this, e);
        ui::msgBox(QStringLiteral("There was a problem while retrieving registered finger. Please contact IT department "
                                  "for details."),
                   ui::Ok | ui::Critical);
        return;
    }
    // Each stored row is looked up among the ten codes. A row with "RI" turns Right Index red, and
    // a value outside the table marks nothing.
    for (int row = 0; row < rows.count(); ++row)
        for (size_t i = 0; i < Fingers.size(); ++i)
            if (rows.text(row, "Finger") == QLatin1String(Fingers[i].second))
                setForeColor(optFinger[i], QColor(255, 0, 0));
}

void frmRegFingerPrint::clearSamples()
{
    for (QLabel *picture : picSample)
        picture->clear();
    for (QFrame *marker : dot)
        marker->hide();
}

// A new enrolment: whatever the last one made and nobody saved is dropped, so Save can only
// store the finger placed since.
void frmRegFingerPrint::cmdNew_Click()
{
    Frame1->setEnabled(true);
    m_samples = 0;
    // The template goes and Save is turned off before the reader starts, so a start that fails
    // cannot leave the old template ready to be stored.
    m_template.clear();
    cmdSave->setEnabled(false);
    clearSamples();
    dot[0]->show();
    // With no reader connected the window is still reset, but no enrolment starts.
    if (fingerprint::Reader *reader = fingerprint::reader(); reader && m_reader.active()) {
        try {
            reader->startEnrolment();
        } catch (const std::exception &e) {
            ui::msgBox(QStringLiteral("Problem encountered while starting finger scanner.Please contact IT department "
                                      "for details. (")
                           + errors::logged(this, e) + QLatin1Char(')'),
                       ui::Ok | ui::Critical);
        }
    }
    lblMessages->setText(QStringLiteral("Put your finger on the sensor"));
    lblQuality->clear();
    lblTemplateID->clear();
    lblEvents->clear();
    // The finger code is cleared with the buttons, so the user has to choose a finger again for
    // each enrolment, and cmdSave_Click refuses to go on without one.
    txtFinger->clear();
    for (QRadioButton *option : optFinger) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness
        // is lifted for the moment and put back.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

// A reader that takes more than four samples shows the later ones in the fourth place.
void frmRegFingerPrint::sampleReady(const QImage &picture)
{
    if (!picture.isNull())
        picSample[size_t(std::min(m_samples, 3))]->setPixmap(QPixmap::fromImage(picture));
    lblEvents->setText(QStringLiteral("Sample ready"));
}

void frmRegFingerPrint::sampleQuality(int quality)
{
    if (quality >= 0 && quality < int(std::size(QualityTexts)))
        lblQuality->setText(QLatin1String(QualityTexts[quality]));
    // The first good sample raises the count to 1, hides dot 0 and shows dot 1. On a reader
    // wanting four, the fourth hides dot 3 and shows no other. On one wanting six, dot 3 comes
    // back after the fourth and fifth and stays hidden after the sixth.
    if (quality == fingerprint::Good) {
        ++m_samples;
        dot[size_t(std::min(m_samples - 1, 3))]->hide();
        if (m_samples < std::max(4, fingerprint::reader()->enrolmentSamples()))
            dot[size_t(std::min(m_samples, 3))]->show();
    }
    lblEvents->setText(QStringLiteral("Sample quality"));
}

void frmRegFingerPrint::cmdSave_Click()
{
    // The employee comes from the pick, not from the text box, so a code that was typed but not
    // looked up cannot be saved under.
    const std::optional<QString> picked =
        m_pick->forSave(QStringLiteral("Please look the employee up first: type his code and press Enter."),
                        ui::Ok | ui::Critical);
    if (!picked)
        return;
    const QString employee = *picked;
    if (txtFinger->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Please select finger to register."), ui::Ok | ui::Critical);
        return;
    }
    try {
        // The code is checked against the employee table once more before anything is written, so
        // that no fingerprint row is made for a code absent there.
        if (core::db()
                .query("SELECT EmployeeID FROM password.tbPasswordMain WHERE EmployeeID = :employee",
                       {{":employee", employee}})
                .empty()) {
            ui::msgBox(QStringLiteral("There is no employee %1; nothing was saved.").arg(employee), ui::Ok | ui::Critical);
            return;
        }
        const security::ActingUser acting;
        // Approval and a finished template are both needed before the first write; without either,
        // nothing in the table changes.
        if (!acting.approved() || m_template.isEmpty())
            return;

        // The old finger goes only with the new one: a failed insert keeps it.
        const db::Params finger{{":employee", employee}, {":finger", txtFinger->text()}};
        // Deleting before inserting leaves one row for the employee and finger: registering "LT"
        // again replaces the old "LT" and keeps the other fingers. Both statements must stay
        // between the transaction's start and its commit.
        db::Transaction tx(core::db());
        core::db().execute("DELETE FROM radiology.tbFingerPrint WHERE empnum = :employee AND Finger = :finger", finger);
        core::db().execute(
            "INSERT INTO radiology.tbFingerPrint (empnum, FingerPrint, Finger) VALUES (:employee, :bytes, :finger)",
            {{":employee", employee}, {":bytes", m_template}, {":finger", txtFinger->text()}});
        tx.commit();
    } catch (const std::exception &e) {
        errors::logged(this, e);
        ui::msgBox(QStringLiteral("Problem encountered while saving data. Please contact IT department for details."),
                   ui::Ok | ui::Critical);
        return;
    }

    m_template.clear();
    ui::msgBox(QStringLiteral("Finger Print successfully saved!"), ui::Ok);
    // Makes the window ready for another finger of the same employee, since the code and the pick
    // are kept. The marks are read again afterwards, so the finger just saved turns red.
    cmdNew_Click();
    markEnrolledFingers();
}

void frmRegFingerPrint::cmdExit_Click()
{
    // The reader is cut off first, so that no late sample redraws the pictures and labels cleared
    // below. Closing then leads to done(), which stops it again.
    stopReader();
    lblMessages->setText(QStringLiteral("Operation canceled"));
    lblQuality->clear();
    m_samples = 0;
    clearSamples();
    close();
}

// However the window closes, the reader stops and an unsaved template goes.
void frmRegFingerPrint::done(int result)
{
    // Stopped before the base class closes the window, so no reader signal can fill m_template
    // again once it has been emptied.
    stopReader();
    m_template.clear();
    QDialog::done(result);
}

void frmRegFingerPrint::stopReader()
{
    // Ends what Form_Load added to m_reader. It is called from several places, among them
    // Form_Load itself before connecting, so it has to bear being called with nothing connected.
    m_reader.end();
}
