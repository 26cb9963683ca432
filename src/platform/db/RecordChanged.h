#pragma once
#include "platform/db/Error.h"

namespace db {

// A save refused because the record it writes changed after the form showed it: nothing was
// written, and the message (who changed it, and when) is the user's whole sentence.
class RecordChanged : public Error
{
public:
    explicit RecordChanged(const QString &message) : Error(Kind::Serialization, message) {}
};

} // namespace db
