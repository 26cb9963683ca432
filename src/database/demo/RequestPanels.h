#pragma once

namespace db { class Connection; }

namespace demo {

// The request windows' panels: X-ray's film file numbers ("XR-" and a counter, the HMO code "H")
// with two patients' numbers, outside doctors allowed in X-ray, the e-mail panels switched on,
// and an admitted HMO patient whose new file number takes the HMO code.
void requestPanels(db::Connection &c);

} // namespace demo
