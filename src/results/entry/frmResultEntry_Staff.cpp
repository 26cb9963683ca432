#include "results/entry/frmResultEntry.h"

#include "core/State.h"
#include "lookups/clsNucmed.h"
#include "lookups/clsRadiologist.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace {

// The doctor look-ups a staff row may ask.
enum class Kind { Doctor, Resident, Cardio, Vascular, NucMed, NucTech };

// One look-up on a new object, as each pick makes its own: the person found or chosen, or none.
std::optional<lookups::PersonFields> lookUpPerson(Kind kind, const QString &criteria)
{
    const auto ask = [&criteria](auto object, bool (decltype(object)::*validate)(const QString &))
        -> std::optional<lookups::PersonFields> {
        if (!(object.*validate)(criteria))
            return std::nullopt;
        return static_cast<const lookups::PersonFields &>(object);
    };
    switch (kind) {
    case Kind::Doctor: return ask(clsRadiologist{}, &clsRadiologist::Validate);
    case Kind::Resident: return ask(clsRadiologist{}, &clsRadiologist::ValidateResident);
    case Kind::Cardio: return ask(clsRadiologist{}, &clsRadiologist::ValidateCardio);
    case Kind::Vascular: return ask(clsRadiologist{}, &clsRadiologist::ValidateVascular);
    case Kind::NucMed: return ask(clsNucmed{}, &clsNucmed::Validate);
    case Kind::NucTech: return ask(clsNucmed{}, &clsNucmed::ValidateNucTech);
    }
    return std::nullopt;
}

bool isSite(const char *site)
{
    return core::state().hospital.SiteCode == QLatin1String(site);
}

// The designed 10 twips under the row: less than a pixel (15 twips) at the designed resolution.
constexpr int StaffListGapPixels = 1;
// A list this short (its header row counted) is chosen from with one click.
constexpr int SingleClickRows = 8;

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The row emptied, then filled from the look-up: code, "First Last", and the copies given. The
// result date takes the focus after a choice where it is shown.
bool pickInto(frmResultEntry &w, Kind kind, QLineEdit *code, QLineEdit *name, QLineEdit *copy = nullptr)
{
    name->clear();
    code->clear();
    const std::optional<lookups::PersonFields> person = lookUpPerson(kind, code->text());
    if (!person)
        return false;
    code->setText(person->DoctorID);
    const QString shown = person->FirstName + QLatin1Char(' ') + person->LastName;
    name->setText(shown);
    if (copy)
        copy->setText(shown);
    if (w.dtpResultDate->isVisible())
        w.dtpResultDate->setFocus();
    return true;
}

// The pickers that report their own failures: the error's text under the program's title, and
// the boxes as they stood.
void reportingOwnErrors(const char *where, const std::function<void()> &pick)
{
    try {
        pick();
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(QLatin1String(where), e), ui::Ok, QString::fromLatin1(ui::ProgramTitle));
    }
}

} // namespace

void frmResultEntry::cmdRadiologist_Click()
{
    const Kind kind = propRevenueID == QLatin1String("NU") || propRevenueID == QLatin1String("P4") ? Kind::NucMed
                      : propRevenueID == QLatin1String("C1")                                          ? Kind::Cardio
                                                                                                      : Kind::Doctor;
    // The printed name follows every reader chosen, so the print never pairs one reader's name
    // with another's code.
    pickInto(*this, kind, txtRadioID, txtRadiologist, txtRadio);
}

void frmResultEntry::cmdRadio2_Click()
{
    reportingOwnErrors("cmdRadio2", [this] {
        if (isSite("ZERBU")) {
            showStaffList(QStringLiteral("Quality Control"), QStringLiteral("radiology.spRadio_SelectQA"),
                          txtRadio2->text());
            placeStaffList(txtRadio2, cmdRadio2);
            return;
        }
        const Kind kind = propRevenueID == QLatin1String("P4")   ? Kind::Doctor
                          : propRevenueID == QLatin1String("NU") ? Kind::NucTech
                                                                 : Kind::Resident;
        pickInto(*this, kind, txtRadioID2, txtRadio2);
    });
}

void frmResultEntry::cmdRadio3_Click()
{
    reportingOwnErrors("cmdRadio3", [this] {
        pickInto(*this, propRevenueID == QLatin1String("C1") ? Kind::Cardio : Kind::Doctor, txtRadioID3, txtRadio3);
    });
}

void frmResultEntry::cmdRadio4_Click()
{
    pickInto(*this, propRevenueID == QLatin1String("C1") ? Kind::Vascular : Kind::Doctor, txtRadioID4, txtRadio4);
}

// Where the encoder is a row of its own the technologists' list is loaded as it stands; a choice
// from it still goes to the technologist row, as the panel's title says.
void frmResultEntry::cmdEncoder_Click()
{
    if (isSite("BIRNOX")) {
        showStaffList(QStringLiteral("Technologists"), QStringLiteral("radiology.spRadio_SelectRadTech"),
                      txtRadio3->text());
        return;
    }
    pickInto(*this, propRevenueID == QLatin1String("C1") ? Kind::Vascular : Kind::Doctor, txtRadioID3, txtRadio3);
}

void frmResultEntry::cmdPhysician_Click()
{
    pickInto(*this, propRevenueID == QLatin1String("C1") ? Kind::Cardio : Kind::Doctor, txtPhysicianID,
             txtRefPhysician);
}

void frmResultEntry::cmdRadCode_Click()
{
    if (propRevenueID == QLatin1String("NU") || propRevenueID == QLatin1String("P4"))
        showStaffList(QStringLiteral("Nuclear Medicine Physician"), QStringLiteral("radiology.spRadio_SelectNucMed"),
                      txtRadTech->text());
    else if (propRevenueID == QLatin1String("C1"))
        showStaffList(QStringLiteral("Anesthesia"), QStringLiteral("radiology.spRadio_SelectAnesthesiologist"),
                      txtRadTech->text());
    else
        showStaffList(QStringLiteral("Technologists"), QStringLiteral("radiology.spRadio_SelectRadTech"),
                      txtRadTech->text());
    placeStaffList(txtRadTech, cmdRadCode);
}

void frmResultEntry::cmdRadio_Click()
{
    reportingOwnErrors("cmdRadio", [this] {
        const std::optional<lookups::PersonFields> person = lookUpPerson(Kind::Doctor, txtRadioID->text());
        if (!person)
            return;
        txtRadioID->setText(person->DoctorID);
        txtRadio->setText(person->FirstName + QLatin1Char(' ') + person->LastName);
        if (dtpResultDate->isVisible())
            dtpResultDate->setFocus();
    });
}

void frmResultEntry::cmdDoctor_Click()
{
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    QString criteria;
    if (!search.SearchListing(criteria, Searchlet::clsCodeSearch::Doctors))
        return;
    const Searchlet::DoctorRecord &doctor = search.DoctorRecord;
    txtDoctorID->setText(doctor.ResultCode);
    txtDoctor->setText(doctor.FirstName + QLatin1Char(' ') + doctor.LastName);
}

void frmResultEntry::ShowRadiologistList(QLineEdit *under)
{
    reportingOwnErrors("ShowRadiologistList", [this, under] {
        const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_SearchRadiologists"),
                                                 {QStringLiteral("0"), txtRadiologist->text()});
        lblDoctors->setText(QStringLiteral("Doctors"));
        grdDoctors->bindRecordset(rs);
        Init_DoctorsGrid();
        const QPoint at = under->mapTo(this, QPoint(0, 0));
        pctDoctors->move(at.x(), at.y() + txtRadiologist->height());
        pctDoctors->show();
        pctDoctors->raise();
    });
}

// The box's text goes to the list as a value: the names that hold it, everyone for none.
void frmResultEntry::showStaffList(const QString &title, const QString &procedure, const QString &text)
{
    const db::Recordset rs = core::db().call(procedure, {text});
    lblDoctors->setText(title);
    grdDoctors->bindRecordset(rs);
    Init_DoctorsGrid();
}

// Under the row, its right edge on the button's.
void frmResultEntry::placeStaffList(QWidget *under, QPushButton *button)
{
    const QPoint box = under->mapTo(this, QPoint(0, 0));
    const QPoint at = button->mapTo(this, QPoint(0, 0));
    pctDoctors->move(at.x() - (pctDoctors->width() - button->width()),
                     box.y() + under->height() + StaffListGapPixels);
    pctDoctors->show();
    pctDoctors->raise();
}

void frmResultEntry::Init_DoctorsGrid()
{
    const bool doctors = lblDoctors->text() == QLatin1String("Doctors");
    if (grdDoctors->Cols() < 3)
        grdDoctors->setCols(3);
    grdDoctors->setColWidth(0, 200);
    grdDoctors->setColWidth(1, doctors ? 3000 : 1000);
    grdDoctors->setColWidth(2, doctors ? 1000 : 3000);
}

void frmResultEntry::grdDoctors_Click()
{
    if (grdDoctors->Rows() < SingleClickRows)
        grdDoctors_DblClick();
}

void frmResultEntry::grdDoctors_DblClick()
{
    const int row = grdDoctors->Row();
    if (row > 0 && row < grdDoctors->Rows()) {
        const QString title = lblDoctors->text();
        const QString first = grdDoctors->TextMatrix(row, 1);
        const QString second = grdDoctors->TextMatrix(row, 2);
        if (title == QLatin1String("Doctors")) {
            txtRadioID->setText(second);
            txtRadiologist->setText(first);
        } else if (title == QLatin1String("Quality Control") && isSite("ZERBU")) {
            txtRadioID2->setText(first);
            txtRadio2->setText(second);
        } else {
            txtRadTechID->setText(first);
            txtRadTech->setText(second);
        }
    }
    pctDoctors->hide();
}

// Enter chooses; any key closes the list.
void frmResultEntry::grdDoctors_KeyDown(int key)
{
    if (isEnter(key) && grdDoctors->Row() > 0)
        grdDoctors_DblClick();
    pctDoctors->hide();
}

void frmResultEntry::Image7_Click()
{
    pctDoctors->hide();
}

bool frmResultEntry::staffKey(QObject *watched, int key)
{
    const bool enter = isEnter(key);
    if (watched == txtRadioID2 && key == Qt::Key_F1) {
        // The box's own help key: the pick, not the window's help.
        cmdRadio2_Click();
        return true;
    }
    if (watched == txtRadioID2 && key == Qt::Key_Control) {
        AdditionalReaders = true;
        txtRadioID3->setFocus();
    } else if (!enter) {
        return false;
    } else if (watched == txtRadiologist) {
        cmdRadiologist_Click();
    } else if (watched == txtRadio2 || watched == txtRadioID2) {
        cmdRadio2_Click();
    } else if (watched == txtRadio3) {
        cmdRadio3_Click();
    } else if (watched == txtRadioID3) {
        cmdRadio3_Click();
        if (!txtRadio3->text().isEmpty())
            txtRadioID4->setFocus();
    } else if (watched == txtRadio4) {
        cmdRadio4_Click();
    } else if (watched == txtRadioID4) {
        cmdRadio4_Click();
        txtInterpretation->setFocus();
    } else if (watched == txtRadTech) {
        if (!isSite("PYV"))
            cmdRadCode_Click();
    } else if (watched == txtRefPhysician) {
        cmdPhysician_Click();
    } else if (watched == txtDoctorID) {
        cmdDoctor_Click();
    } else {
        return false;
    }
    // Enter in a staff box is its pick and nothing else: it goes on to no button of the window.
    return enter;
}

void frmResultEntry::staffFocusIn(QObject *watched)
{
    if (watched == txtRadioID2 && txtRadio3->text().isEmpty() && AdditionalReaders)
        txtRadio3->setFocus();
}

// Leaving a reader's emptied name empties his code; the printed copy of the reader's name stays.
void frmResultEntry::staffFocusOut(QObject *watched)
{
    const auto clearEmpty = [watched](QLineEdit *name, QLineEdit *code) {
        if (watched == name && name->text().isEmpty()) {
            code->clear();
            name->clear();
        }
    };
    clearEmpty(txtRadiologist, txtRadioID);
    clearEmpty(txtRadio3, txtRadioID3);
    clearEmpty(txtRadio4, txtRadioID4);
    if (watched == txtRadioID4 && txtRadioID4->text().isEmpty())
        AdditionalReaders = false;
}
