/*
 * Looks up an item of a hospital catalogue by code or by text and copies its row into the record
 * of its kind. SearchListing tries the exact code first, then a LIKE search, and lets CodePickList
 * settle the choice when several rows are found. The chosen code then goes to fill, which reads
 * the whole row again. Both queries are built from the Catalogues table, so a kind has to be
 * listed there and also have a case in fill.
 */
#include "platform/components/CodeSearch.h"

#include "platform/components/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Searchlet {

namespace {

// Where each kind of item is kept. Table and column names are ours, never typed by a user.
struct Catalogue
{
    int kind;
    // The table, code, description and matched texts are pasted into the SQL as they stand, so
    // they may be column names or whole expressions. Values typed by the user go in as bound
    // parameters instead.
    const char *table;
    const char *code;
    const char *description;
    const char *matched;   // the columns a text is looked for in, besides the code
    bool bySection;        // confined to OtherSectionID
};

// The conditions under matched name the parameter :text, which SearchListing binds, and declare
// the backslash as escape character, which containing() relies on. SearchListing puts its own
// parentheses around them, so an entry may join several with OR.
constexpr Catalogue Catalogues[] = {
    {clsCodeSearch::Addresses, "build_file.tbCoAddress", "ZipCode", "Town || ', ' || Province",
     "Town LIKE :text ESCAPE '\\' OR Province LIKE :text ESCAPE '\\'", false},
    {clsCodeSearch::Doctors, "build_file.tbCoDoctor", "DoctorID", "Lastname || ', ' || Firstname",
     "Lastname LIKE :text ESCAPE '\\' OR Firstname LIKE :text ESCAPE '\\'", false},
    {clsCodeSearch::Companies, "build_file.tbCoCompany", "CompanyID", "Company", "Company LIKE :text ESCAPE '\\'",
     false},
    {clsCodeSearch::Dosages, "build_file.tbCoDosage", "DosageID", "Dosage", "Dosage LIKE :text ESCAPE '\\'", false},
    {clsCodeSearch::CTExams, "build_file.tbCoCTExam", "CTExamID", "CTExam", "CTExam LIKE :text ESCAPE '\\'", false},
    {clsCodeSearch::NuclearExams, "build_file.tbCoNucExam", "NucExamID", "NucExam", "NucExam LIKE :text ESCAPE '\\'",
     false},
    {clsCodeSearch::OtherRevenueItems, "build_file.tbCoOtherRevenue", "OtherRevenueID", "OtherRevenue",
     "OtherRevenue LIKE :text ESCAPE '\\'", true},
    {clsCodeSearch::UltraSoundExams, "build_file.tbCoUltraExam", "UltraExamID", "UltraExam",
     "UltraExam LIKE :text ESCAPE '\\'", false},
    {clsCodeSearch::XRayExams, "build_file.tbCoXrayExam", "XrayExamID", "XrayExam", "XrayExam LIKE :text ESCAPE '\\'",
     false},
};

// An unknown kind raises Error here, before its caller has built or sent a query. The reference
// points into the constant table and stays valid.
const Catalogue &catalogue(int kind)
{
    for (const Catalogue &c : Catalogues) {
        if (c.kind == kind)
            return c;
    }
    throw components::Error(QStringLiteral("The code search has no listing mode %1.").arg(kind));
}

// The typed text as a LIKE pattern that matches it anywhere, its own wildcards matching themselves;
// an apostrophe matches one character, so a name kept with a backtick for it is found.
QString containing(const QString &text)
{
    // The text O'Neil 5% becomes %O_Neil 5\%%: the apostrophe turns into the one-character
    // wildcard, the typed percent sign is escaped, and the outer two let the text stand anywhere.
    // An empty text gives %%, which matches every value that is not null.
    QString escaped;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('`')) {
            escaped += QLatin1Char('_');
            continue;
        }
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Reads by position, so the query must select the code first and the description second.
std::vector<CodeItem> items(const db::Recordset &rs)
{
    std::vector<CodeItem> found;
    for (int r = 0; r < rs.count(); ++r)
        found.push_back({rs.text(r, 0), rs.text(r, 1)});
    return found;
}

// Expects a row 0 with the columns RateA to RateO and FixRate. The pointers stand in letter order
// because the loop derives the column name from the index: 0 gives RateA, 14 gives RateO. A null
// rate becomes an invalid QVariant, which keeps it apart from a rate of zero.
void readRates(const db::Recordset &rs, Rates &rates)
{
    QVariant *const columns[] = {&rates.RateA, &rates.RateB, &rates.RateC, &rates.RateD, &rates.RateE,
                                 &rates.RateF, &rates.RateG, &rates.RateH, &rates.RateI, &rates.RateJ,
                                 &rates.RateK, &rates.RateL, &rates.RateM, &rates.RateN, &rates.RateO};
    for (int i = 0; i < 15; ++i) {
        const QString column = QStringLiteral("Rate") + QChar('A' + i);
        *columns[i] = rs.isNull(0, column) ? QVariant() : QVariant::fromValue(rs.money(0, column));
    }
    rates.FixRate = rs.text(0, "FixRate");
}

} // namespace

// A false result has two meanings, told apart by Cancelled: true when the user closed the list
// without choosing, false when nothing matched or the row was gone. Cancelled is therefore cleared
// before anything else.
bool CodeSearch::SearchListing(QString &criteria, int kind)
{
    Cancelled = false;
    const Catalogue &c = catalogue(kind);
    db::Connection &db = *Connection;
    const QString section = c.bySection ? QStringLiteral(" AND OtherSectionID = :section") : QString();
    const QString select = QStringLiteral("SELECT %1, %2 FROM %3 WHERE ").arg(c.code, c.description, c.table);
    // :text has to stay the first parameter, because the second search replaces params[0] and
    // leaves the section behind it untouched.
    db::Params params{{":text", criteria.trimmed()}};
    if (c.bySection)
        params.push_back({":section", OtherSectionID});

    std::vector<CodeItem> found =
        items(db.query(select + QLatin1String(c.code) + " = :text" + section + " ORDER BY 1", params));
    if (found.empty()) {
        params[0] = {":text", containing(criteria.trimmed())};
        // AND binds tighter than OR, so without the parentheses the section would limit only the
        // last condition and rows of other sections would be listed.
        found = items(db.query(select + "(" + c.code + " LIKE :text ESCAPE '\\' OR " + c.matched + ")" + section +
                                   " ORDER BY 1",
                               params));
    }
    if (found.empty())
        return false;
    // A single match is taken at index 0 with no list shown.
    int chosen = 0;
    if (found.size() > 1) {
        auto &list = ui::form<CodePickList>();
        // Items has to be set before the form is shown, since Form_Load builds the grid from it.
        // Chosen is reset so that closing the list without a choice reads as -1.
        list.Items = found;
        list.Chosen = -1;
        ui::showModal(list);
        if (list.Chosen < 0) {
            Cancelled = true;
            return false;
        }
        chosen = list.Chosen;
    }
    // The row may have gone between the list and its reading: then nothing was taken.
    return fill(kind, found[std::size_t(chosen)].code);
}

// Each record is written only after the row has been found, so a false result leaves the earlier
// one as it was. Only row 0 is used.
bool CodeSearch::fill(int kind, const QString &code)
{
    const Catalogue &c = catalogue(kind);
    db::Params params{{":code", code}};
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = :code").arg(c.table, c.code);
    // The same section limit as in the search, so that a code also used in another section does
    // not bring in that section's row.
    if (c.bySection) {
        sql += QStringLiteral(" AND OtherSectionID = :section");
        params.push_back({":section", OtherSectionID});
    }
    const db::Recordset rs = (*Connection).query(sql, params);
    if (rs.empty())
        return false;
    // A kind missing from Catalogues has already raised Error above. One listed there but without
    // a case here would return true with no record filled.
    switch (kind) {
    case Addresses:
        AddressRecord = {rs.text(0, "ZipCode"), rs.text(0, "Town"), rs.text(0, "Province")};
        break;
    case Doctors:
        DoctorRecord = {rs.text(0, "DoctorID"), rs.text(0, "Lastname"), rs.text(0, "Firstname"),
                        rs.text(0, "Middlename")};
        break;
    case Companies:
        CompanyRecord = {rs.text(0, "CompanyID"), rs.text(0, "Company")};
        break;
    case Dosages:
        DosageRecord = {rs.text(0, "DosageID"), rs.text(0, "Frequency")};
        break;
    case CTExams:
        // The rate kinds are filled field by field, so a field of the record that is not assigned
        // here keeps its earlier value.
        readRates(rs, CTExamRecord);
        CTExamRecord.ResultCode = rs.text(0, "CTExamID");
        CTExamRecord.CTExam = rs.text(0, "CTExam");
        CTExamRecord.Classification = rs.text(0, "Classification");
        break;
    case NuclearExams:
        readRates(rs, NuclearExamRecord);
        NuclearExamRecord.ResultCode = rs.text(0, "NucExamID");
        NuclearExamRecord.NuclearExam = rs.text(0, "NucExam");
        break;
    case OtherRevenueItems:
        readRates(rs, OtherRevenueRecord);
        OtherRevenueRecord.ResultCode = rs.text(0, "OtherRevenueID");
        OtherRevenueRecord.otherrevenue = rs.text(0, "OtherRevenue");
        break;
    case UltraSoundExams:
        readRates(rs, UltraSoundRecord);
        UltraSoundRecord.ResultCode = rs.text(0, "UltraExamID");
        UltraSoundRecord.ULTRAExam = rs.text(0, "UltraExam");
        UltraSoundRecord.Classification = rs.text(0, "Classification");
        break;
    case XRayExams:
        readRates(rs, XRayExamRecord);
        XRayExamRecord.ResultCode = rs.text(0, "XrayExamID");
        XRayExamRecord.XRAYExam = rs.text(0, "XrayExam");
        XRayExamRecord.Classification = rs.text(0, "Classification");
        break;
    }
    keepOwnRecord(kind);
    return true;
}

CodePickList::CodePickList(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void CodePickList::buildUi()
{
    setWindowTitle(QStringLiteral("Search"));
    auto *layout = new QVBoxLayout(this);
    txtSearch = new QLineEdit(this);
    grdList = new QTableWidget(this);
    grdList->setColumnCount(2);
    grdList->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description")});
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList->horizontalHeader()->setStretchLastSection(true);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    layout->addWidget(txtSearch);
    layout->addWidget(grdList);
    layout->addLayout(buttons);
}

void CodePickList::connectSignals()
{
    ui::connect(txtSearch, &QLineEdit::textChanged, this, &CodePickList::txtSearch_Change);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &CodePickList::cmdSelect_Click);
    // A double click on a cell does the same as Select. Cancel only rejects, which leaves Chosen
    // at the -1 set by the search.
    ui::connect(grdList, &QTableWidget::cellDoubleClicked, this, &CodePickList::cmdSelect_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CodePickList::Form_Load()
{
    txtSearch->clear();
    grdList->setRowCount(int(Items.size()));
    for (int r = 0; r < int(Items.size()); ++r) {
        grdList->setItem(r, 0, new QTableWidgetItem(Items[std::size_t(r)].code));
        grdList->setItem(r, 1, new QTableWidgetItem(Items[std::size_t(r)].description));
        // Hiding belongs to the grid's row and not to its item, so a row hidden by an earlier
        // filter would stay hidden under its new content.
        grdList->setRowHidden(r, false);
    }
    // Makes the first row current, so Select works at once without a click in the grid.
    grdList->setCurrentCell(0, 0);
}

// Rows are hidden, never removed or reordered, because grid row r must remain Items[r] for Chosen
// to point at the right item. Case is ignored, percent signs and underscores are plain characters
// here, and an empty box shows every row.
void CodePickList::txtSearch_Change()
{
    const QString text = txtSearch->text();
    int first = -1;
    for (int r = 0; r < grdList->rowCount(); ++r) {
        const CodeItem &item = Items[std::size_t(r)];
        const bool shown = item.code.contains(text, Qt::CaseInsensitive) ||
                           item.description.contains(text, Qt::CaseInsensitive);
        grdList->setRowHidden(r, !shown);
        if (shown && first < 0)
            first = r;
    }
    // The first row still shown becomes current. When none is left, the current row stays on a
    // hidden one, which cmdSelect_Click ignores.
    if (first >= 0)
        grdList->setCurrentCell(first, 0);
}

void CodePickList::cmdSelect_Click()
{
    const int row = grdList->currentRow();
    if (row < 0 || grdList->isRowHidden(row))
        return;
    // Set before accept() closes the dialog, since SearchListing reads it as soon as the modal
    // call returns.
    Chosen = row;
    accept();
}

} // namespace Searchlet
