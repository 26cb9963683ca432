#pragma once
#include <QStringList>

// Every report template the program ships (reports/, its site's and customised ones included),
// sorted: the registry the program opens its templates from.
QStringList shippedTemplates();
