#pragma once
#include "pricing/PricingHost.h"

#include <functional>

class QCheckBox;
class QObject;
class QLineEdit;
class QPushButton;

// The part of PricingHost that every request window implements alike over its controls: the four
// condition boxes, the in-cell text editor, Save and Save&Print, and the message boxes. The window
// points the members at its controls when it builds them.
namespace pricing { class PricingEngine; }

class WindowPricingHost : public pricing::PricingHost
{
public:
    // The window's controls the host serves.
    struct Controls
    {
        QCheckBox *stat = nullptr;
        QCheckBox *erPatient = nullptr;
        QCheckBox *holiday = nullptr;
        QCheckBox *portable = nullptr;
        QLineEdit *editor = nullptr;
        QPushButton *save = nullptr;
        QPushButton *print = nullptr;
    };
    void attachControls(const Controls &controls);
    // Every change of a condition box's value, by the user or by code, is reported to the engine,
    // which decides whether it is a change it has not seen yet. The engine is asked for at each
    // change, since a window makes a new one at each opening.
    void connectBoxes(QObject *context, std::function<pricing::PricingEngine &()> engine);

    bool box(pricing::Box box) const override;
    void setBox(pricing::Box box, bool ticked) override;
    void setBoxEnabled(pricing::Box box, bool enabled) override;
    void setBoxVisible(pricing::Box box, bool visible) override;
    bool editorVisible() const override;
    QString editorText() const override;
    void setEditorText(const QString &text) override;
    void setSaveEnabled(bool enabled) override;
    core::Answer ask(const core::Prompt &prompt) override;

    QCheckBox *checkBox(pricing::Box box) const;

protected:
    QCheckBox *m_stat = nullptr;
    QCheckBox *m_erPatient = nullptr;
    QCheckBox *m_holiday = nullptr;
    QCheckBox *m_portable = nullptr;
    QLineEdit *m_editor = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_print = nullptr;
};
