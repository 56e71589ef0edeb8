/*
 * Keeps the outcome of the latest DOS call and translates host failures into DOS terms. A failure
 * arrives either as a DOS code through fail_call or as an errno through report_host_error, which
 * looks up the code and then goes through fail_call itself. Both ways run the critical-error
 * handler when the code has a critical form. Calls that succeed wipe the record with
 * clear_call_error, so an older failure does not linger in last_error. The state is one object
 * shared by the whole process, with no locking.
 */
#include <cerrno>
#include <cstdint>

#include "platform/dos.hpp"
#include "platform/dos_support.hpp"

namespace platform {
namespace {

struct dos_error_state {
    critical_error_handler handler = nullptr;
    int last = dos_error::none;
    int last_host = 0; // the errno behind last, when it came from the host
};
dos_error_state errors;

// Critical-error codes of the DOS errors raised through interrupt 24h.
struct critical_mapping {
    int dos_code;
    int critical;
};
constexpr critical_mapping critical_errors[] = {
    {dos_error::write_protected, critical_code::write_protected},
    {dos_error::not_ready, critical_code::drive_not_ready},
    {dos_error::general_failure, critical_code::general_failure},
};

// Host errno → DOS error code.
struct errno_mapping {
    int host;
    int dos_code;
};
// An errno without a row becomes access_denied. EACCES and EPERM have none because their result
// depends on whether the call was writing.
constexpr errno_mapping errno_errors[] = {
    {ENOENT, dos_error::file_not_found},
    {ENOTDIR, dos_error::path_not_found},
    {ENAMETOOLONG, dos_error::path_not_found},
    {ELOOP, dos_error::path_not_found},
    {EMFILE, dos_error::too_many_open_files},
    {ENFILE, dos_error::too_many_open_files},
    {EEXIST, dos_error::access_denied},
    {ENOTEMPTY, dos_error::access_denied},
    {EISDIR, dos_error::access_denied},
    {EBUSY, dos_error::access_denied},
    {ETXTBSY, dos_error::access_denied},
    {EBADF, dos_error::invalid_handle},
    {EXDEV, dos_error::not_same_device},
    {EROFS, dos_error::write_protected},
    {EIO, dos_error::general_failure},
    {ENXIO, dos_error::not_ready},
    {ENODEV, dos_error::not_ready},
    {ESTALE, dos_error::not_ready},
    {ENOSPC, dos_error::disk_full},
    {EDQUOT, dos_error::disk_full},
};

} // namespace

critical_error_handler set_critical_error_handler(critical_error_handler handler) {
    const critical_error_handler previous = errors.handler;
    errors.handler = handler;
    return previous;
}

int last_error() {
    return errors.last;
}

int last_host_error() {
    return errors.last_host;
}

// The handler runs before the code is stored, so last_error still shows the earlier outcome inside
// it.
int fail_call(int dos_code) {
    for (const critical_mapping& m : critical_errors)
        if (m.dos_code == dos_code && errors.handler != nullptr) errors.handler(m.critical);
    errors.last = dos_code;
    errors.last_host = 0;
    return dos_code;
}

void clear_call_error() {
    errors.last = dos_error::none;
    errors.last_host = 0;
}

// For example, EACCES while writing becomes write_protected and the handler receives 0; while
// reading it becomes access_denied and no handler runs.
int report_host_error(int host_errno, bool writing) {
    // A directory or file the user may not write to is this system's form of a
    // write-protected diskette.
    int code = dos_error::access_denied;
    for (const errno_mapping& m : errno_errors)
        if (m.host == host_errno) code = m.dos_code;
    if (writing && (host_errno == EACCES || host_errno == EPERM)) code = dos_error::write_protected;
    fail_call(code);
    // This must follow fail_call, which sets last_host to 0.
    errors.last_host = host_errno;
    return code;
}

// Only a to z change, whatever the locale; bytes from 0x80 up pass through, so UTF-8 names stay
// intact.
std::string upper_ascii(std::string_view text) {
    std::string upper(text);
    for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return upper;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

} // namespace platform
