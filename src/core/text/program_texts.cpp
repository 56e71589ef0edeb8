#include "core/text/program_texts.hpp"

#include <array>
#include <cstddef>

namespace core {
namespace {

// In the order of the enum; tests/text/program_texts_test.cpp finds a missing one.
constexpr std::array<const char*, static_cast<std::size_t>(program_text::count_)> texts = {{
    // Saving, files and recovery after a lost terminal.
    "The file cannot be created.", "The file is read-only (access denied).",
    // Undo, redo and unsaved changes.
    // Screens and dialogs.
    // Terminal and locale.
    // Command-line subcommands.
}};

} // namespace

const char* program_text_of(program_text id) {
    const auto index = static_cast<std::size_t>(id);
    return index < texts.size() ? texts[index] : "";
}

} // namespace core
