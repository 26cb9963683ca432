/*
 * Builds a dialog in code and fills the patient part of its header from the first row of a request
 * query. The constructor creates the controls once and then records their state. Form_Load puts
 * that state back before it queries, so RequestNum has to be set by then. The boxes of the region
 * sheet are stored in an array under their own numbers, while the Regions table decides where each
 * one appears.
 */
#include "results/editor/frmCalciumScoring.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The regions from the top, with the numbers of their volume and calcium score boxes.
const struct { const char *name; int volume, score; } Regions[] = {
    {"  Left Main", 2, 11},          {"  Right Coronary Artery", 0, 16}, {"  Left Anterior Descending", 22, 12},
    {"  Circumflex", 21, 13},        {"  Posterior Descending Artery", 20, 14}, {"  Other 1", 19, 15},
    {"  Other 2", 18, 10},           {"  Other 3", 8, 9},
};

// Qt refuses to uncheck the checked button of an auto-exclusive group, so the exclusivity is
// lifted for the change and put back at once. Without this a choice from an earlier fill could
// stay selected.
template <size_t N>
void clearOptions(const std::array<QRadioButton *, N> &options)
{
    for (QRadioButton *option : options) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

// The column is looked for before the null test, so a result without it gives empty text. The time
// of day is dropped, and the fourth of July reads 07/04 and the year. Row 0 has to exist, which
// fillHeader makes sure of.
QString dateText(const db::Recordset &rs, const char *column)
{
    if (!rs.hasColumn(QLatin1String(column)) || rs.isNull(0, QLatin1String(column)))
        return {};
    return rs.dateTime(0, QLatin1String(column)).date().toString(QStringLiteral("MM/dd/yyyy"));
}

// A column missing from the result reads as empty text and leaves its box blank. Row 0 has to
// exist here too.
QString text(const db::Recordset &rs, const char *column)
{
    return rs.hasColumn(QLatin1String(column)) ? rs.text(0, QLatin1String(column)) : QString();
}

} // namespace

frmCalciumScoring::frmCalciumScoring(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalciumScoring"));
    setWindowTitle(QStringLiteral("Calcium Scoring"));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QGridLayout;
    int slot = 0;
    const auto field = [&](const QString &label, QLineEdit *&box) {
        box = new QLineEdit(this);
        header->addWidget(new QLabel(label, this), slot / 3, (slot % 3) * 2);
        header->addWidget(box, slot / 3, (slot % 3) * 2 + 1);
        ++slot;
    };
    field(QStringLiteral("Last Name "), txtSname);
    field(QStringLiteral("First Name  "), txtFname);
    field(QStringLiteral("Middle Name "), txtMname);
    field(QStringLiteral("Hospital No."), txtHospNo);
    field(QStringLiteral("Room No."), txtRoomNo);
    field(QStringLiteral("Transaction No."), txtTransNo);
    field(QStringLiteral("Admission No."), txtAdmNo);
    field(QStringLiteral("Transaction Date"), txtTransDate);
    field(QStringLiteral("Birth Date"), txtBirth);
    field(QStringLiteral("Age"), txtAge);
    field(QStringLiteral("Control No."), txtControlNum);
    field(QStringLiteral("Admission Date"), txtAdmDate);
    field(QStringLiteral("Test Taken"), txtTest);
    field(QStringLiteral("Req. Physician"), txtDoctorID);
    txtDoctor = new QLineEdit(this);
    cmdDoctor = new QPushButton(QStringLiteral("..."), this);
    cmdDoctor->setAutoDefault(false);
    header->addWidget(txtDoctor, slot / 3, (slot % 3) * 2);
    header->addWidget(cmdDoctor, slot / 3, (slot % 3) * 2 + 1);
    layout->addLayout(header);

    auto *options = new QHBoxLayout;
    auto *sex = new QGroupBox(QStringLiteral("Sex"), this);
    auto *sexes = new QHBoxLayout(sex);
    const char *const sexNames[] = {"Male", "Female"};
    // The order of the names gives each index its meaning: fillHeader checks 0 for M and 1 for F.
    for (size_t i = 0; i < optSex.size(); ++i)
        sexes->addWidget(optSex[i] = new QRadioButton(QLatin1String(sexNames[i]), sex));
    auto *civil = new QGroupBox(QStringLiteral("Civil Status"), this);
    auto *civils = new QHBoxLayout(civil);
    const char *const civilNames[] = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
    // fillHeader uses the status number directly as the index, so 2 selects Married and a new
    // order of names would change what is shown.
    for (size_t i = 0; i < optCivil.size(); ++i)
        civils->addWidget(optCivil[i] = new QRadioButton(QLatin1String(civilNames[i]), civil));
    options->addWidget(sex);
    options->addWidget(civil, 1);
    layout->addLayout(options);

    SSTab1 = new QTabWidget(this);
    auto *figures = new QWidget(SSTab1);
    auto *table = new QGridLayout(figures);
    table->addWidget(new QLabel(QStringLiteral("Region"), figures), 0, 0);
    table->addWidget(new QLabel(QStringLiteral("Volume (mm3)"), figures), 0, 1);
    table->addWidget(new QLabel(QStringLiteral("Calcium Score (Agatson)"), figures), 0, 2);
    // Only the 16 numbers named in Regions get a box. The rest, such as 1 and 17, stay null, so a
    // walk over the array has to test each entry.
    for (QLineEdit *&box : txtResult)
        box = nullptr;
    int row = 1;
    for (const auto &region : Regions) {
        table->addWidget(new QLabel(QLatin1String(region.name), figures), row, 0);
        // Each pair is a box number and its grid column: Left Main puts box 2 in column 1 and box
        // 11 in column 2. A number has to be below 23, the size of txtResult.
        for (auto [number, col] : {std::pair{region.volume, 1}, std::pair{region.score, 2}}) {
            auto *box = new QLineEdit(figures);
            box->setObjectName(QStringLiteral("txtResult%1").arg(number));
            txtResult[size_t(number)] = box;
            table->addWidget(box, row, col);
        }
        ++row;
    }
    table->addWidget(new QLabel(QStringLiteral("       TOTAL"), figures), row, 0);
    lblTotalVolume = new QLabel(figures);
    lblTotalScore = new QLabel(figures);
    table->addWidget(lblTotalVolume, row, 1);
    table->addWidget(lblTotalScore, row, 2);
    SSTab1->addTab(figures, QStringLiteral("Result Figures"));
    layout->addWidget(SSTab1, 1);
    // Captured last, when the controls are all there, because Form_Load returns to this state.
    m_built.capture(*this);
}

void frmCalciumScoring::Form_Load()
{
    // Restoring after the query would wipe out what fillHeader shows.
    m_built.restore();
    fillHeader(core::db().call(QStringLiteral("radiology.spRadio_LoadRequest"), {QStringLiteral("1"), RequestNum}));
}

void frmCalciumScoring::fillHeader(const db::Recordset &rs)
{
    // Cleared before the test for a row, so a request without one does not show the patient before
    // it.
    for (QLineEdit *box : {txtSname, txtFname, txtMname, txtHospNo, txtRoomNo, txtTransNo, txtAdmNo, txtTransDate,
                           txtBirth, txtAge})
        box->clear();
    clearOptions(optSex);
    clearOptions(optCivil);
    if (rs.empty())
        return;
    txtSname->setText(text(rs, "LastName"));
    txtFname->setText(text(rs, "FirstName"));
    txtMname->setText(text(rs, "MiddleName"));
    txtHospNo->setText(text(rs, "HospNum"));
    txtRoomNo->setText(text(rs, "RoomID"));
    txtTransNo->setText(text(rs, "RequestNum"));
    txtAdmNo->setText(text(rs, "IdNum"));
    txtTransDate->setText(dateText(rs, "TransDate"));
    txtBirth->setText(dateText(rs, "BirthDate"));
    txtAge->setText(text(rs, "Age"));
    const QString sex = text(rs, "Sex");
    if (sex == QLatin1String("M"))
        optSex[0]->setChecked(true);
    else if (sex == QLatin1String("F"))
        optSex[1]->setChecked(true);
    // A blank or missing status counts as 1, which selects Single.
    QString civil = text(rs, "CivilStatus");
    if (civil.trimmed().isEmpty())
        civil = QStringLiteral("1");
    // A status outside the six options selects none.
    const double status = std::nearbyint(rt::Val(civil));
    // The range is tested on the double, because converting a negative or huge value to size_t
    // first would be undefined. A status of 5 selects Divorced, 6 nothing.
    if (status >= 0 && status < double(optCivil.size()))
        optCivil[size_t(status)]->setChecked(true);
}
