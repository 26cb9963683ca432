#pragma once
#include <QString>

// Result text goes to the database with every apostrophe as a backtick, rich and plain text
// alike, and every reader of stored result, version or template text turns the backticks back
// before it uses the text. Both directions live here and nowhere else.
namespace rtf {

QString toStored(QString text);
QString fromStored(QString text);

}
