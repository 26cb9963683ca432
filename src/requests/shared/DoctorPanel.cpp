#include "requests/shared/DoctorPanel.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/types/StoredName.h"
#include "platform/ui/TypedNames.h"
#include "platform/ui/RecordPick.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>

namespace {

constexpr int Enter = 13;

} // namespace

const DoctorPanelVariant &DoctorPanelVariant::inPatient()
{
    static const DoctorPanelVariant v{.inertAtBazno = true, .gridAfterMiss = true, .schedPerExamLocksBoxes = true,
                                      .reasonAfterLookUp = true};
    return v;
}

const DoctorPanelVariant &DoctorPanelVariant::outPatient()
{
    static const DoctorPanelVariant v{.enableGridOnFind = true, .settleEventsOnEnter = true, .gridClickAfterName = true};
    return v;
}

const DoctorPanelVariant &DoctorPanelVariant::assessment()
{
    static const DoctorPanelVariant v{.titledName = true, .nameAfterFind = true};
    return v;
}

const DoctorPanelVariant &DoctorPanelVariant::chargeAccount()
{
    static const DoctorPanelVariant v{.enableGridOnFind = true, .listsEveryDoctor = true};
    return v;
}

QString titledDoctorName(const Searchlet::DoctorRecord &doctor)
{
    return QStringLiteral("DR. ") + doctor.LastName + QLatin1Char(',') + doctor.FirstName + QLatin1Char(' ')
           + doctor.MiddleName;
}

DoctorPanel::DoctorPanel(const DoctorPanelVariant &variant, Controls controls)
    : m_variant(variant), m_c(std::move(controls))
{
    // The code box is a search for the next look-up: a code typed over the doctor shown drops him
    // with his name, so the window never shows one doctor and holds another's code. His name
    // takes typing only for a doctor not of the hospital (code "0" or none); were it typed over
    // him anyhow, his code would go with him.
    m_pick = std::make_unique<ui::RecordPick>(*m_c.txtDoctorID, std::vector<QWidget *>{});
    m_pick->emptiesOnEdit({m_c.txtDoctor});
    m_pick->dropsOnEdit({m_c.txtDoctor});
    QObject::connect(m_c.txtDoctorID, &QLineEdit::textChanged, m_pick.get(),
                     [this] { m_c.txtDoctor->setReadOnly(!outside()); });
    m_c.txtDoctor->setReadOnly(!outside());
    // An outside doctor's name shows as it is typed, in every window of the panel.
    ui::keepsTypedName(*m_c.txtDoctor);
}

DoctorPanel::~DoctorPanel() = default;

// "0", or no code, is no doctor of the hospital: nothing is looked up for him.
bool DoctorPanel::outside() const
{
    const QString code = m_c.txtDoctorID->text().trimmed();
    return code.isEmpty() || code == QLatin1String("0");
}

void DoctorPanel::show(const QString &code, const QString &name)
{
    m_c.txtDoctorID->setText(code);
    m_c.txtDoctor->setText(name);
    m_c.txtDoctor->setReadOnly(!outside());
    if (outside())
        m_pick->drop();
    else
        m_pick->pick(code);
}

void DoctorPanel::showAttending(const QString &code, const QString &name)
{
    if (code.trimmed().isEmpty())
        show(QStringLiteral("0"), QString());
    else
        show(code, name);
}

void DoctorPanel::opened()
{
    m_pick->drop();
    m_c.txtDoctor->setReadOnly(!outside());
}

std::optional<DoctorPanel::Doctor> DoctorPanel::forSave() const
{
    if (outside())
        return Doctor{m_c.txtDoctorID->text(), names::stored(m_c.txtDoctor->text())};
    const std::optional<QString> code =
        m_pick->forSave(QStringLiteral("Pls verify the doctor code."), message::Information, QStringLiteral("Message"));
    if (!code)
        return std::nullopt;
    return Doctor{*code, names::stored(m_c.txtDoctor->text())};
}

void DoctorPanel::cmdDoctor_Click()
{
    if (m_variant.inertAtBazno && core::state().hospital.SiteCode == QLatin1String("BAZNO"))
        return;
    const bool found = lookUp();
    if (found && m_variant.nameAfterFind) {
        m_c.txtDoctor->setFocus();
        return;
    }
    if (found && m_variant.enableGridOnFind && m_c.grid)
        m_c.grid->setEnabled(true);
    if (found || m_variant.gridAfterMiss)
        focusGrid();
}

// A doctor not chosen leaves both boxes as they were.
bool DoctorPanel::lookUp()
{
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    QString criteria = m_variant.listsEveryDoctor ? QString() : m_c.txtDoctorID->text().trimmed();
    if (!search.SearchListing(criteria, Searchlet::clsCodeSearch::Doctors))
        return false;
    show(search.DoctorRecord.ResultCode,
         m_variant.titledName ? titledDoctorName(search.DoctorRecord) : search.DoctorRecord.listedName());
    return true;
}

void DoctorPanel::focusGrid()
{
    if (m_c.grid && m_c.grid->isEnabled() && m_c.grid->isVisible())
        m_c.grid->setFocus();
}

// Only the code "0" alone stands for an outside doctor: every other key types as it is, so codes
// holding a 0 can be typed whatever the department allows.
bool DoctorPanel::txtDoctorID_KeyPress(int keyAscii)
{
    const core::DepartmentSetup &setup = core::state().setup;
    if (m_variant.schedPerExamLocksBoxes && setup.SetupSchedPerExam)
        return true;
    if (keyAscii != Enter)
        return false;
    if (m_variant.settleEventsOnEnter)
        QCoreApplication::processEvents();
    if (m_c.txtDoctorID->text().trimmed() == QLatin1String("0") && setup.SetupOutsideDoctors) {
        m_c.txtDoctor->setReadOnly(false);
        m_c.txtDoctor->clear();
        m_c.txtDoctor->setFocus();
    } else {
        m_c.txtDoctor->setReadOnly(true);
        cmdDoctor_Click();
        if (m_variant.reasonAfterLookUp && setup.SetupImagingReason && m_c.txtReason)
            m_c.txtReason->setFocus();
    }
    if (m_variant.settleEventsOnEnter)
        QCoreApplication::processEvents();
    return true;
}

bool DoctorPanel::txtDoctor_KeyPress(int keyAscii)
{
    if (m_variant.schedPerExamLocksBoxes && core::state().setup.SetupSchedPerExam)
        return true;
    if (keyAscii != Enter)
        return false;
    focusGrid();
    if (m_variant.gridClickAfterName && m_c.gridClick)
        m_c.gridClick();
    return true;
}
