// Whole files at host paths: the safe replacement of a file that the DOS
// save and the command-line subcommands share.
#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Writes the bytes to a temporary file beside `host_path`, flushes it and
// renames it over the target, so a failure never destroys the previous
// file. The target keeps its permissions; a new file gets 0666 less the
// umask. 0 when written, else the errno of the step that failed (the
// temporary file is removed).
int write_host_file_atomic(const std::string& host_path, const void* data, std::size_t size);

} // namespace platform
