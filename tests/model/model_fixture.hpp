// The data model's tests start from a blank radio image and count its beeps.
#pragma once
#include "support/blank_radio.hpp"

namespace model_test {

using support::beeps;
using blank_radio = support::blank_radio;

} // namespace model_test
