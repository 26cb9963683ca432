#pragma once
#include <QObject>
#include <QString>
#include <vector>

namespace fingerprint {

class Reader;

// Which reader the program uses, from fingerprint-reader.ini beside the program:
//
//     [reader]
//     kind=libfprint      (the default: the first reader libfprint finds)
//     kind=simulated      (a demonstration: fingers placed from a small window)
//     kind=none
//
// The simulated reader accepts whatever finger is clicked, so it is used only when the file
// names it.
enum class ReaderKind { Libfprint, Simulated, None };
QString settingsPath();
ReaderKind chosenReader(const QString &iniPath = settingsPath());

// The program's reader, made on first use as the setting says; nullptr with kind=none. The
// simulated reader comes with its window for placing fingers.
Reader *reader();
// Tests put their own reader in place (nullptr: back to the setting's). The caller keeps it.
void setReader(Reader *reader);
// Ends the reader the program made (at the end of the program).
void closeReader();

// A window's hold on the program's reader: the connections of its handlers to the reader's
// events. end() drops them and stops the reader's operation, so nothing reaches a window that
// closed and the reader is free for the next window.
class ReaderHold
{
public:
    ReaderHold() = default;
    ReaderHold(const ReaderHold &) = delete;
    ReaderHold &operator=(const ReaderHold &) = delete;
    ~ReaderHold() { end(); }

    void add(const QMetaObject::Connection &connection) { m_connections.push_back(connection); }
    bool active() const { return !m_connections.empty(); }
    void end();

private:
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace fingerprint
