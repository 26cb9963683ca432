#pragma once
#include <QString>

namespace db { class Connection; }

// The states the department writes on the request lines the nursing stations send
// (station.tbNurseCommunicationFile) and on their ward log book.
namespace wardrequests {

// Every line of the request is marked "P" (its request form printed): the form lists the whole
// request, so no line of it may still read unprinted. A line revoked or sent on keeps its state,
// so printing never brings it back to the queue. A request with no line changes nothing.
void markPrinted(db::Connection &db, const QString &requestNum);

// The admission's line of the item on that request is revoked ("R") in the request lines and
// in the ward log book, naming the employee who revoked it; both tables or neither. A line no
// longer waiting in the queue (taken up, sent for payment or revoked meanwhile) is refused
// (linemoves::Refused) and nothing is written.
void revoke(db::Connection &db, const QString &employeeCode, const QString &idNum, const QString &itemId,
            const QString &requestNum);

} // namespace wardrequests
