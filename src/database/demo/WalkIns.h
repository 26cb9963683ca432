#pragma once

namespace db { class Connection; }

namespace demo {

// Walk-in (cash) patients and their numbering: the counter row (prefix "T"), two walk-ins already
// registered (the next number, T100, is taken, so the counter passes over it), and the address
// master's towns and provinces by zip code.
void walkIns(db::Connection &c);

} // namespace demo
