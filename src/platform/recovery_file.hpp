// The state file's second place, for a start folder that cannot take it (a
// full disk, a read-only folder): one file per start folder under
// ${XDG_STATE_HOME:-$HOME/.local/state}/vortan/, named after the folder's last
// component and a hash of its whole path, e.g. radios-3f09c1d27a4be6d5.TMP.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The folder that holds the recovery files; "" when neither XDG_STATE_HOME
// (an absolute path) nor HOME is set.
std::string recovery_directory();

// The recovery file of the host folder (made absolute and free of links);
// "" without a recovery directory.
std::string recovery_file_of(const std::string& host_folder);

// The recovery file of the current DOS directory, the folder the state file
// belongs in.
std::string recovery_file_of_current_directory();

// Writes the whole file safely (host_files.hpp), the directories made private
// to the user first. 0, or the errno of the failure.
int write_recovery_file(const std::string& path, const std::uint8_t* data, std::size_t size);

// Reads up to size bytes: the count, or -1 when the file cannot be read.
long read_recovery_file(const std::string& path, std::uint8_t* out, std::size_t size);

bool recovery_file_exists(const std::string& path);
void remove_recovery_file(const std::string& path);

} // namespace platform
