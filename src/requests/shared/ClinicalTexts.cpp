#include "requests/shared/ClinicalTexts.h"

#include <QLineEdit>
#include <QTextEdit>

namespace clinical {

const QString ReasonMissing = QStringLiteral(
    "No chief complaint or purpose of request is indicated. Interpretations can be entered only after this "
    "information is provided in the request.");

std::optional<core::Prompt> reasonTest(bool enforceReason, const QString &reason)
{
    if (!enforceReason || !reason.isEmpty())
        return std::nullopt;
    return core::Prompt{ReasonMissing, core::Ok | core::Information, QStringLiteral("MESSAGE")};
}

std::vector<core::Prompt> historyTest(bool enforceReason, const QString &reason, const QString &history)
{
    std::vector<core::Prompt> messages;
    if (!enforceReason)
        return messages;
    if (reason.isEmpty())
        messages.push_back({QStringLiteral("No chief complaint or purpose of request is indicated.  Interpretations can "
                                           "be entered only after this information is provided in the request."),
                            core::Ok | core::Critical, QString()});
    if (history.isEmpty())
        messages.push_back({QStringLiteral("No surgical history of the patient is indicated.  Interpretations can be "
                                           "entered only after this information is provided in the request. If no "
                                           "surgical history, type-in NONE."),
                            core::Ok | core::Critical, QString()});
    return messages;
}

bool examinationsOpen(bool enforceReason, const QString &reason, const QString &history)
{
    return !enforceReason || (!reason.isEmpty() && !history.isEmpty());
}

namespace {
const char *const NameBox = "clinical.typedName";
} // namespace

void keepsTypedName(QLineEdit &box)
{
    box.setProperty(NameBox, true);
}

bool isNameBox(const QLineEdit &box)
{
    return box.property(NameBox).toBool();
}

void filterApostrophes(QWidget &window)
{
    // textEdited comes from the user only (typing and pasting), so text the program sets, such as
    // a stored name, is left as it is. A name box is asked at each edit, so a box marked after
    // this call keeps its apostrophes too.
    for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
        QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
            if (isNameBox(*box) || !text.contains(QLatin1Char('\'')))
                return;
            const int cursor = box->cursorPosition();
            box->setText(QString(text).replace(QLatin1Char('\''), QLatin1Char('`')));
            box->setCursorPosition(cursor);
        });
    }
    for (QTextEdit *box : window.findChildren<QTextEdit *>()) {
        QObject::connect(box, &QTextEdit::textChanged, box, [box] {
            if (!box->toPlainText().contains(QLatin1Char('\'')))
                return;
            QTextCursor cursor = box->textCursor();
            const int position = cursor.position();
            box->setPlainText(box->toPlainText().replace(QLatin1Char('\''), QLatin1Char('`')));
            cursor = box->textCursor();
            cursor.setPosition(position);
            box->setTextCursor(cursor);
        });
    }
}

} // namespace clinical
