#pragma once
#include "platform/components/clsTAVEMO.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>

namespace report {
struct Document;
class PreviewWidget;
}

namespace TAVEMOClasses {

// The classes component as this installation has it: it opens report templates on its own and
// shows them in its own viewer. E-mail is not part of it yet.
//
// A template is named as the program names every template, the program folder (EXEPath) and
// "\Reports\" before the file's name; the component opens the customised copy when there is one,
// else the one in reports/, fills its parameter fields with the values in order and reads its
// data where the template says, on the program's connection of the moment (its default
// database: no table is moved). A missing template or a failure inside raises components::Error.
class Classes final : public clsTAVEMO
{
public:
    void OpenMainReport(QString &templatePath, const QString &title, const QVariantList &values) override;
    void AddAttachement(QString &path) override;
    void EMAIL(QString &sender, QString &recipients, QString &subject, QString &body) override;
};

// The component's viewer: the report's pages and Close, captioned with the title.
class ReportViewer : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);

    void Form_Load() override {}
    void setDocument(std::shared_ptr<const report::Document> document);
    const report::Document *document() const;

private:
    report::PreviewWidget *m_pages = nullptr;
};

} // namespace TAVEMOClasses
