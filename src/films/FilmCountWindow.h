#pragma once
#include "core/LoadedRecord.h"
#include "films/CountGridSlots.h"
#include "films/FilmCounts.h"
#include "films/FilmSizeTables.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
namespace db { class Connection; class Recordset; }

namespace films {

// What the technologists' two film windows of one request share: the patient, the request and
// its examination above a count grid laid out from the site's film-size table, opened with the
// request's stored counts. Save records the counts in one transaction (at the stock-card site
// with the film stock postings of the window's location) and hands them back; the opener writes
// RequestNum, shows the window and reads Valid and Film1 to Film8. A save over counts another
// workstation saved after the window loaded them is refused, naming who and when, and the window
// keeps what was typed.
class FilmCountWindow : public QDialog, public ui::Form, public CountGridSlots
{
    Q_OBJECT
public:
    QString RequestNum;
    bool Valid = false;
    qint16 Film1 = 0, Film2 = 0, Film3 = 0, Film4 = 0, Film5 = 0, Film6 = 0, Film7 = 0, Film8 = 0;

    void Form_Load() override;
    void done(int result) override;
    void cmdSave_Click();
    void cmdClose_Click();
    void LoadFilmSizes();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *lblLastName = nullptr;
    QLabel *lblFirstName = nullptr;
    QLabel *lblMiddleName = nullptr;
    QLabel *lblRequest = nullptr;
    QLabel *lblHospital = nullptr;
    QLabel *lblAdmission = nullptr;
    QLabel *lblExamID = nullptr;
    QLabel *lblExam = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    struct Kind
    {
        QString caption;
        FilmWindow window;
        QString location;            // of the stock postings
        QString loadProcedure;
        QString countColumn;         // the stored count k's column, %1 for k
        // The request's stored counts the save writes over, compared with what the window loaded.
        records::Record (*record)(const QString &gtype, const QString &requestNum);
        QString openLog, saveLog, exitLog;
    };
    explicit FilmCountWindow(Kind kind, QWidget *parent = nullptr);
    ~FilmCountWindow() override;

    // Records the counts; inside the save's transaction.
    virtual void recordCounts(db::Connection &c, const FilmCounts &counts, const QString &actingUser) = 0;
    // The request as the load procedure returned it (no row when it was not found).
    const db::Recordset &request() const { return *m_request; }

    QLabel *lblReference = nullptr;   // the reference number

private:
    void buildUi();
    void connectSignals();
    void showRequest();
    void log(const QString &text) const;
    void setFilms(const FilmCounts &counts);

    Kind m_kind;
    FilmSizeTable m_table;
    std::unique_ptr<db::Recordset> m_request;
    records::LoadedRecord m_loaded;
};

} // namespace films
