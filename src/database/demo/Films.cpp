#include "database/demo/Films.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

#include <QDateTime>
#include <QStringList>

namespace demo {

void films(db::Connection &c)
{
    // X-ray keeps six sizes: the films dialog shows seven, so the next size added in the film
    // sizes master reaches request entry.
    const struct { const char *gtype, *revenue, *code, *description; int active; } sizes[] = {
        {"1", "XR", "1", "8x10", 1},  {"1", "XR", "2", "10x12", 1}, {"1", "XR", "3", "11x14", 1},
        {"1", "XR", "4", "14x14", 0},     // no longer stocked; old requests still count it
        {"1", "XR", "5", "14x17", 1}, {"1", "XR", "6", "15x30", 1},
        {"2", "CT", "1", "KODAK DRYFILM", 1},
    };
    for (const auto &s : sizes)
        insertRow(c, "radiology.tbBuildFilms", {{"GType", s.gtype}, {"Code", s.code}, {"Description", s.description},
                                                {"Active", s.active}, {"revenue", s.revenue}, {"Used", 0}});

    // X-ray's result formats: the chest form in use, the old bone survey form retired.
    const struct { const char *code, *name, *active; } formats[] = {
        {"XRCHEST", "CHEST X-RAY RESULT FORM", "1"},
        {"XRBONE", "BONE SURVEY FORM (OLD)", "0"},
    };
    for (const auto &f : formats)
        insertRow(c, "radiology.tbRadioFormFormats",
                  {{"FormType", f.code}, {"FormDescription", f.name}, {"Active", f.active}, {"DepartmentID", "XR"}});

    // RAMOS's chest film used two 8x10 and one 14x17; her skull series one 10x12, and spoiled
    // another in the darkroom.
    insertRow(c, "radiology.tbRadioFilmsUsed", {{"Gtype", "1"}, {"RequestNum", "XR-240001"}, {"Film1", 2}, {"Film5", 1}});
    insertRow(c, "radiology.tbRadioFilmsUsed", {{"Gtype", "1"}, {"RequestNum", "XR-240002"}, {"Film2", 1}});
    insertRow(c, "radiology.tbRadioFilmsWaste",
              {{"Gtype", "1"}, {"RequestNum", "XR-240002"}, {"Code", "XR003"}, {"WasteFilm2", 1}, {"Remarks", "FOGGED"},
               {"Location", "QC"}, {"RadTech", "4001"}, {"XrayDateTime", "12/1/2026 9:30:00 AM"}, {"EmployeeCode", "1001"}});

    // Her CT scan used three dry films and spoiled one, filed by Grace O'Brien.
    insertRow(c, "radiology.tbRadioFilmsUsed", {{"Gtype", "2"}, {"RequestNum", "CT-240002"}, {"Film1", 3}});
    insertRow(c, "radiology.tbRadioFilmsWaste",
              {{"Gtype", "2"}, {"RequestNum", "CT-240002"}, {"Code", "CT002"}, {"WasteFilm1", 1},
               {"Remarks", "PRINTER JAM"}, {"Location", "F"}, {"RadTech", "4002"},
               {"XrayDateTime", "12/2/2026 2:15:00 PM"}, {"EmployeeCode", "1001"}});
    // Her released X-ray result went home with her daughter, films and result together.
    insertRow(c, "radiology.tbRadioFilmsReleased",
              {{"Gtype", "1"}, {"RequestNum", "XR-240006"}, {"FilmsReleased", QDateTime(QDate(2026, 12, 3), QTime(10, 15))},
               {"FilmsUserCode", "1001"}, {"FilmsReceivedBy", "ANA RAMOS"}, {"FilmOnly", "0"}, {"ResultOnly", "0"},
               {"FilmResult", "1"}});

    // Films out on loan: MERCADO's chest film went to the ward with Dr. Castillo; RAMOS's whole
    // folder of three X-ray exams to the out-patient clinic; DIAZ's films came back.
    const QDateTime lent(QDate(2026, 12, 4), QTime(8, 30));
    const struct {
        const char *request, *borrower, *code, *location, *folder;
        QStringList items;
        const char *returner;
    } loans[] = {
        {"XR-240003", "DR. CASTILLO, TERESA", "D0002", "WARD 3", "0", {"XR-240003"}, nullptr},
        {"XR-240006", "DR. PASCUAL, LOURDES", "D0004", "OPD MEDICINE", "1", {"XR-240001", "XR-240002", "XR-240006"}, nullptr},
        {"XR-240004", "DR. SALAZAR, VICENTE", "D0005", "SURGERY WARD", "0", {"XR-240004"}, "DR. SALAZAR, VICENTE"},
    };
    for (const auto &l : loans) {
        Row loan{{"RevenueID", "XR"}, {"RequestNum", l.request}, {"BorrowedBy", l.borrower}, {"BorrowerCode", l.code},
                 {"Location", l.location}, {"BorrowedDate", lent}, {"BorrowedUser", "1001"}, {"ByFolder", l.folder}};
        if (l.returner)
            loan.insert(loan.end(), {{"ReturnedBy", l.returner}, {"ReturnerCode", l.code},
                                     {"ReturnedDate", lent.addDays(1)}, {"ReturnedUser", "1001"}});
        insertRow(c, "radiology.tbRadioFilmLoans", loan);
        const qint64 id = c.query("SELECT MAX(ID) AS ID FROM radiology.tbRadioFilmLoans").integer(0, "ID");
        for (const QString &item : l.items)
            insertRow(c, "radiology.tbRadioFilmLoanItems", {{"LoanID", id}, {"RequestNum", item}});
    }
}

} // namespace demo
