/*
 * Works out from the revenue code and the site code how a result window differs from its design,
 * as an answer of optional entries. The conditions run from top to bottom and each writes just the
 * entries it changes, so an unset entry asks for no change and the last write to an entry wins.
 * Moving a block can therefore change the outcome. The archive date note and the status colours
 * are separate decisions that share no state with this.
 */
#include "results/entry/ResultFormVariants.h"

#include <QPalette>

namespace results {

namespace {

void set(FormVariants &v, ReaderLabel label, const QString &caption)
{
    v.captions[size_t(label)] = caption;
}

void show(FormVariants &v, std::initializer_list<VariantField> fields, bool on)
{
    for (const VariantField f : fields)
        v.visible[size_t(f)] = on;
}

} // namespace

FormVariants formVariants(const QString &revenueId, const QString &siteCode)
{
    using F = VariantField;
    using L = ReaderLabel;
    FormVariants v;
    const auto is = [&](const char *code) { return revenueId == QLatin1String(code); };
    const auto at = [&](const char *site) { return siteCode == QLatin1String(site); };

    if (is("WC")) {
        set(v, L::Reader, QString(30, QLatin1Char(' ')) + QStringLiteral("Sonologist"));
        set(v, L::Reader3, QStringLiteral("Co-Sonologist"));
        set(v, L::Reader4, QStringLiteral("Co-Sonologist"));
        set(v, L::Technologist, QStringLiteral("Clinical Assistant"));
    }

    // These sites read every result alone.
    if (at("GIRPE") || at("JQ"))
        show(v, {F::Label9_3, F::Label9_4, F::Label9_5, F::RadioID2, F::Radio2, F::Radio3, F::RadioID3, F::RadioID4,
                 F::Radio4, F::cmdRadio2, F::cmdRadio3, F::cmdRadio4},
             false);
    // Captions and visibility are independent: at site JQ the Reader2 caption set here belongs to
    // Label9_5, which the block above has hidden and which stays hidden.
    if (is("P4")) {
        set(v, L::Reader, QStringLiteral("NucMed Physician"));
        set(v, L::Technologist, QStringLiteral("NucMed Physician"));
        set(v, L::Reader3, QStringLiteral("Radiologist"));
        show(v, {F::Label9_4, F::Radio4, F::cmdRadio4, F::RadioID4, F::RadioID3}, false);
        set(v, L::Reader2, QStringLiteral("Radiologist"));
    }
    if (is("MM")) {
        set(v, L::Reader, QStringLiteral("Physician"));
        set(v, L::Technologist, QStringLiteral("Technologist"));
    }
    // P4 is excepted because this later write would replace the technologist caption set for it
    // above. NU needs no exception, as its block runs afterwards and restores its own caption,
    // though the 1440 twips remain.
    if (at("QOVA") && !is("P4")) {
        set(v, L::Technologist, QStringLiteral("Assisted By"));
        v.technologistTopTwips = 1440;
    }
    v.toolbar = editortoolbar::siteStates(siteCode, revenueId);
    if (is("NU")) {
        set(v, L::Reader, QStringLiteral("NucMed Physician"));
        set(v, L::Technologist, QStringLiteral("NucMed Physician"));
        show(v, {F::Label9_3, F::Radio3, F::cmdRadio3}, false);
        set(v, L::Reader2, QStringLiteral("NucTech"));
        show(v, {F::Label9_4, F::Radio4, F::cmdRadio4, F::RadioID4, F::RadioID3}, false);
        show(v, {F::Label45}, true);
    }
    if (is("C1")) {
        set(v, L::Reader, QString(29, QLatin1Char(' ')) + QStringLiteral("Cardiologist:"));
        set(v, L::Technologist, QStringLiteral("Anesthesia:"));
        set(v, L::Reader3, QStringLiteral("Cardiologist:"));
        set(v, L::Reader4, QStringLiteral("Vascular:"));
        show(v, {F::Label45, F::Numcase}, true);
        set(v, L::CaseNumber, QStringLiteral("Reffered By:"));
    }

    // At the end of the opening.
    if (at("ZERBU"))
        set(v, L::Reader2, QStringLiteral("Quality Control"));
    if (at("TYX"))
        show(v, {F::Findings}, true);
    // Being last, this overrides the section captions: a C1 window here shows "Encoder" for
    // Reader3, not "Cardiologist:". The third reader's button is hidden while cmdEncoder is shown.
    if (at("BIRNOX")) {
        set(v, L::Technologist, QStringLiteral("Verifier "));
        set(v, L::Reader3, QStringLiteral("Encoder"));
        show(v, {F::cmdEncoder}, true);
        show(v, {F::cmdRadio3}, false);
    }
    return v;
}

// The dates are compared as text, so both must be padded alike: a month written 1 on one side and
// 01 on the other counts as a difference.
bool showsArchiveDateNote(const QString &procedureDate, bool imageStatus, const QString &examDateShown)
{
    return !procedureDate.isEmpty() && imageStatus && examDateShown != procedureDate;
}

// The match is exact, including case and blanks, so "fit" gets the window's own colours. A known
// status leaves fore unset, which tells the caller to keep the text colour.
FindingsColours findingsColours(const QString &status, const QPalette &palette)
{
    if (status == QLatin1String("Fit"))
        return {palette.color(QPalette::Active, QPalette::Highlight), std::nullopt};
    if (status == QLatin1String("Unfit"))
        return {QColor(255, 0, 0), std::nullopt};
    if (status == QLatin1String("With Findings"))
        return {QColor(128, 128, 0), std::nullopt};
    if (status == QLatin1String("Pending"))
        return {QColor(0, 255, 0), std::nullopt};
    return {palette.color(QPalette::Base), palette.color(QPalette::Text)};
}

} // namespace results
