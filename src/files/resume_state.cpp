/*
 * Keeps the working state for a later start and brings it back from there. Saving tries the state
 * file in the current directory and turns to the folder's recovery file when that attempt fails,
 * with the outcome of both noted in the returned record. Resuming reads the recovery file, removes
 * it and passes the bytes to the ordinary state-file load.
 */
#include "files/resume_state.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>

#include "files/image_file.hpp"
#include "files/state_file_format.hpp"
#include "platform/dos.hpp"
#include "platform/recovery_file.hpp"

namespace files {
namespace {

using state_bytes = std::array<std::uint8_t, state_file_size>;

// A disk that reports less free space than the file needs is full.
bool room_for_state_file() {
    platform::disk_space space;
    if (!platform::get_free_space(0, space)) return true; // let the write find out
    // Widening the first factor makes the whole product 64 bits wide, so a large disk cannot wrap
    // round and look full.
    const std::uint64_t free_bytes = std::uint64_t{space.available_clusters} *
                                     space.sectors_per_cluster * space.bytes_per_sector;
    return free_bytes >= state_file_size;
}

int write_in_start_folder() {
    if (!room_for_state_file()) return ENOSPC;
    if (write_resume_state_file(state_file_name) == file_result::done) return 0;
    // A failed write must not come back as 0, which the caller takes for success, so EIO stands in
    // when the host has no error number.
    const int error = platform::last_host_error();
    return error != 0 ? error : EIO;
}

} // namespace

kept_state keep_resume_state() {
    kept_state kept;
    kept.needed = true;
    kept.state_path = platform::resolve_path(state_file_name).host;
    kept.state_error = write_in_start_folder();
    kept.in_start_folder = kept.state_error == 0;
    if (kept.in_start_folder) return kept;

    kept.recovery_path = platform::recovery_file_of_current_directory();
    auto bytes = std::make_unique<state_bytes>();
    build_state_file(*bytes, 0);
    kept.recovery_error =
        platform::write_recovery_file(kept.recovery_path, bytes->data(), bytes->size());
    kept.in_recovery_file = kept.recovery_error == 0;
    return kept;
}

bool recovery_state_present() {
    return platform::recovery_file_exists(platform::recovery_file_of_current_directory());
}

int resume_from_recovery_state() {
    const std::string path = platform::recovery_file_of_current_directory();
    auto bytes = std::make_unique<state_bytes>();
    const long got = platform::read_recovery_file(path, bytes->data(), bytes->size());
    // The bytes are already in memory, and the removal does not wait for the verdict on them, so a
    // file that fails to load is not met again at the next start.
    platform::remove_recovery_file(path);
    if (got < 0) return file_result::invalid;
    return load_state_file_bytes(bytes->data(), static_cast<std::size_t>(got));
}

} // namespace files
