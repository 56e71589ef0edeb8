// The record tests start from a blank radio image and count its beeps.
#pragma once
#include "support/blank_radio.hpp"

namespace record_test {

using support::beeps;
using blank_image = support::blank_radio;

} // namespace record_test
