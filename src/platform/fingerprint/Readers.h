#pragma once
#include <QString>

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

} // namespace fingerprint
