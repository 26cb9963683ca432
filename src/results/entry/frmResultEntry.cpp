/*
 * Builds the result window's widgets, lays them out and connects their signals to the window's
 * handlers. The constructor runs buildUi, which makes the hidden storage boxes, the header, the
 * editor, the button bar and the floating panels in that order, because later steps use widgets
 * made by earlier ones. Member pointers give access to the widgets, while their Qt parents own
 * them. The floating panels start hidden and share one shape made by panel(), whose caption
 * several builders take back as the layout's first item. Window and panel sizes are given in twips
 * and converted by tw().
 */
#include "results/entry/frmResultEntry.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/RecordPick.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TypedNames.h"
#include "requests/shared/SuppliesGrid.h"
#include "results/editor/ResultEditor.h"
#include "results/entry/ResultFormVariants.h"
#include "results/printing/ResultPrintBoxes.h"
#include "security/FingerMatch.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Layout numbers in this window are twips, 1440 to the inch, so 12000 is 8 1/3 inches. The grid's
// own conversion is used, which keeps the window and its grids on one scale.
int tw(int twips)
{
    return FlexGrid::twipsToPixels(twips);
}

// The object name repeats the member's name, so the widget can be found by it. A read-only box
// refuses typing but still takes text set by code.
QLineEdit *box(QWidget *parent, const char *name, bool readOnly = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    return edit;
}

// The width limit of 28 is in pixels, not twips, unlike the sizes that go through tw().
QPushButton *picker(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QLatin1String(name));
    button->setMaximumWidth(28);
    return button;
}

// Hands the label back so that making, naming and storing it fit in one expression. The label is
// used at once, so it must not be null.
QLabel *named(QLabel *label, const char *name)
{
    label->setObjectName(QLatin1String(name));
    return label;
}

// Makes a floating panel: a framed, hidden child with a bold caption on top. Two things are relied
// on by the builders below: the layout is a QVBoxLayout, which they cast to, and the caption is
// its first item, which they fetch with itemAt(0). The background is filled because the panel lies
// over other widgets, which would otherwise show through. No position is set, so a panel stays at
// its parent's top left corner until something moves it.
QFrame *panel(QWidget *parent, const char *name, const QString &title, int widthTwips, int heightTwips)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    frame->resize(tw(widthTwips), tw(heightTwips));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *caption = new QLabel(title, frame);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    frame->hide();
    return frame;
}

} // namespace

// watchChildren comes last, when buildUi has made the children.
frmResultEntry::frmResultEntry(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmResultEntry"));
    printBoxes = std::make_unique<printing::ResultPrintBoxes>();
    buildUi();
    watchChildren();
}

// Defined here, where the types held by the unique_ptr members are complete, as deleting them
// requires. Those members go before the QWidget base deletes the child widgets, so helpers built
// on a widget, such as m_suppliesGrid on grdSupplies, are gone before the widget is.
frmResultEntry::~frmResultEntry() = default;

// The order matters. The menu bar must exist before the editor's menu is added to it, pctEntry
// before the header and editor it holds, the editor before buildButtons connects to its Click, and
// the header's pick buttons before buildPanels connects them to the staff list. The loops at the
// end dereference boxes from all of these steps, so they can run only after them.
void frmResultEntry::buildUi()
{
    setWindowTitle(QStringLiteral("Result Entry"));
    setSizeGripEnabled(true);
    resize(tw(12400), tw(11000));

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));

    buildStorage();

    pctEntry = new QFrame(this);
    pctEntry->setObjectName(QStringLiteral("pctEntry"));
    pctEntry->setGeometry(tw(150), tw(330), tw(12000), tw(9000));
    // The entry's outline is the panel's own frame, drawn under the header and the editor it
    // holds: a box of its own would lie over them.
    pctEntry->setFrameShape(QFrame::Box);
    Shape1 = pctEntry;
    buildHeader();

    editor = new ResultEditor(EditorVariant::resultWindow(), pctEntry);
    editor->setObjectName(QStringLiteral("editor"));
    // The header ends at 60 + 3420 = 3480 twips and the findings row covers 3900 to 4320, so an
    // editor starting at 4380 clears both. It ends at 4380 + 4560 = 8940, which leaves 60 of the
    // panel's 9000 as a margin, the same as at the sides. A change to one of these heights has to
    // be carried through the others.
    editor->setGeometry(tw(60), tw(4380), tw(11880), tw(4560));
    // A second pointer to the text box inside the editor, which the editor made; the window must
    // not delete or replace it.
    txtInterpretation = editor->txtInterpretation;
    menuBar->addMenu(editor->mnuFile);
    // The page and version strip beside the toolbar.
    picInfo = new QFrame(pctEntry);
    picInfo->setObjectName(QStringLiteral("picInfo"));
    picInfo->hide();

    buildButtons();
    buildPanels();
    // The button rows keep their places while the window is open: a control the result's state
    // hides or shows (a command its rules hide, the spell check's Stop) leaves its room as it was,
    // so the buttons beside it stay where the user saw them.
    for (QBoxLayout *row : pctButtons->findChildren<QBoxLayout *>())
        for (int i = 0; i < row->count(); ++i)
            if (QWidget *control = row->itemAt(i)->widget()) {
                // sizePolicy() returns a copy, so the changed policy has to be set back. Stretches
                // and nested layouts have no widget and are passed over. This runs before the bar
                // is measured below, so a button hidden later is already counted in the bar's
                // width.
                QSizePolicy policy = control->sizePolicy();
                policy.setRetainSizeWhenHidden(true);
                control->setSizePolicy(policy);
            }
    // The bar is as wide as its rows need: every button shows its caption whole. The window holds
    // the bar and never grows narrower than it.
    pctButtons->resize(pctButtons->sizeHint().expandedTo(pctButtons->size()));
    // The margin left of pctEntry is allowed for on both sides of the bar. With the bar at its
    // starting 12000 twips and margins of 150, the minimum is about 12300, under the opening width
    // of 12400; the window is widened only when the captions need a wider bar.
    setMinimumWidth(std::max(minimumWidth(), pctButtons->width() + 2 * pctEntry->x()));
    resize(std::max(width(), minimumWidth()), height());
    // The staff codes are their picks' alone; a name typed over a pick is a search, and the code
    // the pick brought goes with it until a name is picked again, so no code stands beside
    // another person's name.
    m_staffCodes = std::make_unique<ui::LookedUpCodes>();
    // Pairs each name box with the box of its code. txtRadioID comes from buildStorage and the
    // others from buildHeader. A further reader added to the header needs its pair here, or its
    // code would stay when the name is typed over.
    for (const auto &[name, code] : {std::pair{txtRadiologist, txtRadioID}, {txtRadTech, txtRadTechID},
                                     {txtRadio2, txtRadioID2}, {txtRadio3, txtRadioID3}, {txtRadio4, txtRadioID4}})
        m_staffCodes->add(*name, {code});
    // The boxes that hold a person's name show it as typed: an apostrophe typed there stays one.
    for (QLineEdit *name : {txtSname, txtFname, txtMname, txtDoctor, txtRadio, txtPatientName, txtRefPhysician,
                            txtRadiologist, txtRadTech, txtRadio2, txtRadio3, txtRadio4, txtVerifier})
        ui::keepsTypedName(*name);
}

// Makes the boxes that hold values of the request and patient without showing them: their frame,
// Picture1, is hidden and its children with it. The loop writes each new box through the address
// of its member, so a further box needs just one more entry of address and name. The header has
// visible boxes of its own, such as txtPatientName, which are separate widgets.
void frmResultEntry::buildStorage()
{
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->hide();
    auto *layout = new QVBoxLayout(Picture1);
    for (auto [field, name] : {std::pair{&txtHospNo, "txtHospNo"}, {&txtAdmNo, "txtAdmNo"}, {&txtTest, "txtTest"},
                               {&txtTransNo, "txtTransNo"}, {&txtControlNum, "txtControlNum"},
                               {&txtTransDate, "txtTransDate"}, {&txtAdmDate, "txtAdmDate"}, {&txtRoomNo, "txtRoomNo"},
                               {&txtDoctorID, "txtDoctorID"}, {&txtDoctor, "txtDoctor"}, {&txtRadioID, "txtRadioID"},
                               {&txtRadio, "txtRadio"}, {&txtSname, "txtSname"}, {&txtFname, "txtFname"},
                               {&txtMname, "txtMname"}, {&txtBirth, "txtBirth"}, {&txtAge, "txtAge"},
                               {&txtTelNum, "txtTelNum"}, {&txtAddress, "txtAddress"},
                               {&txtPayService, "txtPayService"}}) {
        *field = box(Picture1, name);
        layout->addWidget(*field);
    }
    optSex[0] = new QRadioButton(QStringLiteral("Male"), Picture1);
    optSex[1] = new QRadioButton(QStringLiteral("Female"), Picture1);
    // Neither may be selected: a patient of another sex leaves both as they are.
    for (QRadioButton *option : optSex) {
        // Radio buttons with one parent normally exclude each other, and then a checked one cannot
        // be cleared without checking the other. With this off both can be clear, but checking one
        // no longer clears the other, so code that sets the sex has to set both.
        option->setAutoExclusive(false);
        layout->addWidget(option);
    }
    optSex[0]->setObjectName(QStringLiteral("optSex0"));
    optSex[1]->setObjectName(QStringLiteral("optSex1"));
    dtpResultDate = new QDateTimeEdit(Picture1);
    dtpResultDate->setObjectName(QStringLiteral("dtpResultDate"));
    // HH without an AM/PM part is the 24-hour clock, so five past three in the afternoon reads
    // 15:05:00.
    dtpResultDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    layout->addWidget(dtpResultDate);
    cmdRadio = new QPushButton(QStringLiteral("..."), Picture1);
    cmdRadio->setObjectName(QStringLiteral("cmdRadio"));
    cmdDoctor = new QPushButton(QStringLiteral("..."), Picture1);
    cmdDoctor->setObjectName(QStringLiteral("cmdDoctor"));
    for (QPushButton *b : {cmdRadio, cmdDoctor}) {
        // Push buttons in a dialog are auto-default, which makes them candidates for the Enter
        // key. These two hidden ones are taken out of that choice.
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    ui::connect(cmdRadio, &QPushButton::clicked, this, &frmResultEntry::cmdRadio_Click);
    ui::connect(cmdDoctor, &QPushButton::clicked, this, &frmResultEntry::cmdDoctor_Click);
}

// Makes the boxes first and places them in the grid afterwards. The order of making gives Qt's
// initial tab order, while the later calls decide only where a box stands, so moving a creation
// line can change how Tab travels. The grid has two halves: captions in columns 0 and 2, fields in
// columns 1 and 3. The co-reader row and the findings row are children of pctEntry and stand
// outside this grid.
void frmResultEntry::buildHeader()
{
    Picture2 = new QFrame(pctEntry);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(tw(60), tw(60), tw(11880), tw(3420));
    auto *grid = new QGridLayout(Picture2);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    const auto label = [this](const QString &text) { return new QLabel(text, Picture2); };
    // Puts the caption at col and the field at col + 1. A span of 3, as for the address in row 3,
    // stretches the field over columns 1 to 3, the whole width beside its caption. A field with a
    // button beside it needs a row layout of its own and is placed by hand below.
    const auto pair = [&](int row, int col, const QString &caption, QWidget *field, int span = 1) {
        grid->addWidget(label(caption), row, col);
        grid->addWidget(field, row, col + 1, 1, span);
    };

    txtPatientName = box(Picture2, "txtPatientName", true);
    txtHospitalNo = box(Picture2, "txtHospitalNo", true);
    txtIDNum = box(Picture2, "txtIDNum", true);
    txtRoomNum = box(Picture2, "txtRoomNum", true);
    txtTransNum = box(Picture2, "txtTransNum", true);
    txtAgeSex = box(Picture2, "txtAgeSex", true);
    txtPatientAddress = box(Picture2, "txtPatientAddress", true);
    txtRefPhysician = box(Picture2, "txtRefPhysician");
    txtPhysicianID = box(Picture2, "txtPhysicianID");
    // Never placed in the grid: it holds a value out of sight, and showing it would need a place
    // first.
    txtPhysicianID->hide();
    txtRadiologist = box(Picture2, "txtRadiologist");
    txtDateVerified = box(Picture2, "txtDateVerified", true);
    dtpExamDate = new QDateTimeEdit(Picture2);
    dtpExamDate->setObjectName(QStringLiteral("dtpExamDate"));
    dtpExamDate->setCalendarPopup(true);
    // The picker's least value is its empty one: it shows nothing.
    dtpExamDate->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    // The special text replaces the date while the value equals the minimum. It is a space because
    // Qt takes an empty string to mean no special text, and would then show 01/01/1900.
    dtpExamDate->setSpecialValueText(QStringLiteral(" "));
    // The minimum has to be set before this line, which starts the picker empty. It also runs
    // before dateTimeChanged is connected, so it does not touch the check box. Midnight of January
    // 1, 1900 can therefore not be entered as a real exam date.
    dtpExamDate->setDateTime(dtpExamDate->minimumDateTime());
    // The picker's check box: offered while the picker is empty; ticking it gives a date.
    chkExamDate = new QCheckBox(Picture2);
    chkExamDate->setObjectName(QStringLiteral("chkExamDate"));
    chkExamDate->hide();
    ui::connect(chkExamDate, &QCheckBox::toggled, this, &frmResultEntry::chkExamDate_Click);
    // Keeps the tick in step with the picker whichever way the date changes, by typing, by the
    // calendar or from code.
    connect(dtpExamDate, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // Without the blocker, setChecked would emit toggled and run chkExamDate_Click, as if the
        // user had ticked the box, and that could change the date again from inside its own change
        // signal.
        const QSignalBlocker quiet(chkExamDate);
        chkExamDate->setChecked(hasExamDate());
    });
    txtProcedure = box(Picture2, "txtProcedure");
    txtReason = box(Picture2, "txtReason");
    txtSurgical = box(Picture2, "txtSurgical");
    txtAdmDiagnosis = box(Picture2, "txtAdmDiagnosis", true);
    txtRadTechID = box(Picture2, "txtRadTechID", true);
    txtRadTech = box(Picture2, "txtRadTech");
    txtRadioID2 = box(Picture2, "txtRadioID2", true);
    txtRadio2 = box(Picture2, "txtRadio2");
    txtNumcase = box(Picture2, "txtNumcase");
    // Hidden apart from its caption Label45, which is hidden further down. Both have a place in
    // row 11, so whoever shows the case number has to show the two.
    txtNumcase->hide();

    fraFilenum = new QFrame(Picture2);
    fraFilenum->setObjectName(QStringLiteral("fraFilenum"));
    auto *fileRow = new QHBoxLayout(fraFilenum);
    fileRow->setContentsMargins(0, 0, 0, 0);
    fileRow->addWidget(new QLabel(QStringLiteral("File No. "), fraFilenum));
    txtFileNo = box(fraFilenum, "txtFileNo");
    fileRow->addWidget(txtFileNo);
    cmdFileNum = picker(fraFilenum, "cmdFileNum");
    CmdNewFileNo = new QPushButton(QStringLiteral("*New"), fraFilenum);
    CmdNewFileNo->setObjectName(QStringLiteral("CmdNewFileNo"));
    // Stays disabled until other code enables it; showing fraFilenum does not do so.
    CmdNewFileNo->setEnabled(false);
    cmdOk = new QPushButton(QStringLiteral("Save"), fraFilenum);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    for (QWidget *w : std::initializer_list<QWidget *>{cmdFileNum, CmdNewFileNo, cmdOk})
        fileRow->addWidget(w);
    // Hiding the frame hides the box and buttons in it. They are not hidden themselves, so showing
    // the frame brings the whole file number group back.
    fraFilenum->hide();
    ui::connect(cmdFileNum, &QPushButton::clicked, this, &frmResultEntry::cmdFileNum_Click);
    ui::connect(CmdNewFileNo, &QPushButton::clicked, this, &frmResultEntry::CmdNewFileNo_Click);
    ui::connect(cmdOk, &QPushButton::clicked, this, &frmResultEntry::cmdOk_Click);

    pair(0, 0, QStringLiteral("Patient Name :"), txtPatientName);
    pair(0, 2, QStringLiteral("Hospital No. :"), txtHospitalNo);
    pair(1, 0, QStringLiteral("Admission No. :"), txtIDNum);
    pair(1, 2, QStringLiteral("Room No. :"), txtRoomNum);
    pair(2, 0, QStringLiteral("Accession No. :"), txtTransNum);
    pair(2, 2, QStringLiteral("Age/Sex :"), txtAgeSex);
    pair(3, 0, QStringLiteral("Address :"), txtPatientAddress, 3);
    // Made without a parent; addLayout hands it to the grid, which then owns it. The stretch of 1
    // gives the name box the free width, and the button keeps its own. The reader's row below is
    // built the same way.
    auto *physician = new QHBoxLayout;
    physician->addWidget(txtRefPhysician, 1);
    cmdPhysician = picker(Picture2, "cmdPhysician");
    physician->addWidget(cmdPhysician);
    grid->addWidget(label(QStringLiteral("Ref. Physician :")), 4, 0);
    grid->addLayout(physician, 4, 1);
    auto *examDate = new QHBoxLayout;
    examDate->addWidget(chkExamDate);
    examDate->addWidget(dtpExamDate, 1);
    // Marks an exam date that differs from the image archive's procedure date.
    imgNoteFromPacs = named(new QLabel(QStringLiteral("(!)"), Picture2), "imgNoteFromPacs");
    imgNoteFromPacs->setToolTip(QStringLiteral("The image archive reports another procedure date"));
    imgNoteFromPacs->hide();
    examDate->addWidget(imgNoteFromPacs);
    grid->addWidget(label(QStringLiteral("Exam Date ")), 4, 2);
    grid->addLayout(examDate, 4, 3);
    Label15 = named(label(results::ReaderCaption), "Label15");
    grid->addWidget(Label15, 5, 0);
    auto *reader = new QHBoxLayout;
    reader->addWidget(txtRadiologist, 1);
    cmdRadiologist = picker(Picture2, "cmdRadiologist");
    reader->addWidget(cmdRadiologist);
    grid->addLayout(reader, 5, 1);
    pair(5, 2, QStringLiteral("Finalize date"), txtDateVerified);
    pair(6, 0, QStringLiteral("Procedure  :"), txtProcedure);
    grid->addWidget(fraFilenum, 6, 2, 1, 2);
    pair(7, 0, QStringLiteral("Reason for Imaging Requests :"), txtReason, 3);
    pair(8, 0, QStringLiteral("Surgical History :"), txtSurgical, 3);
    pair(9, 0, QStringLiteral("Admitting Diagnosis :"), txtAdmDiagnosis, 3);
    auto *tech = new QHBoxLayout;
    // Stretch 1 to 3 between code and name: of 400 spare pixels the code gets about 100 and the
    // name about 300. The second reader's row uses the same shares, so the two line up.
    tech->addWidget(txtRadTechID, 1);
    tech->addWidget(txtRadTech, 3);
    cmdRadCode = picker(Picture2, "cmdRadCode");
    tech->addWidget(cmdRadCode);
    Label13 = named(label(results::TechnologistCaption), "Label13");
    grid->addWidget(Label13, 10, 0);
    grid->addLayout(tech, 10, 1);
    auto *second = new QHBoxLayout;
    second->addWidget(txtRadioID2, 1);
    second->addWidget(txtRadio2, 3);
    cmdRadio2 = picker(Picture2, "cmdRadio2");
    second->addWidget(cmdRadio2);
    // The index into Label9 matches the suffix of the object name, here 5 and "Label9_5". Elements
    // 3 and 4 are made with the co-reader row below.
    Label9[5] = named(label(results::ResidentCaption), "Label9_5");
    grid->addWidget(Label9[5], 10, 2);
    grid->addLayout(second, 10, 3);
    auto *numCase = new QHBoxLayout;
    Label45 = named(label(results::CaseNumberCaption), "Label45");
    Label45->hide();
    numCase->addWidget(Label45);
    numCase->addWidget(txtNumcase, 1);
    grid->addLayout(numCase, 11, 0, 1, 2);
    // The two field columns share the spare width equally, while the caption columns keep the
    // width of their longest text.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The further readers, placed by the opening.
    frmAdditionalRad = new QFrame(pctEntry);
    frmAdditionalRad->setObjectName(QStringLiteral("frmAdditionalRad"));
    // Only a size is given. The frame is in no layout, so its place has to come from a move, and
    // resizing the window does not shift it.
    frmAdditionalRad->resize(tw(7400), tw(380));
    auto *readers = new QHBoxLayout(frmAdditionalRad);
    readers->setContentsMargins(0, 0, 0, 0);
    txtRadioID3 = box(frmAdditionalRad, "txtRadioID3", true);
    txtRadio3 = box(frmAdditionalRad, "txtRadio3");
    txtRadioID4 = box(frmAdditionalRad, "txtRadioID4", true);
    txtRadio4 = box(frmAdditionalRad, "txtRadio4");
    cmdRadio3 = picker(frmAdditionalRad, "cmdRadio3");
    cmdEncoder = picker(frmAdditionalRad, "cmdEncoder");
    // Stands right after cmdRadio3 in the row and takes no room while hidden.
    cmdEncoder->hide();
    cmdRadio4 = picker(frmAdditionalRad, "cmdRadio4");
    Label9[3] = named(new QLabel(results::CoRadiologistCaption, frmAdditionalRad), "Label9_3");
    Label9[4] = named(new QLabel(results::CoRadiologistCaption, frmAdditionalRad), "Label9_4");
    // The list type is spelled out because labels, boxes and buttons have different pointer types,
    // from which none could be deduced. The order of the list is the order on screen. The stretch
    // is 3 for the names, 1 for the codes and 0 for labels and buttons, which keep their own
    // width.
    for (QWidget *w : std::initializer_list<QWidget *>{Label9[3], txtRadioID3, txtRadio3, cmdRadio3, cmdEncoder,
                                                       Label9[4], txtRadioID4, txtRadio4, cmdRadio4})
        readers->addWidget(w, w == txtRadio3 || w == txtRadio4 ? 3 : w == txtRadioID3 || w == txtRadioID4 ? 1 : 0);

    // The physical-examination findings, shown at the sites that record them.
    frmRemarks = new QFrame(pctEntry);
    frmRemarks->setObjectName(QStringLiteral("frmRemarks"));
    frmRemarks->setFrameShape(QFrame::Box);
    frmRemarks->setGeometry(tw(60), tw(3900), tw(7400), tw(420));
    auto *remarks = new QHBoxLayout(frmRemarks);
    remarks->setContentsMargins(2, 2, 2, 2);
    remarks->addWidget(new QLabel(QStringLiteral("Findings"), frmRemarks));
    lblStatusQuenlavis = named(new QLabel(QStringLiteral("Findings"), frmRemarks), "lblStatusQuenlavis");
    // A label does not paint its background by itself; with this a background colour given to its
    // palette shows.
    lblStatusQuenlavis->setAutoFillBackground(true);
    remarks->addWidget(lblStatusQuenlavis);
    txtGetRemarks = box(frmRemarks, "txtGetRemarks", true);
    remarks->addWidget(txtGetRemarks, 1);
    frmRemarks->hide();
    // The label and the box are hidden on their own as well as through the frame. Showing
    // frmRemarks alone brings up just the plain caption, so each of them has to be shown too.
    lblStatusQuenlavis->hide();
    txtGetRemarks->hide();
}

// Fills the button bar in two rows and connects the commands. The button lambda captures row by
// reference and adds to whichever layout it points at then, so row must be set before the first
// call, and a button moves to the other row by moving its line. The bar's width here is a starting
// value: buildUi widens it to fit the captions.
void frmResultEntry::buildButtons()
{
    pctButtons = new QFrame(this);
    pctButtons->setObjectName(QStringLiteral("pctButtons"));
    pctButtons->resize(tw(12000), tw(900));
    auto *rows = new QVBoxLayout(pctButtons);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    QHBoxLayout *row = nullptr;
    const auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, pctButtons);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
        return b;
    };
    // The saves first; the commands that read, look up and fill the result below them.
    row = new QHBoxLayout;
    rows->addLayout(row);
    cmdDirectPrintVerify = button("cmdDirectPrintVerify", QStringLiteral("Direct Print/Verif&y"));
    cmdSaveVerify = button("cmdSaveVerify", QStringLiteral("&Verify"));
    // In a caption "&&" shows one ampersand and a single "&" marks the Alt key letter, so this
    // reads "Verify & Print" and answers to Alt+P.
    cmdPrintVerify = button("cmdPrintVerify", QStringLiteral("Verify && &Print"));
    cmdSave = button("cmdSave", QStringLiteral("&Draft"));
    cmdPrint = button("cmdPrint", QStringLiteral("Draft && &Print"));
    cmdPrint1 = button("cmdPrint1", QStringLiteral("Previe&w"));
    cmdView = button("cmdView", QStringLiteral("Show Versions"));
    cmdViewImages = button("cmdViewImages", QStringLiteral("PACS"));
    // Takes the leftover width, so the buttons stay together at the left.
    row->addStretch(1);
    row = new QHBoxLayout;
    rows->addLayout(row);
    cmdPreviousresult = button("cmdPreviousresult", QStringLiteral("Prev Results"));
    cmdDraftHistory = button("cmdDraftHistory", QStringLiteral("Draft History"));
    cmdFilms = button("cmdFilms", QStringLiteral("Films Used"));
    cmdFilmsReleased = button("cmdFilmsReleased", QStringLiteral("Films Released"));
    cmdCodedTemp = button("cmdCodedTemp", QStringLiteral("Coded Temp."));
    cmdNormalTemp = button("cmdNormalTemp", QStringLiteral("Normal Temp."));
    cmdCoded = button("cmdCoded", QStringLiteral("Coded Templates"));
    Spellcheck = button("Spellcheck", QStringLiteral("Spell Check"));
    // Gets the row itself and is called before the stretch, so what it adds to the row stands
    // beside Spellcheck and not at the far end.
    buildSpellCheckRun(row);
    // Nothing in the window shows or enables the options: the button takes no room in the row.
    cmdOptions = new QPushButton(QStringLiteral("Show Options"), pctButtons);
    cmdOptions->setObjectName(QStringLiteral("cmdOptions"));
    cmdOptions->hide();
    cmdOptions->setEnabled(false);
    row->addStretch(1);
    ui::connect(cmdDirectPrintVerify, &QPushButton::clicked, this, &frmResultEntry::cmdDirectPrintVerify_Click);
    ui::connect(cmdSaveVerify, &QPushButton::clicked, this, &frmResultEntry::cmdSaveVerify_Click);
    ui::connect(cmdPrintVerify, &QPushButton::clicked, this, &frmResultEntry::cmdPrintVerify_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmResultEntry::cmdSave_Click);
    ui::connect(cmdView, &QPushButton::clicked, this, &frmResultEntry::cmdView_Click);
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmResultEntry::cmdPrint_Click);
    ui::connect(cmdPrint1, &QPushButton::clicked, this, &frmResultEntry::cmdPrint1_Click);
    ui::connect(cmdOptions, &QPushButton::clicked, this, &frmResultEntry::cmdOptions_Click);
    ui::connect(cmdFilms, &QPushButton::clicked, this, &frmResultEntry::cmdFilms_Click);
    ui::connect(cmdFilmsReleased, &QPushButton::clicked, this, &frmResultEntry::cmdFilmsReleased_Click);
    ui::connect(cmdViewImages, &QPushButton::clicked, this, &frmResultEntry::cmdViewImages_Click);
    ui::connect(cmdPreviousresult, &QPushButton::clicked, this, &frmResultEntry::cmdPreviousresult_Click);
    ui::connect(cmdDraftHistory, &QPushButton::clicked, this, &frmResultEntry::cmdDraftHistory_Click);
    // A click in the editor runs imgClosePrevious_Click, the handler named after the Close label
    // of the verified results list. The editor must already exist here, which is why buildUi makes
    // it before the buttons.
    ui::connect(editor, &ResultEditor::Click, this, &frmResultEntry::imgClosePrevious_Click);
}

// Makes the panels that float over the window. They are children of the window itself, made after
// pctEntry and pctButtons, and Qt draws later siblings on top, so a shown panel covers the entry
// and the bar. Among themselves the later ones cover the earlier until one is raised.
// pctInterpretations and pctFingerPrint are made before the calls that follow them, so their
// panels exist by then.
void frmResultEntry::buildPanels()
{
    pctDiagnosis = panel(this, "pctDiagnosis", QStringLiteral("Admitting Diagnosis"), 8000, 1500);
    // A text edit wraps and scrolls a long text, which the one-line box of the same caption in the
    // header cannot do.
    txtDiagnosis = new QTextEdit(pctDiagnosis);
    txtDiagnosis->setObjectName(QStringLiteral("txtDiagnosis"));
    txtDiagnosis->setReadOnly(true);
    pctDiagnosis->layout()->addWidget(txtDiagnosis);
    pctToolTip = panel(this, "pctToolTip", QStringLiteral("Surgical History"), 8000, 1500);
    txtSurgicalToolTip = new QTextEdit(pctToolTip);
    txtSurgicalToolTip->setObjectName(QStringLiteral("txtSurgicalToolTip"));
    txtSurgicalToolTip->setReadOnly(true);
    pctToolTip->layout()->addWidget(txtSurgicalToolTip);

    buildSupplies();
    pctInterpretations = panel(this, "pctInterpretations", QStringLiteral("Templates"), 7000, 3000);
    buildTemplatePickers();
    buildStaffList();
    pctOptions = panel(this, "pctOptions", QStringLiteral("Options"), 3000, 1500);
    cmdResultDetails = new QPushButton(QStringLiteral("Other Details"), pctOptions);
    cmdResultDetails->setObjectName(QStringLiteral("cmdResultDetails"));
    cmdSupplies = new QPushButton(QStringLiteral("Supplies"), pctOptions);
    cmdSupplies->setObjectName(QStringLiteral("cmdSupplies"));
    // Nothing shows it: the request windows post an exam's standard supplies already, and a
    // second way to post them could charge them twice.
    cmdSupplies->hide();
    ui::connect(cmdSupplies, &QPushButton::clicked, this, &frmResultEntry::cmdSupplies_Click);
    // A QLabel has no clicked signal, so this one and the other Close, Cancel and Save labels
    // cannot be connected like buttons. Their clicks have to be caught as mouse events. The hand
    // cursor tells the user that the text can be clicked.
    imgCloseOptions = named(new QLabel(QStringLiteral("Close"), pctOptions), "imgCloseOptions");
    imgCloseOptions->setCursor(Qt::PointingHandCursor);
    pctOptions->layout()->addWidget(cmdResultDetails);
    pctOptions->layout()->addWidget(cmdSupplies);
    pctOptions->layout()->addWidget(imgCloseOptions);
    picPACSLogIn = panel(this, "picPACSLogIn", QStringLiteral("PACS Log-in"), 4000, 1500);
    // Moves the panel down only; x is kept as it was.
    picPACSLogIn->move(picPACSLogIn->x(), tw(2400));
    txtUserNamePACS = box(picPACSLogIn, "txtUserNamePACS");
    txtPasswordPACS = box(picPACSLogIn, "txtPasswordPACS");
    txtPasswordPACS->setEchoMode(QLineEdit::Password);
    picPACSLogIn->layout()->addWidget(txtUserNamePACS);
    picPACSLogIn->layout()->addWidget(txtPasswordPACS);
    pctFingerPrint = panel(this, "pctFingerPrint", QStringLiteral("Fingerprint Verification"), 4000, 3000);
    buildFingerPrintPanel();
    pctPreviousResults = panel(this, "pctPreviousResults", QStringLiteral("Previous Results"), 9000, 5000);

    buildVersionPanels();
    buildReasonPanel();
}

// The supplies panel: the grid, its entry box over the current cell, the department's stock-card
// revenue (never shown) and the close picture.
void frmResultEntry::buildSupplies()
{
    picSupplies = panel(this, "picSupplies", QStringLiteral("Supplies"), 7000, 3000);
    // Takes the caption back from the panel as its first item. If panel() ever put something else
    // first, the cast would give null and named() would use it at once. lblDoctors, Label27 and
    // Label44 are fetched the same way.
    Label43 = named(qobject_cast<QLabel *>(picSupplies->layout()->itemAt(0)->widget()), "Label43");
    Image11 = named(new QLabel(QStringLiteral("Close"), picSupplies), "Image11");
    Image11->setCursor(Qt::PointingHandCursor);
    picSupplies->layout()->addWidget(Image11);
    grdSupplies = new FlexGrid(picSupplies);
    grdSupplies->setObjectName(QStringLiteral("grdSupplies"));
    m_suppliesGrid = std::make_unique<SuppliesGrid>(*grdSupplies);
    picSupplies->layout()->addWidget(grdSupplies);
    // A child of the grid, not of the panel, so its position is counted from the grid's corner and
    // it moves with the grid. It is in no layout and has to be placed by code.
    txtEntry = box(grdSupplies, "txtEntry");
    // Set before textChanged is connected below, so this first text does not run txtEntry_Change.
    txtEntry->setText(QStringLiteral("Entry"));
    txtEntry->hide();
    txtRevenueID = box(picSupplies, "txtRevenueID");
    txtRevenueID->hide();
    ui::connect(grdSupplies, &FlexGrid::EnterCell, this, &frmResultEntry::grdSupplies_EnterCell);
    // A click on the cell that is already current need not enter a new one, so Click runs the same
    // handler. One click can then run it twice, and the handler has to bear being repeated for the
    // same cell.
    ui::connect(grdSupplies, &FlexGrid::Click, this, &frmResultEntry::grdSupplies_EnterCell);
    ui::connect(grdSupplies, &FlexGrid::LeaveCell, this, &frmResultEntry::grdSupplies_LeaveCell);
    ui::connect(txtEntry, &QLineEdit::textChanged, this, &frmResultEntry::txtEntry_Change);
}

// The staff list: its title (the panel's caption) says where a choice goes.
void frmResultEntry::buildStaffList()
{
    pctDoctors = panel(this, "pctDoctors", QStringLiteral("Doctors"), 5000, 3000);
    lblDoctors = named(qobject_cast<QLabel *>(pctDoctors->layout()->itemAt(0)->widget()), "lblDoctors");
    Image7 = named(new QLabel(QStringLiteral("Close"), pctDoctors), "Image7");
    Image7->setCursor(Qt::PointingHandCursor);
    pctDoctors->layout()->addWidget(Image7);
    grdDoctors = new FlexGrid(pctDoctors);
    grdDoctors->setObjectName(QStringLiteral("grdDoctors"));
    grdDoctors->setCols(3);
    pctDoctors->layout()->addWidget(grdDoctors);
    ui::connect(grdDoctors, &FlexGrid::Click, this, &frmResultEntry::grdDoctors_Click);
    ui::connect(grdDoctors, &FlexGrid::DblClick, this, &frmResultEntry::grdDoctors_DblClick);
    // The handler takes the key alone and the modifiers are dropped, so Shift+Enter reaches it as
    // plain Enter.
    ui::connect(grdDoctors, &FlexGrid::KeyDown, this,
                [this](int key, Qt::KeyboardModifiers) { grdDoctors_KeyDown(key); });
    // Pairs each pick button with its handler. The buttons come from buildHeader, which must have
    // run before. The list holds one type of pair, so a further handler needs the same signature
    // as these.
    for (auto [button, click] : {std::pair{cmdRadiologist, &frmResultEntry::cmdRadiologist_Click},
                                 {cmdRadio2, &frmResultEntry::cmdRadio2_Click},
                                 {cmdRadio3, &frmResultEntry::cmdRadio3_Click},
                                 {cmdRadio4, &frmResultEntry::cmdRadio4_Click},
                                 {cmdEncoder, &frmResultEntry::cmdEncoder_Click},
                                 {cmdPhysician, &frmResultEntry::cmdPhysician_Click},
                                 {cmdRadCode, &frmResultEntry::cmdRadCode_Click}})
        ui::connect(button, &QPushButton::clicked, this, click);
}

void frmResultEntry::buildVersionPanels()
{
    pctPrevious = panel(this, "pctPrevious", QStringLiteral("Verified Results"), 4500, 2500);
    // The panel's caption is its Label27.
    Label27 = named(qobject_cast<QLabel *>(pctPrevious->layout()->itemAt(0)->widget()), "Label27");
    imgClosePrevious = named(new QLabel(QStringLiteral("Close"), pctPrevious), "imgClosePrevious");
    imgClosePrevious->setCursor(Qt::PointingHandCursor);
    pctPrevious->layout()->addWidget(imgClosePrevious);
    grdVersions = new FlexGrid(pctPrevious);
    grdVersions->setObjectName(QStringLiteral("grdVersions"));
    // The fixed column and "Version", "Verify Date", "Verified By", bound or not.
    grdVersions->setCols(4);
    pctPrevious->layout()->addWidget(grdVersions);

    pctResultVersion = panel(this, "pctResultVersion", QStringLiteral("Result Version"), 9000, 6000);
    auto *top = new QGridLayout;
    txtVerifier = box(pctResultVersion, "txtVerifier", true);
    txtDateVerification = box(pctResultVersion, "txtDateVerification", true);
    top->addWidget(new QLabel(QStringLiteral("Verifier : "), pctResultVersion), 0, 0);
    top->addWidget(txtVerifier, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Date Verified : "), pctResultVersion), 0, 2);
    top->addWidget(txtDateVerification, 0, 3);
    // layout() returns a plain QLayout, which has no addLayout. The static cast is not checked at
    // run time and holds only because panel() makes a QVBoxLayout; the casts for the button row
    // and for the reason panel depend on the same thing.
    static_cast<QVBoxLayout *>(pctResultVersion->layout())->addLayout(top);
    txtPrevResult = new RichTextBox(pctResultVersion);
    txtPrevResult->setObjectName(QStringLiteral("txtPrevResult"));
    txtPrevResult->setLocked(true);
    pctResultVersion->layout()->addWidget(txtPrevResult);
    auto *buttons = new QHBoxLayout;
    cmdPrintVersion = new QPushButton(QStringLiteral("Print Result"), pctResultVersion);
    cmdPrintVersion->setObjectName(QStringLiteral("cmdPrintVersion"));
    // Printing a version belongs to result printing; until then the command stays hidden.
    cmdPrintVersion->hide();
    cmdCloseVersion = new QPushButton(QStringLiteral("Close"), pctResultVersion);
    cmdCloseVersion->setObjectName(QStringLiteral("cmdCloseVersion"));
    buttons->addStretch(1);
    buttons->addWidget(cmdPrintVersion);
    buttons->addWidget(cmdCloseVersion);
    static_cast<QVBoxLayout *>(pctResultVersion->layout())->addLayout(buttons);
    ui::connect(grdVersions, &FlexGrid::DblClick, this, &frmResultEntry::grdVersions_DblClick);
    // pctResultVersion is made after this panel and would cover it where they overlap. A click in
    // the list brings the list back to the front.
    ui::connect(grdVersions, &FlexGrid::Click, this, [this] { pctPrevious->raise(); });
    ui::connect(cmdCloseVersion, &QPushButton::clicked, this, &frmResultEntry::cmdCloseVersion_Click);
    ui::connect(cmdPrintVersion, &QPushButton::clicked, this, &frmResultEntry::cmdPrintVersion_Click);
}

// Builds the form that takes the reason for editing a verified result: four fixed categories, a
// free one with its own text, and remarks. The rows appear in the order they are added under the
// panel's caption.
void frmResultEntry::buildReasonPanel()
{
    pctReasonEdit = panel(this, "pctReasonEdit", QStringLiteral("Reason of Editing Verified Results"), 6000, 3600);
    Label44 = named(qobject_cast<QLabel *>(pctReasonEdit->layout()->itemAt(0)->widget()), "Label44");
    auto *layout = static_cast<QVBoxLayout *>(pctReasonEdit->layout());
    const char *const captions[] = {"Typographical Error", "After receiving additional clinical information",
                                    "After comparison w/ previous result", "Classification 1"};
    // Runs over the member array and reads captions by the same index, so the two must keep the
    // same length: a further check box needs a further caption.
    for (size_t i = 0; i < chkClassification.size(); ++i) {
        chkClassification[i] = new QCheckBox(QLatin1String(captions[i]), pctReasonEdit);
        chkClassification[i]->setObjectName(QStringLiteral("chkClassification%1").arg(i));
        // Three states: the first click gives PartiallyChecked, the second Checked, the third
        // Unchecked. isChecked() is true for the first two, so code that must tell them apart has
        // to read checkState(). chkOthers keeps the usual two states.
        chkClassification[i]->setTristate(true);
        layout->addWidget(chkClassification[i]);
    }
    auto *other = new QHBoxLayout;
    chkOthers = new QCheckBox(QStringLiteral("Other Category"), pctReasonEdit);
    chkOthers->setObjectName(QStringLiteral("chkOthers"));
    txtOtherCategory = box(pctReasonEdit, "txtOtherCategory");
    other->addWidget(chkOthers);
    other->addWidget(txtOtherCategory, 1);
    layout->addLayout(other);
    layout->addWidget(new QLabel(QStringLiteral("Remarks : "), pctReasonEdit));
    txtReasonEdit = new QTextEdit(pctReasonEdit);
    txtReasonEdit->setObjectName(QStringLiteral("txtReasonEdit"));
    // Pasted text loses its formatting, so the remarks hold plain text only.
    txtReasonEdit->setAcceptRichText(false);
    layout->addWidget(txtReasonEdit);
    auto *pictures = new QHBoxLayout;
    Image12 = named(new QLabel(QStringLiteral("Cancel"), pctReasonEdit), "Image12");
    imgSaveReasonEdit = named(new QLabel(QStringLiteral("Save"), pctReasonEdit), "imgSaveReasonEdit");
    pictures->addStretch(1);
    pictures->addWidget(imgSaveReasonEdit);
    pictures->addWidget(Image12);
    layout->addLayout(pictures);
    // clicked comes from the user's click and not from setChecked, so code can set or clear the
    // box without running the handler.
    ui::connect(chkOthers, &QCheckBox::clicked, this, &frmResultEntry::chkOthers_Click);
    // Inside this loop box is the check box and hides the helper function of that name. A click on
    // a category brings the panel in front of others that overlap it.
    for (QCheckBox *box : chkClassification)
        ui::connect(box, &QCheckBox::clicked, this, [this] { pctReasonEdit->raise(); });
}
