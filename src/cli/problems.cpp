/*
 * Formats entries of the program's text table with printf-style arguments and writes them to the
 * error stream, one line per problem. The variadic functions pass their argument lists to one
 * helper that measures before it writes, so texts have no fixed length limit.
 */
#include "cli/problems.hpp"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace cli {
namespace {

// The measuring pass uses up the list it is given, so it gets a copy and the original stays fresh
// for the writing pass. A formatting error and an empty text both give an empty string.
std::string format_list(core::program_text format, std::va_list arguments) {
    std::va_list copy;
    va_copy(copy, arguments);
    const char* pattern = core::program_text_of(format);
    const int size = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    if (size <= 0) return {};
    // One more than the length, for the terminating zero that vsnprintf writes; the returned
    // string leaves it out.
    std::vector<char> text(static_cast<std::size_t>(size) + 1);
    std::vsnprintf(text.data(), text.size(), pattern, arguments);
    return {text.data(), static_cast<std::size_t>(size)};
}

} // namespace

std::string format_text(core::program_text format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = format_list(format, arguments);
    va_end(arguments);
    return text;
}

void report_problem(const output_streams& streams, core::program_text format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = format_list(format, arguments);
    va_end(arguments);
    std::fprintf(streams.err, "vortan: %s\n", text.c_str());
}

void report_problem_at(const output_streams& streams, const text_place& place,
                       const std::string& text) {
    std::fputs(place.file.c_str(), streams.err);
    if (place.line > 0) std::fprintf(streams.err, ":%ld", place.line);
    if (place.line > 0 && place.column > 0) std::fprintf(streams.err, ":%ld", place.column);
    std::fprintf(streams.err, ": %s\n", text.c_str());
}

int usage_problem(const output_streams& streams, core::program_text usage) {
    std::fprintf(streams.err, "vortan: usage: %s\n", core::program_text_of(usage));
    return exit_status::usage_error;
}

} // namespace cli
