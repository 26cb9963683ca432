#pragma once
#include <QDateTime>
#include <QString>

class QTextDocument;

namespace printing {

// What the printing reads of the result window: its header boxes, its properties and the
// values its opening set, and the editor's document. The window fills it from its controls;
// tests build it directly.
struct ResultPrintContext
{
    // Header boxes.
    QString txtTransNo, txtTransNum, txtHospNo, txtAdmNo;
    QString txtSname, txtFname, txtMname, txtAge, txtTest, txtRoomNo, txtAddress, txtTelNum;
    QString txtFileNo, txtControlNum, txtTransDate, txtNumcase, txtDoctor;
    QString txtRadio, txtRadio2, txtRadio3, txtRadio4;
    QString txtRadioID, txtRadioID2, txtRadioID3, txtRadioID4;
    QString txtRadTechID;
    bool male = true;  // optSex(0)
    QDateTime dtpExamDate;
    // Properties of the open request.
    QString propRevenueID, propGType, propRequestnum, PropHospNum, PropRequestStatus;
    // What the opening set. RequestDate is the request line's own date: once a stored result is
    // loaded, txtTransDate shows the result's date instead.
    QString RequestDate;
    QString VerifyByID, CivilStatusID, ResultEquipment, BirthDate, TranscribedByID, SelectedVersion;
    // The editor's document (txtInterpretation), owned by the window.
    const QTextDocument *body = nullptr;
};

} // namespace printing
