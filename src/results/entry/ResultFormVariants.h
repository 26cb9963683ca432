#pragma once
#include "results/editor/EditorToolbar.h"

#include <QColor>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class QPalette;

// The result window's captions and fields by the section of its request line and by the client
// site: the reader labels of ultrasound, nuclear medicine, mammography and cardiology, the
// further readers some sites do without, and the few changes single sites asked for. No widget
// here: the window applies the answer to its controls.
namespace results {

// The labels the variants rename, by the reader row each stands beside.
enum class ReaderLabel {
    Reader,          // Label15, the result's reader
    Technologist,    // Label13
    Reader3,         // Label9(3), beside the third reader
    Reader4,         // Label9(4), beside the fourth reader
    Reader2,         // Label9(5), beside the second reader
    CaseNumber,      // Label45
};
constexpr int ReaderLabelCount = int(ReaderLabel::CaseNumber) + 1;

enum class VariantField {
    Label9_3, Label9_4, Label9_5,
    RadioID2, Radio2, cmdRadio2,
    RadioID3, Radio3, cmdRadio3,
    RadioID4, Radio4, cmdRadio4,
    Label45, Numcase,
    cmdEncoder,
    Findings,        // frmRemarks with its status label and remarks box
};
constexpr int VariantFieldCount = int(VariantField::Findings) + 1;

// The design captions the variants start from.
inline const QString ReaderCaption = QString(30, QLatin1Char(' ')) + QStringLiteral("Radiologist");
inline const QString TechnologistCaption = QStringLiteral("Rad. Technologist");
inline const QString CoRadiologistCaption = QStringLiteral("Co-Radiologist ");
inline const QString ResidentCaption = QStringLiteral("Resident ");
inline const QString CaseNumberCaption = QStringLiteral("Num Case");

struct FormVariants
{
    std::array<std::optional<QString>, ReaderLabelCount> captions{};
    std::array<std::optional<bool>, VariantFieldCount> visible{};
    std::optional<int> technologistTopTwips;
    std::vector<editortoolbar::ButtonState> toolbar;

    const std::optional<QString> &caption(ReaderLabel l) const { return captions[size_t(l)]; }
    const std::optional<bool> &shown(VariantField f) const { return visible[size_t(f)]; }
};

// Every caption and field variant of a revenue code at a site, in the order the opening
// applies them, a later one overriding an earlier one.
FormVariants formVariants(const QString &revenueId, const QString &siteCode);

// The note beside the exam date: shown when the image archive reported a procedure date and
// the exam date shown ("MM/dd/yyyy") differs from it.
bool showsArchiveDateNote(const QString &procedureDate, bool imageStatus, const QString &examDateShown);

// The colours of a physical-examination status: a known status colours the label's back
// only; any other text gets the window's own text and background colours.
struct FindingsColours
{
    QColor back;
    std::optional<QColor> fore;
};
FindingsColours findingsColours(const QString &status, const QPalette &palette);

} // namespace results
