#pragma once
#include <QObject>
#include <QWidget>
#include <functional>
#include <type_traits>

namespace ui {

// The error boundary of every handler. Qt leaves an exception that escapes a slot undefined, so
// handlers never run bare: an exception that escapes one is logged and shown as the program's
// error message (errors::report) and the program goes on with the next event. True when the
// handler finished.
bool guarded(QWidget *window, const std::function<void()> &handler);

namespace detail {

// Calls a handler with the signal's arguments, or with none when it takes none.
template <typename Receiver, typename Handler, typename... Args>
void callHandler(Receiver *receiver, const Handler &handler, const Args &...args)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<Handler, Receiver *, const Args &...>)
            std::invoke(handler, receiver, args...);
        else
            std::invoke(handler, receiver);
    } else if constexpr (std::is_invocable_v<Handler, const Args &...>) {
        std::invoke(handler, args...);
    } else {
        std::invoke(handler);
    }
}

} // namespace detail

// Connects a signal to a window's handler through the guard:
//   ui::connect(cmdSave, &QPushButton::clicked, this, &frmOutPatient::cmdSave_Click);
// The handler is a member function of the receiver or any callable, and takes the signal's
// arguments or none.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connect(const Sender *sender, Signal signal, Receiver *receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver, [receiver, handler](const auto &...args) {
        QWidget *window = nullptr;
        if constexpr (std::is_base_of_v<QWidget, Receiver>)
            window = receiver;
        guarded(window, [&] { detail::callHandler(receiver, handler, args...); });
    });
}

} // namespace ui
