/*
 * Changes one line edit's password mask by giving that box a proxy style, which answers the mask
 * hint itself and passes every other hint on.
 */
#include "platform/ui/PasswordMask.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace ui {

namespace {

class MaskStyle final : public QProxyStyle
{
public:
    explicit MaskStyle(QChar mask) : m_mask(mask) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_mask.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar m_mask;
};

} // namespace

void setPasswordMask(QLineEdit &box, QChar mask)
{
    auto *style = new MaskStyle(mask);
    // setStyle takes no ownership, so the box is made the parent and deletes the style with
    // itself.
    style->setParent(&box);
    box.setStyle(style);
    box.setEchoMode(QLineEdit::Password);
}

} // namespace ui
