#include "platform/components/DefaultComponents.h"

#include "platform/components/Components.h"
#include "platform/components/Classes.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/DeptUser.h"
#include "platform/components/DrugList.h"
#include "platform/components/StockCard.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/types/Convert.h"

namespace components {

namespace {

[[noreturn]] void notAvailable(const char *progID, const char *member)
{
    throw Error(QStringLiteral("%1.%2 is not available in this installation.")
                    .arg(QLatin1String(progID), QLatin1String(member)));
}

// Holds the result of the last search in its own fields. SearchDrug works without InitConnect, but
// AppendStockCard needs it.
class DrugItem final : public Medikor::DrugItem
{
public:
    // The item at the location, through the current connection. A location that is no number
    // finds nothing.
    bool SearchDrug(const Medikor::Arguments &arguments) override
    {
        // Cleared before any check, so a search that fails leaves no data of the item found
        // before.
        DrugCode.clear();
        DrugName.clear();
        Status.clear();
        Invent = {};
        // Argument 0 is the item and argument 1 the location. One that is left out or null reads
        // as empty text instead of being dereferenced.
        const auto text = [&arguments](std::size_t i) {
            return i < arguments.size() && arguments[i] ? arguments[i]->toString().trimmed() : QString();
        };
        const QString location = text(1);
        if (!rt::IsNumeric(location))
            return false;
        // An item is found only if it has a stock row at that location. A null Active counts as 1,
        // so only an explicit 0 gives the Status "True".
        const db::Recordset rs = (*currentConnection()).query(
            "SELECT m.ItemID, m.ItemName, i.OnHand, m.SellingPriceIn, m.SellingPriceOut, COALESCE(m.Active, 1) AS Active "
            "FROM inventory.tbInvent i "
            "JOIN inventory.tbInvMaster m ON m.ItemID = i.ItemID WHERE i.ItemID = :item AND i.LocationID = :location",
            {{":item", text(0)}, {":location", location}});
        if (rs.empty())
            return false;
        DrugCode = rs.text(0, "ItemID");
        DrugName = rs.text(0, "ItemName");
        // The component's Status is its inactive mark.
        Status = rs.number(0, "Active") == 0 ? QStringLiteral("True") : QStringLiteral("False");
        Invent = {rt::Val(rs.text(0, "OnHand")), rs.money(0, "SellingPriceIn"), rs.money(0, "SellingPriceOut")};
        return true;
    }
    // The line goes through the session's connection, so it joins the save that posts it.
    void AppendStockCard(const Medikor::Arguments &arguments) override
    {
        // Checked here so that the error names the missing InitConnect call. The same error
        // appears when the stored source follows the session and the session has no connection at
        // the moment.
        if (!connection.get())
            notAvailable(Medikor::clsDrug::ProgID, "AppendStockCard without InitConnect");
        Medikor::WriteStockCardLine(*connection, arguments);
    }

    // Empty until InitConnect sets it.
    components::ConnectionSource connection;
};

class DrugInfo final : public Medikor::clsDrug
{
public:
    // Handed the session's connection, the lines follow the session's connection of the moment,
    // since a log-off closes the one handed here.
    bool InitConnect(db::Connection &connection) override
    {
        const ConnectionSource &current = currentConnection();
        // The comparison is by address. If the session's connection was handed in, its source is
        // copied and later calls see whatever connection the session then has. Any other
        // connection is held as a fixed pointer that is not owned, so it must outlive its use
        // here.
        m_drug.connection = current.get() == &connection ? current : ConnectionSource(&connection);
        return true;
    }
    Medikor::DrugItem &Drug() override { return m_drug; }

private:
    // Drug() returns this same item at every call, so its fields last until the next search and a
    // reference to it lives as long as the DrugInfo.
    DrugItem m_drug;
};

// Finds nothing: the department searcher and its lists are windows, which the program's own
// factory adds.
class Searcher final : public Findora::clsFindora
{
public:
    void Initialize_Classes() override {}
    bool SearchListing(const QString &, int, bool) override { return false; }
    bool PatientListing(const QString &, int, bool) override { return false; }
    bool FileNumFound(const QString &) override { return false; }
};

class DiagnosisCodeSearch final : public Codexa::ICDCodeSearch
{
};

// Reports success without keeping the connection, so start-up code that checks the result can go
// on.
class PatientSearch final : public Patifind::clsPatientSearch
{
public:
    bool InitConnection(db::Connection &, const QString &) override { return true; }
};

// Creating it succeeds; the error comes only when the window is asked for.
class ResultEntry final : public Reportia::clsResultEntry
{
public:
    void ShowResultEntry() override { notAvailable(ProgID, "ShowResultEntry"); }
};

// Accepts the session user without effect and raises Error only at Adjust.
class Inventory final : public Stockwell::clsInventory
{
public:
    void setconnection(const core::SessionUser &) override {}
    void Adjust() override { notAvailable(ProgID, "Adjust"); }
};


} // namespace

// Each create call makes a new object that belongs to the caller; nothing is cached in the
// factory.
std::unique_ptr<Formulon::clsFormulon> DefaultFactory::createFormulon() { return std::make_unique<Formulon::DrugList>(); }
std::unique_ptr<Medikor::clsDrug> DefaultFactory::createDrug() { return std::make_unique<DrugInfo>(); }
std::unique_ptr<Findora::clsFindora> DefaultFactory::createFindora() { return std::make_unique<Searcher>(); }
std::unique_ptr<Codexa::ICDCodeSearch> DefaultFactory::createICDCodeSearch()
{
    return std::make_unique<DiagnosisCodeSearch>();
}
std::unique_ptr<Rolecheck::clsMain> DefaultFactory::createRolecheck() { return std::make_unique<DeptUser>(); }
std::unique_ptr<Patifind::clsPatientSearch> DefaultFactory::createPatientSearch()
{
    return std::make_unique<PatientSearch>();
}
std::unique_ptr<Searchlet::clsCodeSearch> DefaultFactory::createCodeSearch()
{
    return std::make_unique<Searchlet::CodeSearch>();
}
std::unique_ptr<Reportia::clsResultEntry> DefaultFactory::createResultEntry() { return std::make_unique<ResultEntry>(); }
std::unique_ptr<Stockwell::clsInventory> DefaultFactory::createInventory() { return std::make_unique<Inventory>(); }
std::unique_ptr<TAVEMOClasses::clsTAVEMO> DefaultFactory::createClasses()
{
    return std::make_unique<TAVEMOClasses::Classes>();
}

Factory &defaultFactory()
{
    // One factory for the whole program, built at the first call, so the returned reference can be
    // used until the program ends.
    static DefaultFactory factory;
    return factory;
}

} // namespace components
