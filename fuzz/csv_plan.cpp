// Reads arbitrary bytes as a CSV channel plan and enters its rows into the
// default image of a 128-channel model (ID layout): the CSV reader, both
// flavours' row readers and the entry of every value through the field
// catalogue.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "cli/model_choice.hpp"
#include "cli/plan_import.hpp"
#include "cli/session.hpp"
#include "files/file_operations.hpp"
#include "model/default_image.hpp"
#include "model/radio.hpp"

namespace {

const model::radio_state& starting_image() {
    static const model::radio_state image = [] {
        std::FILE* null = std::fopen("/dev/null", "w");
        cli::begin_session({null, null});
        model::build_default_image(true);
        cli::choose_model(2, 0, 1);
        files::start_new_image();
        return model::radio;
    }();
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    model::radio = starting_image();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first byte chooses the placement, so that --group and --replace are fuzzed too.
    cli::placement where;
    if (size > 0 && (data[0] & 1)) where.group = static_cast<std::uint8_t>(data[0] >> 1);
    where.replace = size > 0 && (data[0] & 0x80);
    cli::import_plan(text, where);
    return 0;
}
