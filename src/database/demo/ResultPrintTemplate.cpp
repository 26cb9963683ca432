/*
 * Builds the header, footer and patient blocks of the printed result as small RTF documents and
 * stores them in one template row. The hospital's name, address and telephone are copied into the
 * header when this runs, so they must be set beforehand; later changes do not reach the stored
 * row.
 */
#include "database/demo/ResultPrintTemplate.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/rtf/Writer.h"

namespace demo {

namespace {

// One block: Arial, black, the given paragraph and size, then the lines.
QString block(const char *paragraph, const QString &lines)
{
    // Both arguments are filled in one pass, so a "%1" inside the lines stays as text. The lines
    // go in raw, RTF commands included, so plain text from outside has to be escaped by the
    // caller.
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red0\\green0\\blue0;}"
                          "\\pard%1\\cf1\\f0 %2\\par}")
        .arg(QLatin1String(paragraph), lines);
}

} // namespace

void resultPrintTemplate(db::Connection &c)
{
    const db::Recordset hospital = c.query("SELECT Company, Address1, MainTelephones FROM patient_data.tbHospitalInfo");
    // Sizes are in half points: the name is 12 point, the address and telephone 9 and the
    // department 10, all in the bold set at the start.
    const QString header = block("\\qc\\b\\fs24", rtf::escape(hospital.text(0, "Company")) + QStringLiteral("\\par\\fs18 ")
                                                      + rtf::escape(hospital.text(0, "Address1")) + QStringLiteral("\\par ")
                                                      + rtf::escape(hospital.text(0, "MainTelephones"))
                                                      + QStringLiteral("\\par\\fs20 DEPARTMENT OF RADIOLOGY"));
    // The <<...>> names are stored as they stand. In Footer2 the two \par put the reader on the
    // third line, and resultPrinting() sets the default layout's second signature two lines lower
    // (10985 - 10570 = 415 twips) to match.
    insertRow(c, "radiology.tbPrintResultTemplate",
              {{"RevenueID", ""},
               {"Header", header},
               {"Footer1", block("\\qc\\b\\fs18", "-END OF REPORT-")},
               // The resident over the reader, who signs beside the verifier.
               {"Footer2", block("\\qc\\fs18", "\\b <<Radiologist2>>\\b0\\par\\par\\b <<RadiologistName>>, "
                                                "<<RadiologistTitle>>\\b0\\par RADIOLOGIST")},
               {"Footer3", block("\\qc\\fs18", "\\b <<VerifierName>>\\b0\\par <<VerifierTitle>>")},
               {"Footer4", block("\\qj\\i\\fs14", "This result is to be read with the patient`s clinical findings.")},
               {"Footer5", block("\\qc\\fs18", "<<DraftNotice>>")},
               {"Footer6", block("\\ql\\fs18", "PRINT DATE: <<PrintDate>>")},
               {"Header2", block("\\ql\\fs16", "NAME: <<PatientName>>\\par AGE/SEX: <<Age>> / <<Sex>>\\par "
                                               "DOB: <<BirthDate>>\\par PHYSICIAN: <<Doctor>>")},
               {"Header3", block("\\ql\\fs16", "HOSPITAL NO.: <<HOSPNUM>>\\par ACCESSION NO.: <<CTNum>>\\par "
                                               "ROOM: <<RoomNo>>   <<Transplant>>\\par EXAM DATE: <<ExamDate>>\\par "
                                               "RESULT DATE: <<ResultDate>>")}});
}

} // namespace demo
