// The DOS side of the safe whole-file write: the DOS path resolved, a read-only
// file refused as DOS refuses it (and the attribute that says so), and the
// host's errors as DOS errors.
#include <string>

#include "platform/dos.hpp"
#include "platform/dos_support.hpp"
#include "platform/host_files.hpp"

namespace platform {
namespace {

bool refused(int dos_code) {
    fail_call(dos_code);
    return false;
}

} // namespace

bool file_read_only(std::string_view dos_path) {
    const resolved_path target = resolve_path(dos_path);
    std::string real;
    return target.ok() && target.exists && host_link_target(target.host, real) == 0 &&
           host_file_read_only(real);
}

void remove_stale_temporary_files(std::string_view dos_directory) {
    const resolved_path directory = resolve_path(dos_directory);
    if (directory.ok() && directory.exists) remove_stale_host_temporaries(directory.host);
}

bool dos_write_file_atomic(std::string_view path, const void* data, std::size_t size,
                           std::string_view backup_path) {
    const resolved_path target = resolve_path(path);
    if (!target.ok()) return refused(target.error);
    std::string real;
    if (const int error = host_link_target(target.host, real)) {
        report_host_error(error);
        return false;
    }
    // In a folder that cannot be written at all the medium counts as
    // write-protected (the host's EACCES below); a read-only file in a
    // writable folder is refused without a critical error.
    if (directory_writable(real) && host_file_read_only(real))
        return refused(dos_error::access_denied);
    std::string backup_host;
    if (!backup_path.empty()) {
        const resolved_path backup = resolve_path(backup_path);
        if (!backup.ok()) return refused(backup.error);
        backup_host = backup.host;
    }
    if (const int error = write_host_file_atomic(real, data, size, backup_host)) {
        report_host_error(error, true);
        return false;
    }
    clear_call_error();
    return true;
}

} // namespace platform
