// The result window's template pickers: the coded and normal template lists on the floating
// panel pctInterpretations, the preview of the highlighted template and the choice, which puts
// the template into the editor.
#include "results/entry/frmResultEntry.h"

#include "core/State.h"
#include "database/procedures/LikePattern.h"
#include "platform/db/Connection.h"
#include "platform/rtf/StoredForm.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "results/editor/CodedInterpretations.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

namespace {

const QString Title = QStringLiteral("Radiology");
const QString CodedTitle = QStringLiteral("Coded Interpretations/Templates");
const QString NormalTitle = QStringLiteral("Coded Interpretations/Templates - NORMAL");

// Sizes in this code are written in twips, 1440 to the inch. At 96 dpi that is 15 twips to a
// pixel, so a height of 6000 comes to 400 pixels.
int tw(int twips)
{
    return FlexGrid::twipsToPixels(twips);
}

// The coded list of the request: its section, exam, reader and the patient's sex ("M" only with
// the male option; no option reads as "F").
QString sexLetter(const frmResultEntry &w)
{
    return w.optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
}

// The search text and the reader are read from their boxes at each call, so the button and the
// typing share this one query. The values go to the procedure by position, so their order must
// stay. Errors pass to the caller: ShowCodedTemplates reports them, the search swallows them.
db::Recordset codedTemplates(const frmResultEntry &w)
{
    return core::db().call(QStringLiteral("radiology.spRadio_ViewInterpretationByRAdio"),
                           {w.propRevenueID, w.txtInterpretSearch->text().trimmed(), w.ExamID.trimmed(),
                            w.txtRadioID->text().trimmed(), sexLetter(w)});
}

// Centred on the window at each showing.
void showPanel(frmResultEntry &w)
{
    QWidget &panel = *w.pctInterpretations;
    // The lower bound of 0 keeps the panel's top left corner reachable in a small window: 800 wide
    // with a panel of 1000 would give 400 - 500 = -100, which becomes 0.
    panel.move(std::max(0, w.width() / 2 - panel.width() / 2), std::max(0, w.height() / 2 - panel.height() / 2));
    panel.raise();
    panel.show();
}

// True swallows the event; false lets the control go on to handle it itself.
bool panelEvent(frmResultEntry &w, QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == w.Image8) {
        w.pctInterpretations->hide();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == w.pctInterpretations) {
        w.pctInterpretations->hide();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched != w.txtInterpretSearch && watched != w.grdInterpretations)
        return false;
    if (watched == w.txtInterpretSearch) {
        // Down leaves the search box for the list, so a template can be found and chosen without
        // the mouse. Every other key stays with the box as typing.
        if (key->key() == Qt::Key_Down) {
            w.grdInterpretations->setFocus();
            return true;
        }
        return false;
    }
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        w.ChooseTemplate();
        return true;
    case Qt::Key_Up:
        // Shift must be the only modifier. Shift+Up returns to the search box from whichever row
        // is current, while Ctrl+Shift+Up falls through to the plain Up below.
        if (key->modifiers() == Qt::ShiftModifier) {
            w.txtInterpretSearch->setFocus();
            return true;
        }
        w.LoadTemplateText();       // the row the key leaves
        return false;
    case Qt::Key_Down:
        w.LoadTemplateText();
        return false;
    default:
        return false;
    }
}

// The keys and clicks of the panel's controls, handed to the window.
class TemplatePanelEvents final : public QObject
{
public:
    // The window is the QObject parent and deletes this filter with itself, so nobody else has to
    // free it.
    TemplatePanelEvents(frmResultEntry &window, std::function<bool(QObject *, QEvent *)> handle)
        : QObject(&window), m_window(window), m_handle(std::move(handle))
    {
    }
    // The handler may query the database, and an exception must not escape into Qt's event
    // dispatch. If it throws, handled is still false and the control receives the event as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        bool handled = false;
        ui::guarded(&m_window, [&] { handled = m_handle(watched, event); });
        return handled;
    }

private:
    frmResultEntry &m_window;
    std::function<bool(QObject *, QEvent *)> m_handle;
};

} // namespace

void frmResultEntry::buildTemplatePickers()
{
    // The panel must already have a layout whose first item is a QLabel: that label is taken over
    // as the heading. Anything else there makes the cast null, and the next line dereferences it.
    QLayout *layout = pctInterpretations->layout();
    Label33 = qobject_cast<QLabel *>(layout->itemAt(0)->widget());
    Label33->setObjectName(QStringLiteral("Label33"));
    Label33->setText(QStringLiteral("Coded Interpretations"));
    Image8 = new QLabel(QStringLiteral("Close"), pctInterpretations);
    Image8->setObjectName(QStringLiteral("Image8"));
    Image8->setCursor(Qt::PointingHandCursor);
    layout->addWidget(Image8);
    Label34 = new QLabel(QStringLiteral("Search( Description)"), pctInterpretations);
    layout->addWidget(Label34);
    txtInterpretSearch = new QLineEdit(pctInterpretations);
    txtInterpretSearch->setObjectName(QStringLiteral("txtInterpretSearch"));
    layout->addWidget(txtInterpretSearch);
    grdInterpretations = new FlexGrid(pctInterpretations);
    grdInterpretations->setObjectName(QStringLiteral("grdInterpretations"));
    grdInterpretations->setSelectionMode(FlexGrid::SelectionByRow);
    layout->addWidget(grdInterpretations);
    txtInterpretPreview = new RichTextBox(pctInterpretations);
    txtInterpretPreview->setObjectName(QStringLiteral("txtInterpretPreview"));
    txtInterpretPreview->setReadOnly(true);
    layout->addWidget(txtInterpretPreview);
    pctInterpretations->resize(tw(9800), tw(6000));
    // The chosen template's code, beside the buttons that choose it.
    txtInterpretationCode = new QLineEdit(pctButtons);
    txtInterpretationCode->setObjectName(QStringLiteral("txtInterpretationCode"));
    txtInterpretationCode->setReadOnly(true);
    txtInterpretationCode->setMaximumWidth(tw(1000));
    txtInterpretationCode->setToolTip(QStringLiteral("Interpretation code"));
    // It shows only once a template brought its code: an empty box in the button row is no command.
    txtInterpretationCode->hide();
    // Setting the text is enough to show or hide the box, as ChooseTemplate relies on. An empty
    // box sends no textChanged at the start, hence the explicit hide above.
    ui::connect(txtInterpretationCode, &QLineEdit::textChanged, this,
                [this](const QString &code) { txtInterpretationCode->setVisible(!code.isEmpty()); });
    // The button's row is looked up among all box layouts under pctButtons, since indexOf gives -1
    // for a row without it. With the button at position 3 the code box goes in at 4.
    for (QBoxLayout *row : pctButtons->findChildren<QBoxLayout *>())
        if (const int at = row->indexOf(cmdNormalTemp); at >= 0)
            row->insertWidget(at + 1, txtInterpretationCode);

    ui::connect(cmdCodedTemp, &QPushButton::clicked, this, &frmResultEntry::ShowCodedTemplates);
    ui::connect(cmdNormalTemp, &QPushButton::clicked, this, &frmResultEntry::ShowNormalTemplates);
    ui::connect(grdInterpretations, &FlexGrid::Click, this, &frmResultEntry::LoadTemplateText);
    ui::connect(grdInterpretations, &FlexGrid::DblClick, this, &frmResultEntry::ChooseTemplate);
    ui::connect(txtInterpretSearch, &QLineEdit::textChanged, this, [this] {
        // A failing search leaves the list as it was: the user is typing, not asking for a box.
        try {
            grdInterpretations->bindRecordset(codedTemplates(*this));
        } catch (const std::exception &) {
        }
    });
    auto *events = new TemplatePanelEvents(*this, [this](QObject *watched, QEvent *event) {
        return panelEvent(*this, watched, event);
    });
    // One filter serves all four widgets, and panelEvent tells them apart by the watched pointer.
    // A new control with keys or clicks of its own must be added here as well as there.
    for (QObject *watched : std::initializer_list<QObject *>{grdInterpretations, txtInterpretSearch, Image8,
                                                             pctInterpretations})
        watched->installEventFilter(events);
}

void frmResultEntry::ShowCodedTemplates()
{
    // The query runs before anything on the panel changes, so a failure leaves the grid, heading
    // and visibility as they were.
    db::Recordset rs;
    try {
        rs = codedTemplates(*this);
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok, Title);
        return;
    }
    {
        // A textChanged during the fill would start the same search again. The blocker lifts at
        // the end of this block, before the panel is shown.
        const QSignalBlocker quiet(txtInterpretSearch);
        grdInterpretations->bindRecordset(rs);
    }
    FormatTemplateGrid();
    Label33->setText(CodedTitle);
    showPanel(*this);
}

// The number of matches decides what happens: none does nothing, a single one goes straight into
// the editor without the panel, and several open the list to choose from.
void frmResultEntry::ShowNormalTemplates()
{
    db::Recordset rs;
    try {
        // Templates of this reader and those without a reader match; with no reader entered, only
        // the latter. An empty Gender counts as N, which suits both sexes: a request with F gets
        // '', N and F, but not M. Rows without a code are left out because LoadTemplateText and
        // ChooseTemplate look the body up by code. An empty search becomes '%%' and matches every
        // description.
        rs = core::db().query(
            "SELECT i.Description, i.Code, COALESCE(i.Interpretation, '') AS Interpretation "
            "FROM radiology.tbRadInterpretations i "
            "WHERE UPPER(COALESCE(i.Description, '')) LIKE UPPER(:inside) ESCAPE '\\' "
            "AND COALESCE(i.RadCode, '') IN (:reader, '') "
            "AND COALESCE(NULLIF(i.Gender, ''), 'N') IN ('N', :sex) "
            "AND COALESCE(i.Normal, '0') = '1' AND COALESCE(i.Code, '') <> '' AND i.RevenueID = :revenue "
            "ORDER BY i.Description, i.Code",
            {{":inside", QLatin1Char('%') + procedures::likeLiteral(txtInterpretSearch->text().trimmed()) + QLatin1Char('%')},
             {":reader", txtRadioID->text().trimmed()},
             {":sex", sexLetter(*this)},
             {":revenue", propRevenueID}});
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok, Title);
        return;
    }
    if (rs.empty())
        return;
    if (rs.count() == 1) {
        txtInterpretation->setTextRTF(rtf::fromStored(rs.text(0, "Interpretation")));
        // Both are read back from the control instead of copied from the stored string, so they
        // hold the text in the form the control itself returns.
        LoadedRTF = txtInterpretation->TextRTF();
        LoadedText = txtInterpretation->Text();
        return;
    }
    grdInterpretations->bindRecordset(rs);
    FormatTemplateGrid();
    // This comes after FormatTemplateGrid, the formatting both lists share, so that the width for
    // this list has the last word. Column 3 is the Interpretation of the query above.
    grdInterpretations->setColWidth(3, 4500);
    Label33->setText(NormalTitle);
    showPanel(*this);
}

void frmResultEntry::FormatTemplateGrid()
{
    interpretations::formatTemplateGrid(*grdInterpretations);
}

void frmResultEntry::LoadTemplateText()
{
    // Row 0 is the heading, so a template needs a current row of at least 1 and a grid of at least
    // 2 rows. Without one the preview stays as it is.
    if (grdInterpretations->Row() < 1 || grdInterpretations->Rows() < 2)
        return;
    // Column 2 must hold the code in both lists. The normal query keeps to this by selecting
    // Description, Code, Interpretation into columns 1 to 3.
    const QString code = grdInterpretations->TextMatrix(grdInterpretations->Row(), 2);
    // The body is fetched by section and code, not taken from the grid. If none is found, the
    // preview keeps its earlier text.
    if (const auto body = interpretations::storedBody(core::db(), propRevenueID, code))
        txtInterpretPreview->setTextRTF(rtf::fromStored(*body));
}

// Enter and a double click in the grid both end here. The template replaces the whole text of the
// editor; it is not inserted at the cursor.
void frmResultEntry::ChooseTemplate()
{
    if (grdInterpretations->Row() < 1 || grdInterpretations->Rows() < 2) {
        ui::msgBox(QStringLiteral("No selected data"), ui::Ok, Title);
        return;
    }
    const QString code = grdInterpretations->TextMatrix(grdInterpretations->Row(), 2);
    if (const auto body = interpretations::storedBody(core::db(), propRevenueID, code))
        txtInterpretation->setTextRTF(rtf::fromStored(*body));
    txtInterpretationCode->setText(code);
    pctInterpretations->hide();
}
