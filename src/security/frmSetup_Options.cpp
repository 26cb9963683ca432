// The settings window's tabs that act at once, without SAVE: the user's own options (stored the
// moment the user changes one), the e-mail defaults, the main window's background picture, the
// workstation's registration and the global feature settings.
#include "security/frmSetup.h"

#include "core/AuditLog.h"
#include "core/State.h"
#include "masters/frmRevenueSetting.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/settings/UserSettings.h"
#include "platform/types/Convert.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "security/AdministratorCheck.h"
#include "security/SetupForm.h"
#include "worklists/frmRequestNumEntry.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the settings window's user options tab and its registration and features tab, loads their
// values and handles their clicks. The table from optionKeys() ties a check box to its settings
// key and, for some, to a session value; connectOptionSignals(), LoadOptions() and option_Click()
// all work from it, so the controls must be built before any of them runs. User options go through
// stored() and store(), while the workstation's registration, the background picture and the
// feature settings go to the database. The picture and the features each take two steps, a choice
// kept in a member and then a save that refuses to run without it.
const QString Application = QStringLiteral("RURUVORIRUZERAD");

// The mail's built-in defaults; the result e-mail takes its own from elsewhere.
const QString DefaultSender = QStringLiteral("radiology@hospital.example");
const QString DefaultMessage = QStringLiteral(
    "Good day!\n\n"
    "Attached is the result of your examination as a PDF file, which any PDF viewer opens.\n\n"
    "This mail was sent by the hospital's automatic e-mailing software; please do not reply to it.\n\n"
    "If you find this mail in your bulk or spam folder, your mail's spam filter put it there: you can "
    "change that in the options of your mail account.");

// Reads one key under the same application name that store() writes to, so the two must go on
// sharing that constant. The section and key must be plain Latin-1 text because of QLatin1String.
QString stored(const char *section, const char *key, const QString &absent = {})
{
    return settings::GetSetting(Application, QLatin1String(section), QLatin1String(key), absent);
}

void store(const char *section, const char *key, const QString &value)
{
    settings::SaveSetting(Application, QLatin1String(section), QLatin1String(key), value);
}

// The layout set here is the one add() reaches through frame->layout(); a group box made without
// it would give add() a null pointer.
QGroupBox *frame(const char *caption, QWidget *parent)
{
    auto *f = new QGroupBox(QString::fromUtf8(caption), parent);
    new QVBoxLayout(f);
    return f;
}

// Takes over widgets that were created without a parent: from here the group box owns and deletes
// them. They appear from top to bottom in the order of the list, so the calls in buildOptionsTab()
// also fix the look of the tab.
void add(QGroupBox *frame, std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets) {
        w->setParent(frame);
        frame->layout()->addWidget(w);
    }
}

// Returns the new row, not the field, so the caller places the row while the field's own pointer
// stays usable. The field moves under the row and gets stretch 1, which hands it the spare width;
// the margins are zero so that the row lines up with unlabelled controls around it.
QWidget *labelled(const QString &label, QWidget *field, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, row));
    field->setParent(row);
    layout->addWidget(field, 1);
    return row;
}

} // namespace

// Makes a new table on every call from the box pointers as they are at that moment, so it may be
// called only once all the boxes exist, including chkAutoPacs, which buildOptionsTab() does not
// create. Two rows differ from the rest: chkAutoPacs is loaded but not stored on a click here, and
// chkPatientList has no absent value, so it is stored on a click but not loaded.
std::vector<frmSetup::OptionKey> frmSetup::optionKeys() const
{
    // The rows keep the addresses of members of this session object, and the click handlers keep
    // copies of the rows. The session must therefore stay in place for as long as the window's
    // connections exist.
    core::Session &s = core::state().session;
    // In the order the load sets them. A box that shows a process-wide value sets it with its key.
    return {
        {chkAutoPacs, "TAVEMOSETUP", "AUTOSHOWPACS", "", nullptr, nullptr, false},
        {chkDisAbleNotice, "DISABLENOTICEMERLINBONZI", "ISENABLED", "0", nullptr, nullptr, true},
        {chkEditProcPrice, "UPDATEPROCPRICE", "ISENABLED", "0", nullptr, nullptr, true},
        {chkRequestStatus, "ENABLEALLDATESEARCHREQUEST", "ISENABLED", "0", nullptr, nullptr, true},
        {chkExcludeTaggedSupply, "FRMSTATUSPATIENTLIST", "EXCLUDETAGGEDSUPPLY", "0", nullptr, nullptr, true},
        {chkLineBreak, "RESULTENTRY", "LINEBREAK", "False", nullptr, nullptr, true, true},
        {chkResultDirectPrint, "RESULTENTRY", "DIRECTRESULTPRINTING", "0", nullptr, nullptr, true},
        {chkServer, "MAINFORM", "SHOWSERVERNAME", "0", nullptr, nullptr, true},
        {chkPendingRequest, "PENDINGNURSEREQUEST", "AUTOLOADPENDINGREQUEST", "0", &s.AutoLoadPendingRequest, nullptr,
         true},
        {chkAutoClose, "FRMRESULTENTRY", "AUTOCLOSEPACS", "0", nullptr, &s.AutoClosePacs, true},
        {chkAllDateSearchRequest, "FRMSTATUSPATIENTLIST", "SEARCHALLDATE", "1", &s.SearchAllDate, nullptr, true},
        {chkPatientList, "REPORTING", "EXPORTENABLE", nullptr, nullptr, nullptr, true, true},
    };
}

// Only creates and arranges the controls; the settings come later from LoadOptions() and the
// handlers from connectOptionSignals(). Boxes made with a null parent get theirs from add(), so a
// new one must also be put in one of those lists, or nothing owns or shows it.
QWidget *frmSetup::buildOptionsTab()
{
    auto *tab = new QWidget;
    SSTab4 = new QTabWidget(tab);

    auto *mainForm = new QWidget(SSTab4);
    QGroupBox *mainSettings = frame("Main Form Settings", mainForm);
    // The underscore is there because export is a C++ keyword. Once add() has put both radio
    // buttons in this box they exclude each other, since Qt groups radio buttons by their common
    // parent.
    QGroupBox *export_ = frame("Export Format Type", mainSettings);
    Option3 = new QRadioButton(QStringLiteral("Excel70Tabular"));
    Option1 = new QRadioButton(QStringLiteral("Excel70"));
    add(export_, {Option3, Option1});
    chkPatientList = check("Enable Radiologist Patient List exporting", nullptr, "SHOW SERVER NAME AT MAIN FORM");
    chkAddRevenue = new QPushButton(QStringLiteral("Update Imaging Department  Settings"));
    cmdAddPicture = new QPushButton(QStringLiteral("Upload Main B.G."));
    chkServer = check("Show Server Name", nullptr, "SHOW SERVER NAME AT MAIN FORM");
    chkDisAbleNotice = check("Enable notice/(BONZI && MERLIN)", nullptr);
    txtIdleTime = new QLineEdit(QStringLiteral("0"));
    add(mainSettings, {export_, chkPatientList, chkAddRevenue, cmdAddPicture, chkServer, chkDisAbleNotice,
                       labelled(QStringLiteral("*Auto Lock Time (0 - Disable)"), txtIdleTime, mainSettings)});
    (new QVBoxLayout(mainForm))->addWidget(mainSettings);
    SSTab4->addTab(mainForm, QStringLiteral("Main Form"));

    auto *resultForm = new QWidget(SSTab4);
    QGroupBox *resultSettings = frame("Result/Reporting Form Settings", resultForm);
    cmdDeleteResult = new QPushButton(QStringLiteral("[Administrator] - Cancel Result"));
    chkLineBreak = check("Show line break indicator at result entry", nullptr,
                         "THIS WILL SHOW THE LINE BREAK NUMBER AT RESULT ENTRY");
    chkResultDirectPrint = check("Result Direct Printing", nullptr, "DIRECT PRINTING ");
    // This text is also the fallback for the print copies: LoadOptions() passes what the box holds
    // as the value of an absent key, so with nothing stored the box goes on showing 1.
    txtPrintCopies = new QLineEdit(QStringLiteral("1"));
    txtTotalLineBreaks = new QLineEdit(QStringLiteral("0"));
    QWidget *lineBreaks = labelled(QStringLiteral("*Total Line Breaks per Page (Result Entry)"), txtTotalLineBreaks,
                                   resultSettings);
    // labelled() does not hand back its label, so it is looked up as the only QLabel in the row.
    // The tip therefore shows over the caption and not over the entry box.
    lineBreaks->findChild<QLabel *>()->setToolTip(QStringLiteral(
        "Setting for page number monitoring when typing result. REMEMBER: Consider preprinted template / header / "
        "footer / font size and style when setting LINES PER PAGE."));
    chkAutoClose = check("Enable auto close PACS image viewer", nullptr, "Auto closing of patient images window pane");
    add(resultSettings, {cmdDeleteResult, chkLineBreak, chkResultDirectPrint,
                         labelled(QStringLiteral("*Result Print Copies"), txtPrintCopies, resultSettings), lineBreaks,
                         chkAutoClose});
    (new QVBoxLayout(resultForm))->addWidget(resultSettings);
    SSTab4->addTab(resultForm, QStringLiteral("Result Entry Form"));

    auto *pending = new QWidget(SSTab4);
    QGroupBox *pendingSettings = frame("Pending Requests Form Settings", pending);
    chkPendingRequest = check("Auto Load PENDING REQUESTS", nullptr);
    add(pendingSettings, {chkPendingRequest});
    (new QVBoxLayout(pending))->addWidget(pendingSettings);
    SSTab4->addTab(pending, QStringLiteral("Pending Requests"));

    auto *forResult = new QWidget(SSTab4);
    QGroupBox *monitoring = frame("For-Result Monitoring Form", forResult);
    chkAllDateSearchRequest = check("Enable -ALL DATE- Search", nullptr);
    chkExcludeTaggedSupply = check("Exclude tagged isSupply(from build_file)", nullptr,
                                   "There are request/exam charges built as supply that was included in for result list");
    add(monitoring, {chkAllDateSearchRequest, chkExcludeTaggedSupply});
    (new QVBoxLayout(forResult))->addWidget(monitoring);
    SSTab4->addTab(forResult, QStringLiteral("For Result Patient List"));

    auto *buildFile = new QWidget(SSTab4);
    chkEditProcPrice = check("Enable Update Procedure/Exam Price Command", buildFile,
                             "ATTENTION: ADMINISTRATOR/ACCOUNTING  RIGHT");
    (new QVBoxLayout(buildFile))->addWidget(chkEditProcPrice);
    SSTab4->addTab(buildFile, QStringLiteral("Build File"));

    auto *requestStatus = new QWidget(SSTab4);
    chkRequestStatus = check("Enable All-Date searching at Request Status", requestStatus);
    (new QVBoxLayout(requestStatus))->addWidget(chkRequestStatus);
    SSTab4->addTab(requestStatus, QStringLiteral("Request Status"));

    auto *mail = new QWidget(SSTab4);
    QGroupBox *mailSettings = frame("[Emailing Server Settings]", mail);
    txtSender = new QLineEdit(DefaultSender);
    txtDefaultSubject = new QLineEdit;
    txtDefaultMessage = new QPlainTextEdit(DefaultMessage);
    cmdSMSEmailUpdate = new QPushButton(QStringLiteral("Update Email Settings"));
    add(mailSettings, {labelled(QStringLiteral("Sender"), txtSender, mailSettings),
                       labelled(QStringLiteral("Default Subject"), txtDefaultSubject, mailSettings),
                       new QLabel(QStringLiteral("Default Message")), txtDefaultMessage, cmdSMSEmailUpdate});
    (new QVBoxLayout(mail))->addWidget(mailSettings);
    SSTab4->addTab(mail, QStringLiteral("Emailing Server Settings"));

    Label37 = new QLabel(QStringLiteral("AUTOSAVE  "), tab);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(SSTab4, 1);
    layout->addWidget(Label37, 0, Qt::AlignRight);

    // The preview floats over the tab control, centred on it when a picture is chosen.
    pctPreview = new QFrame(this);
    pctPreview->setFrameShape(QFrame::Box);
    // A child widget paints no background of its own by default, so without this the tabs
    // underneath would show through the preview.
    pctPreview->setAutoFillBackground(true);
    imgPhoto = new QLabel(pctPreview);
    // This size is also the frame the picture is scaled into by cmdAddPicture_Click(), so changing
    // it changes the size of the preview picture too.
    imgPhoto->setMinimumSize(320, 200);
    imgPhoto->setAlignment(Qt::AlignCenter);
    lblDoctors = new QLabel(QStringLiteral("Preview"), pctPreview);
    Image1 = new QToolButton(pctPreview);
    Image1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Image7 = new QToolButton(pctPreview);
    Image7->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    auto *previewTop = new QHBoxLayout;
    previewTop->addWidget(lblDoctors, 1);
    previewTop->addWidget(Image1);
    previewTop->addWidget(Image7);
    auto *preview = new QVBoxLayout(pctPreview);
    preview->addLayout(previewTop);
    preview->addWidget(imgPhoto, 1);
    // Hidden explicitly, since a child widget would otherwise appear together with the window;
    // cmdAddPicture_Click() shows it when needed.
    pctPreview->hide();
    return tab;
}

// The controls here get their group box as parent straight away, so they need only be put in its
// layout and not passed through add().
QWidget *frmSetup::buildOthersTab()
{
    auto *tab = new QWidget;
    auto *registration = new QGroupBox(tab);
    chkResultEntry = check("Register Unit for RESULT ENTRY", registration);
    chkCharging = check("Register unit for EXAM CHARGING", registration);
    chkPrevResults = check("Register unit to ACCESS PREVIOUS RESULTS", registration);
    cmdRegister = new QPushButton(QStringLiteral("Save to database"), registration);
    auto *registrationLayout = new QVBoxLayout(registration);
    for (QWidget *w : std::initializer_list<QWidget *>{chkResultEntry, chkCharging, chkPrevResults, cmdRegister})
        registrationLayout->addWidget(w);

    auto *features = new QGroupBox(QStringLiteral("Other Features Available"), tab);
    grdFeatures = new FlexGrid(features);
    txtSet = new QLineEdit(features);
    cmdSaveFeature = new QPushButton(QStringLiteral("Save"), features);
    auto *featureLayout = new QGridLayout(features);
    featureLayout->addWidget(grdFeatures, 0, 0, 1, 2);
    featureLayout->addWidget(txtSet, 1, 0);
    featureLayout->addWidget(cmdSaveFeature, 1, 1);

    auto *layout = new QHBoxLayout(tab);
    layout->addWidget(registration);
    layout->addWidget(features, 1);
    return tab;
}

// Must run after the tabs are built. Each handler captures its table row by value, because the
// vector from optionKeys() is a temporary that is gone after the loop and a captured reference
// would dangle.
void frmSetup::connectOptionSignals()
{
    // Stored on the user's click only: the load sets a box without storing it.
    for (const OptionKey &o : optionKeys())
        if (o.stored)
            ui::connect(o.box, &QCheckBox::clicked, this, [this, o] { option_Click(o); });
    // Enter in these boxes has to be caught by the window's event filter, which optionKeyPressed()
    // serves by telling the two apart by pointer. Left alone, Enter in a QDialog goes on to the
    // dialog's default button.
    for (QLineEdit *edit : {txtPrintCopies, txtTotalLineBreaks})
        edit->installEventFilter(this);
    ui::connect(cmdSMSEmailUpdate, &QPushButton::clicked, this, &frmSetup::cmdSMSEmailUpdate_Click);
    ui::connect(chkAddRevenue, &QPushButton::clicked, this, [] { ui::showModal(ui::form<frmRevenueSetting>()); });
    ui::connect(cmdDeleteResult, &QPushButton::clicked, this, &frmSetup::cmdDeleteResult_Click);
    ui::connect(cmdAddPicture, &QPushButton::clicked, this, &frmSetup::cmdAddPicture_Click);
    ui::connect(Image1, &QToolButton::clicked, this, &frmSetup::SavePhoto);
    // Closing the preview leaves m_picturePath as it is, so a later press of the upload button
    // that is then cancelled brings the same picture back.
    ui::connect(Image7, &QToolButton::clicked, pctPreview, &QWidget::hide);
    ui::connect(cmdRegister, &QPushButton::clicked, this, &frmSetup::cmdRegister_Click);
    ui::connect(grdFeatures, &FlexGrid::Click, this, &frmSetup::grdFeatures_Click);
    ui::connect(cmdSaveFeature, &QPushButton::clicked, this, &frmSetup::cmdSaveFeature_Click);
}

// The workstation's registration and the user's options. An absent key shows what the program
// takes it for when it reads it, so the window shows the setting in effect.
void frmSetup::LoadOptions()
{
    core::State &s = core::state();
    const db::Recordset access = core::db().call("radiology.Sp_RadioAccess", {QStringLiteral("2"), s.workstation.WorkstationName});
    // A workstation without a stored row leaves the three boxes as they stand. With a row, just
    // the exact text "1" ticks a box.
    if (!access.empty()) {
        chkResultEntry->setChecked(access.text(0, QStringLiteral("ResultEntry")) == QLatin1String("1"));
        chkCharging->setChecked(access.text(0, QStringLiteral("Charging")) == QLatin1String("1"));
        chkPrevResults->setChecked(access.text(0, QStringLiteral("PrevResults")) == QLatin1String("1"));
    }
    for (const OptionKey &o : optionKeys()) {
        if (!o.absent)
            continue;
        // Shows how the two storage forms are read. With the plain form only "1" ticks the box: an
        // absent SEARCHALLDATE reads as "1" and is ticked, an absent SHOWSERVERNAME reads as "0"
        // and is not. With the truthy form the text is converted, so "True" ticks the box, and a
        // text that converts to nothing counts as false.
        const QString value = stored(o.section, o.key, QLatin1String(o.absent));
        o.box->setChecked(o.truthy ? rt::ToBoolean(value).value_or(false) : value == QLatin1String("1"));
    }
    // The fallback of 43 replaces the 0 the box was built with, so an absent key shows 43.
    txtTotalLineBreaks->setText(stored("RESULTENTRY", "TOTALLINEBREAKSPERPAGE", QStringLiteral("43")));
    txtPrintCopies->setText(stored("RESULTENTRY", "RESULTPRINTCOPIES", txtPrintCopies->text()));
}

// Writes the setting first and then the running session, so the change counts at once where the
// row names a session value. Ticking chkAutoClose stores "1" and puts the text "1" in
// AutoClosePacs; ticking chkPendingRequest stores "1" but sets its flag to true; ticking
// chkLineBreak stores "True" and touches no session value.
void frmSetup::option_Click(const OptionKey &o)
{
    const bool on = o.box->isChecked();
    const QString value = o.truthy ? (on ? QStringLiteral("True") : QStringLiteral("False"))
                                   : (on ? QStringLiteral("1") : QStringLiteral("0"));
    store(o.section, o.key, value);
    if (o.flag)
        *o.flag = on;
    if (o.text)
        *o.text = value;
}

bool frmSetup::optionKeyPressed(QObject *watched, int key)
{
    // Qt reports the main Enter key and the one on the number pad as different keys, so both are
    // tested.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (watched == txtTotalLineBreaks) {
        store("RESULTENTRY", "TOTALLINEBREAKSPERPAGE", txtTotalLineBreaks->text().trimmed());
        return true;
    }
    if (watched == txtPrintCopies) {
        const QString copies = txtPrintCopies->text().trimmed();
        if (rt::IsNumeric(copies))
            store("RESULTENTRY", "RESULTPRINTCOPIES", copies);
        else
            ui::msgBox(QStringLiteral("Invalid Entry."), ui::Ok | ui::Information, QString::fromLatin1(errors::ErrorTitle));
        // A refused entry also counts as taken, so the key goes no further. The text stays in the
        // box for correction and the stored number is unchanged.
        return true;
    }
    return false;
}

// Writes all three keys on each press, changed or not, and just as typed: a box left empty stores
// an empty text.
void frmSetup::cmdSMSEmailUpdate_Click()
{
    store("SMSEMAIL", "EMAILSENDER", txtSender->text());
    store("SMSEMAIL", "DEFAULTSUBJECT", txtDefaultSubject->text());
    store("SMSEMAIL", "DEFAULTBODY", txtDefaultMessage->toPlainText());
}

void frmSetup::cmdDeleteResult_Click()
{
    ui::msgBox(QStringLiteral("You are about to cancel doctor's reading!"), ui::Ok | ui::Information,
               QStringLiteral("ADMINISTRATOR RIGHT!"));
    ui::showModal(ui::form<frmRequestNumEntry>());
}

// A file that is no picture is refused here, so the picture kept for the save is always one.
void frmSetup::cmdAddPicture_Click()
{
    ui::FileRequest request;
    request.filter = QStringLiteral("JPEG Files (*.jpg)");
    const std::optional<QString> chosen = ui::openFileDialog(request);
    // Cancelling the dialog falls back on the picture chosen before, which is loaded and previewed
    // again. With none chosen before, the path is empty, the load is skipped and the preview opens
    // blank.
    const QString path = chosen.value_or(m_picturePath);
    QPixmap picture;
    if (!path.isEmpty() && !picture.load(path)) {
        ui::msgBox(QStringLiteral("ERROR: %1 is not a picture.").arg(path));
        return;
    }
    // Set only after the file has loaded, so a refused file leaves the earlier choice in place for
    // SavePhoto().
    if (chosen)
        m_picturePath = *chosen;
    // The shape is kept: a picture of 1600 by 900 is scaled by 0.2 to 320 by 180 within the 320 by
    // 200 frame. A null picture is passed on as an empty pixmap because there is nothing to scale.
    imgPhoto->setPixmap(picture.isNull() ? QPixmap() : picture.scaled(imgPhoto->minimumSize(), Qt::KeepAspectRatio));
    // The frame belongs to no layout, so it must take its size here; the centring below uses that
    // width and height. With the tabs starting at 10 and 1000 wide, a preview 340 wide goes to 10
    // + 500 - 170 = 340.
    pctPreview->adjustSize();
    pctPreview->raise();
    pctPreview->show();
    const QRect over = SSTab3->geometry();
    pctPreview->move(over.left() + over.width() / 2 - pctPreview->width() / 2,
                     over.top() + over.height() / 2 - pctPreview->height() / 2);
}

void frmSetup::SavePhoto()
{
    if (m_picturePath.isEmpty()) {
        ui::msgBox(QStringLiteral("Choose a picture first with \"Upload Main B.G.\"."), ui::Ok | ui::Exclamation);
        return;
    }
    // The file is read again at this point, so what is stored is its full content and not the
    // scaled preview. It may have been moved or locked since it was chosen, which is why a failed
    // open is reported with the path and the system's reason.
    QFile file(m_picturePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("The picture %1 could not be read: %2")
                                     .arg(m_picturePath, file.errorString())
                                     .toStdString());
    security::storeBackgroundPicture(core::db(), file.readAll(), core::state().session.CurrentUser.employeecode);
}

void frmSetup::cmdRegister_Click()
{
    // The boxes are read once, so the values sent to the database and those put in the session
    // below are the same.
    const bool resultEntry = chkResultEntry->isChecked();
    const bool charging = chkCharging->isChecked();
    const bool previousResults = chkPrevResults->isChecked();
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    core::WorkstationAccess &w = core::state().workstation;
    // The same procedure is called in LoadOptions() with "2" to read the row; here "1" goes with
    // the three flags. They are passed by position, so their order must stay result entry,
    // charging, previous results.
    core::db().call("radiology.Sp_RadioAccess", {QStringLiteral("1"), w.WorkstationName, flag(resultEntry),
                                                 flag(charging), flag(previousResults)});
    // The session takes the access only once it is stored: a failed write leaves it as it was.
    w.WorkstationResultEntry = resultEntry;
    w.WorkstationCharging = charging;
    w.WorkstationPrevResults = previousResults;
    ui::msgBox(QStringLiteral("Computer was registered to database."), ui::Ok | ui::Information);
}

void frmSetup::LoadFeatureGrid()
{
    // The settings as the list shows them are what a save of one is compared with.
    m_features.load(core::db(), security::featureSettingsRecord());
    // The order of the columns matters: grdFeatures_Click() and cmdSaveFeature_Click() read the
    // grid by position, 0 for the ID, 1 for the name and 2 for the value, and the widths below
    // follow it too.
    const db::Recordset rows = core::db().query(
        "SELECT SettingID, SettingName, SettingValue FROM radiology.tbRisSettings ORDER BY SettingID");
    // Without fixed columns the ID lands in column 0, where the handlers look for it.
    grdFeatures->setFixedCols(0);
    grdFeatures->bindRecordset(rows, 0);
    const int widths[] = {900, 4000, 7800};
    for (int col = 0; col < 3 && col < grdFeatures->Cols(); ++col)
        grdFeatures->setColWidth(col, widths[col]);
    // After a reload the remembered row number could point to another setting, so the choice is
    // dropped and the user has to click a row again before saving.
    m_featureRow = 0;
}

void frmSetup::grdFeatures_Click()
{
    const int row = grdFeatures->Row();
    // A click on a heading or on a row without an ID changes nothing, so the earlier choice, its
    // caption and its value stay together.
    if (row < grdFeatures->FixedRows() || grdFeatures->TextMatrix(row, 0).isEmpty())
        return;
    m_featureRow = row;
    lblCaption->setText(grdFeatures->TextMatrix(row, 1));
    txtSet->setText(grdFeatures->TextMatrix(row, 2));
}

// The program goes on with the values it read at its start; a stored change counts from the next.
void frmSetup::cmdSaveFeature_Click()
{
    if (m_featureRow < 1) {
        ui::msgBox(QStringLiteral("Choose a setting in the list first."), ui::Ok | ui::Exclamation);
        return;
    }
    // The ID comes from the grid row remembered at the click, not from the row the grid has
    // selected now. That holds only because LoadFeatureGrid() resets the remembered row whenever
    // it fills the grid.
    const int settingId = int(grdFeatures->TextMatrix(m_featureRow, 0).toLongLong());
    // The value is tested before the acting user is settled, so an unacceptable one ends here
    // without that step.
    if (const std::optional<QString> refusal = security::featureSettingRefusal(settingId, txtSet->text())) {
        ui::msgBox(*refusal, ui::Ok | ui::Exclamation, QString::fromLatin1(errors::ErrorTitle));
        return;
    }
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    // The audit actor carries the employee code of the acting user rather than that of the
    // session's current user, as SavePhoto() does.
    const audit::Actor actor{acting.employeeCode(), core::state().department.CurrentDepartmentForm};
    // The write is handed over as a function so that save() can place it among its own steps,
    // using the rows that LoadFeatureGrid() loaded. It captures local variables by reference, so
    // it must not be kept beyond this call.
    m_features.save(core::db(), actor,
                    [&] { security::writeFeatureSetting(core::db(), settingId, txtSet->text(), actor); });
    // Reloading takes the new value into both the list and the rows the next save is compared
    // with; without it that save would start from outdated values. It also drops the choice, so
    // the box and caption are emptied to match. If the save throws, none of this runs and the
    // typed value stays.
    LoadFeatureGrid();
    txtSet->clear();
    lblCaption->clear();
}
