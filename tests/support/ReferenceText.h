#pragma once
#include <QString>

// Compares a whole text with its reference file, which the developer read before committing it:
// `folder` is relative to the source tree ("tests/requests/shared/references"), the file is
// `name`.txt. A missing reference fails the test and leaves the text in the build folder as
// `name`.actual.txt, to be read and moved there.
void compareWithReference(const QString &folder, const QString &name, const QString &text);
