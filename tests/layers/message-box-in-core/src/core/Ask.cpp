#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
