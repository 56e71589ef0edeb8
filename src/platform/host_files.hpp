// Whole files at host paths: the safe replacement of a file that the DOS
// save, the state file and the command-line subcommands share, and the
// temporary files such a replacement leaves when it is killed.
#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Writes the bytes to a hidden temporary file ".vortan-XXXXXX" beside the
// file, locked while it is written, flushes it and renames it over the file,
// so a failure never destroys the previous file. A symbolic link is followed:
// the link stays and the file it leads to gets the bytes (a link that leads
// nowhere fails with ENOENT, and nothing is created). A folder fails with
// EISDIR; a read-only file (see host_file_read_only) in a folder that may be
// written fails with EACCES. The file keeps its permissions; a new file gets
// 0666 less the umask. With backup_path, an existing file's content is first
// put under that name (replacing it), so that afterwards the two names hold
// the new and the previous version. Stale temporary files of the folder are
// removed first. 0 when written, else the errno of the step that failed (the
// temporary files are removed).
int write_host_file_atomic(const std::string& host_path, const void* data, std::size_t size,
                           const std::string& backup_path = {});

// The folder of a host path ("." for a bare name).
std::string host_directory_of(const std::string& host_path);

// The file a write to host_path replaces: the end of its chain of symbolic
// links, or host_path itself. 0, or the errno (ENOENT for a link that leads
// nowhere, ELOOP for a circle).
int host_link_target(const std::string& host_path, std::string& target);

// An existing regular file that this user may not write, or that nobody may
// (no write permission at all: DOS's read-only attribute, even for root).
bool host_file_read_only(const std::string& host_path);

// Removes the temporary files of writes that were killed: this user's
// ".vortan-XXXXXX" files in the folder that are older than a minute and that
// no running writer locks. Every other file stays.
void remove_stale_host_temporaries(const std::string& host_directory);

} // namespace platform
