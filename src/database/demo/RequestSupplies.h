#pragma once

namespace db { class Connection; }

namespace demo {

// The request windows' supplies: gauze and a film stocked at the ward supply room (the film also
// X-ray's default film after a chest PA) with socialized prices for two room classes, an item
// whose number is above 32767, the standard supplies of a chest PA and a contrast CT, X-ray
// testing stock, CT posting films to the stock card and ultrasound charging supplies at no price.
void requestSupplies(db::Connection &c);

} // namespace demo
