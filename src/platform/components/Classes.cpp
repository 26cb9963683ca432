/*
 * Opens a report template, runs it on the components' current connection and shows the result in a
 * modal viewer. OpenMainReport finds the file through templateFile, sets parameters and title,
 * runs the report into a shared document and hands that to a ReportViewer, which passes it on to
 * its preview widget. A standard exception raised on the way reaches the caller as
 * components::Error; EMAIL raises that error outright.
 */
#include "platform/components/Classes.h"

#include "platform/components/Components.h"
#include "platform/report/PreviewWidget.h"
#include "platform/report/Report.h"

#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace TAVEMOClasses {

namespace {

// The file of a template named "<folder>\Reports\<name>": the customised copy first.
QString templateFile(const QString &exePath, const QString &templatePath)
{
    const QString folder = QStringLiteral("\\Reports\\");
    const qsizetype at = templatePath.indexOf(folder, 0, Qt::CaseInsensitive);
    // For C:\App\Reports\Daily.rpt the folder is found at 6 and is 9 characters long, so the name
    // starts at 15. A path without the folder, or one that ends right after it, is refused.
    if (at < 0 || at + folder.length() >= templatePath.length())
        throw components::Error(QStringLiteral("%1 names no report template.").arg(templatePath));
    const QString name = report::templateFile(templatePath.mid(at + folder.length()));
    const QString reports = QString(exePath).replace(QLatin1Char('\\'), QLatin1Char('/')) + QStringLiteral("/reports/");
    for (const QString &candidate : {reports + QStringLiteral("customised/") + name, reports + name})
        if (QFileInfo(candidate).isFile())
            return candidate;
    throw components::Error(QStringLiteral("The report template %1 cannot be found.").arg(name));
}

} // namespace

void Classes::OpenMainReport(QString &templatePath, const QString &title, const QVariantList &values)
{
    try {
        report::Report opened = report::Report::load(templateFile(EXEPath, templatePath));
        opened.setParameters(values);
        opened.setTitle(title);
        // The parameters have to be set before this run. Without a connection the dereference
        // raises Error before the report starts.
        auto document = std::make_shared<const report::Document>(opened.run(*components::currentConnection()));
        auto &viewer = ui::newForm<ReportViewer>();
        viewer.setWindowTitle(title.isEmpty() ? opened.name() : title);
        viewer.setDocument(document);
        ui::showModal(viewer);
    } catch (const components::Error &) {
        // This handler stands before the general one so that a component error passes on unchanged
        // instead of being rebuilt from its text.
        throw;
    } catch (const std::exception &e) {
        throw components::Error(QString::fromUtf8(e.what()));
    }
}

void Classes::AddAttachement(QString &)
{
}

void Classes::EMAIL(QString &, QString &, QString &, QString &)
{
    throw components::Error(QStringLiteral("%1.EMAIL is not available in this installation.").arg(QLatin1String(ProgID)));
}

ReportViewer::ReportViewer(QWidget *parent)
    : QDialog(parent)
{
    m_pages = new report::PreviewWidget(this);
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 700);
}

void ReportViewer::setDocument(std::shared_ptr<const report::Document> document)
{
    m_pages->setDocument(std::move(document));
}

const report::Document *ReportViewer::document() const
{
    return m_pages->document();
}

} // namespace TAVEMOClasses
