#include "database/procedures/SetupProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

#include <cmath>
#include <limits>

namespace procedures {

namespace {

// How an argument of the write is stored: as it stands, as a number, as a time of day or as a
// whole number.
enum class Kind { Text, Rate, Time, Whole };

struct SetupArgument
{
    int position;   // 1-based, as the settings window sends them
    const char *column;
    Kind kind;
};

// The write's arguments in their order. Argument 1 is the mode, 2 the department (the key), 4
// always empty and 83 to 85 the fixed numbers 1, 0, 0: none of those is a column. Argument 5,
// the employee who saves, goes to UpdatedBy.
constexpr SetupArgument SetupArguments[] = {
    {3, "CashBasis", Kind::Text},
    {5, "UpdatedBy", Kind::Text},
    {6, "Markup", Kind::Rate},
    {7, "PMarkUp", Kind::Rate},
    {8, "Operator", Kind::Text},
    {9, "Pacs", Kind::Text},
    {10, "company", Kind::Text},
    {11, "CompanyMarkUp", Kind::Rate},
    {12, "FileNoSetup", Kind::Text},
    {13, "FileNumber", Kind::Text},
    {14, "FileNoPrefix", Kind::Text},
    {15, "Bonzi", Kind::Text},
    {16, "Merlin", Kind::Text},
    {17, "Dictation", Kind::Text},
    {18, "HighestMarkUpLimit", Kind::Rate},
    {19, "HMarkUpLimitOperator", Kind::Text},
    {20, "BeyondRegHrsMarkUp", Kind::Rate},
    {21, "BeyondRegHrsMarkUpOperator", Kind::Text},
    {22, "BeyondRegHrsFrom", Kind::Time},
    {23, "BeyondRegHrsTo", Kind::Time},
    {24, "MarkUpOperator", Kind::Text},
    {25, "ERPatientMarkUp", Kind::Rate},
    {26, "ERPatientOperator", Kind::Text},
    {27, "HolidayMarkUp", Kind::Rate},
    {28, "HolidayOperator", Kind::Text},
    {29, "ResultUpdateOnlyByRadiologist", Kind::Text},
    {30, "VerifyByFingerPrint", Kind::Text},
    {31, "ResultDLL", Kind::Text},
    {32, "ResultFormatted", Kind::Text},
    {33, "ExStat", Kind::Text},
    {34, "ExPortable", Kind::Text},
    {35, "ExBeyond", Kind::Text},
    {36, "ExER", Kind::Text},
    {37, "ExHoliday", Kind::Text},
    {38, "Signature", Kind::Text},
    {39, "ImagingReason", Kind::Text},
    {40, "AddNurseRequests", Kind::Text},
    {41, "CompanyRates", Kind::Text},
    {42, "OPDRequestForm", Kind::Text},
    {43, "CashRequestForm", Kind::Text},
    {44, "AdmRequestForm", Kind::Text},
    {45, "UnifiedSections", Kind::Text},
    {46, "AutoPrintForms", Kind::Text},
    {47, "MultipleFormat", Kind::Text},
    {48, "SelectFormat", Kind::Text},
    {49, "Film", Kind::Text},
    {50, "FilmStockCard", Kind::Text},
    {51, "VelmoraIn", Kind::Text},
    {52, "VelmoraOut", Kind::Text},
    {53, "VelmoraCash", Kind::Text},
    {54, "ERIn", Kind::Text},
    {55, "EROut", Kind::Text},
    {56, "ERCash", Kind::Text},
    {57, "OutsideDoctors", Kind::Text},
    {58, "SupplyNoPrice", Kind::Text},
    {59, "HMOFileNum", Kind::Text},
    {60, "CashFileNum", Kind::Text},
    {61, "ColorScheme", Kind::Text},
    {62, "WalkIn", Kind::Text},
    {63, "VelmoraFileNum", Kind::Text},
    {64, "ClientForm", Kind::Text},
    {65, "LoginID", Kind::Text},
    {66, "ResultEdit", Kind::Whole},
    {67, "BGImage", Kind::Text},
    {68, "ItemPF", Kind::Text},
    {69, "ItemReader", Kind::Text},
    {70, "ZeroSupply", Kind::Text},
    {71, "ReasonEdit", Kind::Text},
    {72, "VerifyByPassword", Kind::Text},
    {73, "EditResultSameUser", Kind::Text},
    {74, "DraftBySameUser", Kind::Text},
    {75, "cancelRequestby", Kind::Text},
    {76, "CancelRequestByStatus", Kind::Text},
    {77, "EvaluCashBaseWalkIn", Kind::Text},
    {78, "EvaluCashBaseOPD", Kind::Text},
    {79, "EvaluCashBaseIPD", Kind::Text},
    {80, "PACSProvider", Kind::Text},
    {81, "AllowOPDRequest", Kind::Text},
    {82, "AllowPrepaidRequest", Kind::Text},
    {86, "SeparateRFCS", Kind::Text},
    {87, "SchedPerExam", Kind::Text},
};

[[noreturn]] void refuse(const QString &why)
{
    throw db::Error(db::Error::Kind::Sql, QStringLiteral("Sp_RadioSetup: ") + why);
}

// The stored value of one argument. The settings window sends every value as typed: a rate or
// time it cannot be read as is refused here, so the row never holds what the pricing and the
// loaders cannot read back. An empty rate is no mark-up (zero), an empty time no bound.
QVariant stored(const SetupArgument &argument, const QString &text)
{
    const QString typed = text.trimmed();
    const QString column = QLatin1String(argument.column);
    switch (argument.kind) {
    case Kind::Text:
        return text;
    case Kind::Rate:
        if (typed.isEmpty())
            return 0.0;
        if (const auto number = rt::ToNumber(typed))
            return *number;
        refuse(QStringLiteral("the rate '%1' of %2 is not a number.").arg(text, column));
    case Kind::Time:
        if (typed.isEmpty())
            return QVariant(QMetaType::fromType<QString>());
        if (const auto when = rt::ToDate(typed))
            return when->time().toString(QStringLiteral("HH:mm:ss"));
        refuse(QStringLiteral("'%1' of %2 is not a time of day.").arg(text, column));
    case Kind::Whole:
        // Rounded as the settings window rounds it: a half to the even number.
        if (const auto number = rt::ToNumber(typed))
            if (const auto whole = rt::TryCInt(*number))
                return qint64(*whole);
        refuse(QStringLiteral("'%1' of %2 is not a whole number from -32768 to 32767.").arg(text, column));
    }
    return {};
}

// In: mode, department, then for mode '2' the remaining 85 arguments of the settings window's
// save in their order (see SetupArguments). Mode '1' returns the department's row, none when it
// has no setup yet. Mode '2' writes the row, creating it when the department has none, in one
// transaction, and returns no rows.
db::Recordset Sp_RadioSetup(db::Connection &c, const db::Arguments &in)
{
    const QString mode = in.text(0).trimmed();
    const QString department = in.text(1);
    if (mode == QLatin1String("1"))
        return c.query("SELECT * FROM radiology.tbRadioSetup WHERE Department = :department",
                       {{":department", department}});
    if (mode != QLatin1String("2"))
        refuse(QStringLiteral("unknown mode '%1'.").arg(in.text(0)));
    if (department.trimmed().isEmpty())
        refuse(QStringLiteral("no department to write the setup of."));

    db::Params values{{":department", department}, {":updatedOn", c.serverNow()}};
    QStringList columns{QStringLiteral("Department"), QStringLiteral("UpdatedOn")};
    QStringList names{QStringLiteral(":department"), QStringLiteral(":updatedOn")};
    QStringList assignments{QStringLiteral("UpdatedOn = :updatedOn")};
    // The column names are the program's own; only the values come from the caller, bound.
    for (const SetupArgument &argument : SetupArguments) {
        const QString name = QStringLiteral(":a%1").arg(argument.position);
        const QString column = QLatin1String(argument.column);
        values.emplace_back(name, stored(argument, in.text(argument.position - 1)));
        columns << column;
        names << name;
        assignments << column + QStringLiteral(" = ") + name;
    }

    db::Transaction tx(c);
    const int updated = c.execute(QStringLiteral("UPDATE radiology.tbRadioSetup SET %1 WHERE Department = :department")
                                      .arg(assignments.join(QStringLiteral(", "))),
                                  values);
    if (updated == 0)
        c.execute(QStringLiteral("INSERT INTO radiology.tbRadioSetup (%1) VALUES (%2)")
                      .arg(columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
                  values);
    tx.commit();
    return {};
}

// In: mode '1'. Out: the stored background picture, columns userid and BGImage: the first row by
// key, none when no picture was ever stored.
db::Recordset Radiology_SaveBGImage(db::Connection &c, const db::Arguments &in)
{
    if (in.text(0).trimmed() != QLatin1String("1"))
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("Radiology_SaveBGImage: unknown mode '%1'.").arg(in.text(0)));
    return c.query("SELECT userid, BGImage FROM radiology.tbRadBG ORDER BY BGID LIMIT 1");
}

} // namespace

QString setupArgumentColumn(int position)
{
    for (const SetupArgument &argument : SetupArguments)
        if (argument.position == position)
            return QLatin1String(argument.column);
    return {};
}

void registerSetupProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.Sp_RadioSetup", Sp_RadioSetup);
    catalog.procedure("radiology.Radiology_SaveBGImage", Radiology_SaveBGImage);
}

} // namespace procedures
