#pragma once
#include "platform/ui/Windows.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QTest>
#include <functional>

// Shows the shared window of class W modally, acting on it the moment it opens; the act must
// close it.
template <class W> W &openScripted(const std::function<void(W &)> &act)
{
    auto &w = ui::form<W>();
    frame().windows.onShow<W>(act);
    ui::showModal(w);
    return w;
}

// Puts the text into the box and presses Enter there.
inline void enterInto(QLineEdit *box, const QString &text)
{
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}
