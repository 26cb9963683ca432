#include "platform/db/Connection.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"
#include "platform/types/Money.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const db::Catalog &benchCatalog()
{
    static const db::Catalog c = [] {
        db::Catalog c;
        c.table("radiology", "tbBenchCharge")
            .identity("ChargeID")
            .text("Section", 10)
            .text("Doctor", 40)
            .text("Kind", 10)
            .dateTime("ChargeDate")
            .text("Patient", 60)
            .money("Amount");
        return c;
    }();
    return c;
}

// Three levels of groups (section, doctor, kind) with totals, over the detail rows.
const char *const BenchTemplate = R"(<report page="A4" margins="12mm" size="8" title="Charges">
  <parameters><parameter name="@FirstDay" kind="date"/><parameter name="@LastDay" kind="datetime" dayEnd="true"/></parameters>
  <data>
    <sql>SELECT Section, Doctor, Kind, ChargeDate, Patient, Amount FROM radiology.tbBenchCharge
         WHERE ChargeDate BETWEEN :FirstDay AND :LastDay ORDER BY Section, Doctor, Kind, ChargeID</sql>
    <column name="ChargeDate" kind="datetime"/><column name="Amount" kind="money"/>
  </data>
  <title height="10mm"><text align="center" bold="true" size="12">{#title}</text></title>
  <columnHeader height="5mm"><text width="30mm" bold="true">Date</text><text x="30mm" width="80mm" bold="true">Patient</text>
    <text x="150mm" width="30mm" align="right" bold="true">Amount</text><line y1="4.5mm"/></columnHeader>
  <group by="Section" repeatHeader="true">
    <header height="6mm"><text bold="true" size="10">Section {Section}</text></header>
    <footer height="6mm"><text x="30mm" width="100mm">Total {Section} ({count()})</text>
      <text x="150mm" width="30mm" align="right" bold="true">{sum(Amount):#,##0.00}</text></footer>
  </group>
  <group by="Doctor">
    <header height="5mm"><text x="5mm" bold="true">{Doctor}</text></header>
    <footer height="5mm"><text x="30mm" width="100mm">{Doctor}: {count()} charges</text>
      <text x="150mm" width="30mm" align="right">{sum(Amount):#,##0.00}</text></footer>
  </group>
  <group by="Kind">
    <header height="5mm"><text x="10mm">{Kind}</text></header>
    <footer height="5mm"><text x="150mm" width="30mm" align="right">{sum(Amount):#,##0.00}</text></footer>
  </group>
  <detail height="4.5mm">
    <text width="30mm">{ChargeDate:mm/dd/yyyy hh:mm}</text>
    <text x="30mm" width="80mm">{Patient}</text>
    <text x="115mm" width="30mm">{iif(Amount &gt; 500, 'high', '')}</text>
    <text x="150mm" width="30mm" align="right">{Amount:#,##0.00}</text>
  </detail>
  <summary height="8mm"><text x="30mm" width="100mm" bold="true">Grand total ({count()})</text>
    <text x="150mm" width="30mm" align="right" bold="true">{sum(Amount):#,##0.00}</text></summary>
  <pageFooter height="5mm"><text align="right">Page {#page} of {#pages}</text></pageFooter>
</report>)";

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> db;
};

Fixture &fixture()
{
    static Fixture f = [] {
        Fixture f;
        f.db = std::make_unique<db::Connection>(db::Settings::embedded(f.dir.filePath("bench.sqlite")), benchCatalog());
        f.db->ensureSchema();
        const char *sections[] = {"CT", "XR", "US", "MRI", "MAMMO"};
        const char *kinds[] = {"IN", "OUT", "ER", "WALK-IN"};
        db::Transaction tx(*f.db);
        for (int i = 0; i < 10000; ++i) {
            f.db->execute("INSERT INTO radiology.tbBenchCharge (Section, Doctor, Kind, ChargeDate, Patient, Amount) "
                          "VALUES (:s, :d, :k, :t, :p, :a)",
                          {{":s", sections[i % 5]}, {":d", QStringLiteral("Dr. Reader %1").arg(i % 10)}, {":k", kinds[i % 4]},
                           {":t", QDateTime(QDate(2024, 1, 1 + i % 28), QTime(8 + i % 10, i % 60))},
                           {":p", QStringLiteral("Patient %1, Juan Dela Cruz").arg(i)},
                           {":a", QVariant::fromValue(Money::fromCents(10000 + (i * 37) % 90000))}});
        }
        tx.commit();
        return f;
    }();
    return f;
}

// 10,000 rows in three levels of groups: the query, the layout and the PDF file.
void TenThousandRowsToPdf(benchmark::State &state)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        state.SkipWithError("the report benchmark needs a QApplication for its fonts");
        return;
    }
    Fixture &f = fixture();
    const auto definition = report::Template::parse(QString::fromUtf8(BenchTemplate), "Bench.rpt");
    size_t pages = 0;
    for (auto _ : state) {
        report::Report r(definition);
        r.setParameters({"01/01/2024", "01/31/2024"});
        const report::Document doc = r.run(*f.db);
        report::writePdf(doc, f.dir.filePath("bench.pdf"));
        pages = doc.pages.size();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(TenThousandRowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
