#pragma once
// Every way a clerk's input, or a signal of a window's own controls, can start something in a
// window, found from the window itself rather than listed by hand, so that a way added to the
// window later is among them:
// - each key of Qt's key table, alone and with Shift, Ctrl and Alt, on the control that holds the
//   keyboard (mnemonics, shortcuts, default buttons and key handlers among them);
// - each mouse button pressed, clicked and clicked twice on a point of a control;
// - each signal of each named control of the window (its buttons, lists, boxes, shortcuts and
//   menu items, the window itself included) emitted as the control would: every argument at its
//   plain value, an int (a key) in turn at each key code, an int pointer (a typed character) at
//   each character code.

#include <QAbstractButton>
#include <QApplication>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

struct WindowWay
{
    QString name;
    std::function<void()> run;
};

namespace windowways {

inline std::vector<int> keyCodes()
{
    const QMetaObject &qt = Qt::staticMetaObject;
    const QMetaEnum keys = qt.enumerator(qt.indexOfEnumerator("Key"));
    std::vector<int> codes;
    for (int i = 0; i < keys.keyCount(); ++i)
        codes.push_back(keys.value(i));
    return codes;
}

// The keys on whatever control holds the keyboard when the way runs.
inline std::vector<WindowWay> keys()
{
    std::vector<WindowWay> ways;
    const std::pair<Qt::KeyboardModifiers, const char *> modifiers[] = {
        {Qt::NoModifier, ""}, {Qt::ShiftModifier, "Shift+"}, {Qt::ControlModifier, "Ctrl+"}, {Qt::AltModifier, "Alt+"}};
    for (const int code : keyCodes())
        for (const auto &named : modifiers) {
            const Qt::KeyboardModifiers modifier = named.first;
            ways.push_back({QStringLiteral("key %1%2").arg(QLatin1String(named.second)).arg(code, 0, 16), [code, modifier] {
                                QWidget *focused = QApplication::focusWidget();
                                if (!focused)
                                    return;
                                // The character a key types, as the keyboard gives it.
                                QString text;
                                if (code >= 0x20 && code < 0x7f && !(modifier & Qt::ControlModifier)) {
                                    text = QChar(code);
                                    if (!(modifier & Qt::ShiftModifier))
                                        text = text.toLower();
                                }
                                QTest::sendKeyEvent(QTest::Click, focused, Qt::Key(code), text, modifier);
                                // A mnemonic or a shortcut holds its button down a moment and
                                // clicks it then: the way ends with that click, so it never
                                // lands on a later way (or on the window opened again after it).
                                static_cast<void>(QTest::qWaitFor([] {
                                    for (QWidget *window : QApplication::topLevelWidgets())
                                        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
                                            if (button->isDown())
                                                return false;
                                    return true;
                                }));
                            }});
        }
    return ways;
}

// The mouse on the point `at` (in `on`'s coordinates) that `where` gives when the way runs.
inline std::vector<WindowWay> mouse(const std::function<std::pair<QWidget *, QPoint>()> &where)
{
    std::vector<WindowWay> ways;
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        const QString b = QString::number(int(button));
        ways.push_back({QStringLiteral("mouse %1 click").arg(b), [=] {
                            const auto [on, at] = where();
                            QTest::mouseClick(on, button, {}, at);
                        }});
        ways.push_back({QStringLiteral("mouse %1 double click").arg(b), [=] {
                            const auto [on, at] = where();
                            QTest::mouseDClick(on, button, {}, at);
                        }});
        ways.push_back({QStringLiteral("mouse %1 press").arg(b), [=] {
                            const auto [on, at] = where();
                            QTest::mousePress(on, button, {}, at);
                        }});
        ways.push_back({QStringLiteral("mouse %1 release").arg(b), [=] {
                            const auto [on, at] = where();
                            QTest::mouseRelease(on, button, {}, at);
                        }});
    }
    return ways;
}

// One emission of `signal` on `sender` with the plain value of each argument, except argument
// `varied`, which holds `value` (an int, or an int pointer to it).
inline void emitSignal(QObject *sender, const QMetaMethod &signal, int varied, int value)
{
    std::vector<QMetaType> types;
    std::vector<void *> storage;
    int number = value;
    int *pointer = &number;
    void *args[11] = {nullptr};
    for (int i = 0; i < signal.parameterCount() && i < 10; ++i) {
        const QMetaType type = signal.parameterMetaType(i);
        if (type.id() == QMetaType::Int) {
            const int v = i == varied ? value : 0;
            storage.push_back(type.create(&v));
            types.push_back(type);
            args[i + 1] = storage.back();
        } else if (QByteArray(signal.parameterTypeName(i)) == "int*") {
            args[i + 1] = &pointer;
        } else {
            void *plain = type.create();
            if (!plain)
                break;
            storage.push_back(plain);
            types.push_back(type);
            args[i + 1] = plain;
        }
    }
    // Calling a signal's method emits it, to every slot connected; an argument with no plain
    // value leaves the signal alone.
    const bool complete = std::all_of(args + 1, args + 1 + std::min(signal.parameterCount(), 10),
                                      [](void *arg) { return arg != nullptr; });
    if (complete)
        QMetaObject::metacall(sender, QMetaObject::InvokeMetaMethod, signal.methodIndex(), args);
    for (size_t i = 0; i < storage.size(); ++i)
        types[i].destroy(storage[i]);
}

} // namespace windowways

// The signals of the window's named controls (names beginning "qt_" are Qt's own parts). Signals
// of QObject itself (destroyed, objectNameChanged) start nothing and are left out, as are
// signals with an argument of a type that has no plain value.
inline std::vector<WindowWay> signalWays(QWidget &window)
{
    std::vector<WindowWay> ways;
    const std::vector<int> keyCodes = windowways::keyCodes();
    std::vector<int> characters;
    for (int c = 0; c < 256; ++c)
        characters.push_back(c);
    QList<QObject *> objects = window.findChildren<QObject *>();
    objects.prepend(&window);
    for (QObject *object : objects) {
        const QString name = object->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QMetaObject *meta = object->metaObject();
        for (int m = QObject::staticMetaObject.methodCount(); m < meta->methodCount(); ++m) {
            const QMetaMethod signal = meta->method(m);
            if (signal.methodType() != QMetaMethod::Signal)
                continue;
            int varied = -1;
            bool plain = true;
            for (int i = 0; i < signal.parameterCount(); ++i) {
                const QMetaType type = signal.parameterMetaType(i);
                const bool number = type.id() == QMetaType::Int || QByteArray(signal.parameterTypeName(i)) == "int*";
                if (number && varied < 0)
                    varied = i;
                else if (!number && !type.isValid())
                    plain = false;
            }
            if (!plain)
                continue;
            QPointer<QObject> sender(object);
            const QString label = name + QLatin1Char('.') + QString::fromLatin1(signal.methodSignature());
            if (varied < 0) {
                ways.push_back({label, [sender, signal] {
                                    if (sender)
                                        windowways::emitSignal(sender, signal, -1, 0);
                                }});
                continue;
            }
            const bool pointer = QByteArray(signal.parameterTypeName(varied)) == "int*";
            for (const int value : pointer ? characters : keyCodes)
                ways.push_back({label + QStringLiteral(" %1").arg(value), [sender, signal, varied, value] {
                                    if (sender)
                                        windowways::emitSignal(sender, signal, varied, value);
                                }});
        }
    }
    return ways;
}
