// Before the image is written to a radio with the multi-group option: the
// radio needs the channels of every wide group without gaps.
#pragma once

namespace menus {

// True when the multi-group option is on and a wide group has a used channel
// after a free one among its 16 channel numbers.
bool check_wide_group_layout();

} // namespace menus
