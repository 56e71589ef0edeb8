// DOS services on the host: drive letters mapped to host directories, DOS paths
// resolved one component at a time without regard to case, handle-based file
// I/O, directory search over 8.3 names, free space, the critical-error hook,
// program execution by overlay and the command processor.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// DOS error codes returned by the calls below (AX after a failed call).
namespace dos_error {
constexpr int none = 0;
constexpr int invalid_function = 1;
constexpr int file_not_found = 2;
constexpr int path_not_found = 3;
constexpr int too_many_open_files = 4;
constexpr int access_denied = 5;
constexpr int invalid_handle = 6;
constexpr int invalid_drive = 15;
constexpr int not_same_device = 17;
constexpr int no_more_files = 18;
constexpr int write_protected = 19;
constexpr int not_ready = 21;
constexpr int general_failure = 31;
constexpr int disk_full = 39;
} // namespace dos_error

// Codes the critical-error handler receives (low byte of DI in interrupt 24h).
namespace critical_code {
constexpr int write_protected = 0;
constexpr int drive_not_ready = 2;
constexpr int general_failure = 12;
} // namespace critical_code

// Interrupt 24h. The installed handler runs inside the failing call; it may only
// record the code (the program latches it). The call then fails as after Ignore.
using critical_error_handler = void (*)(int code);
critical_error_handler
set_critical_error_handler(critical_error_handler handler); // returns the previous one

// The error of the last call that failed (DOS 59h, simplified).
int last_error();
// The host's errno behind it, 0 when the failure was no host error.
int last_host_error();

// --- Drives -----------------------------------------------------------------
// Default map: C: = host root, A: = the per-user store
// ${XDG_DATA_HOME:-$HOME/.local/share}/vortan/A; any letter is mapped by the
// setting VORTAN_DRIVE_<letter>=<host dir> ("" unmaps it; a relative directory
// counts from the host's working directory at start). The default A: store is
// created when missing and gets VORTAN\ with copies of the shipped language
// and help files that it lacks, and an empty VORTAN\DATA\. The current drive
// and directory start at the host's working directory, on the mapped drive
// whose root holds it most closely (else C:\).
void configure_drives_from_environment();
void map_drive(char letter, std::string host_directory); // "" unmaps
void unmap_all_drives();
std::optional<std::string> drive_root(char letter); // host directory of a mapped drive
// The per-user store's host directory (A: by default); "" without a home.
std::string user_store_directory();
// Creates root/VORTAN/DATA and copies VORTAN.LNG and VORTAN_*.HLP from
// shipped_dir into root/VORTAN where missing (never overwriting). False when a
// directory could not be created.
bool fill_user_store(const std::string& root, const std::string& shipped_dir);
// The same in two parts, so that the title need not wait for the help files:
// the folders and the language file now, the rest at complete_user_store
// (which does nothing when no store is waiting).
bool begin_user_store(const std::string& root, const std::string& shipped_dir);
void complete_user_store();
// The shipped language and help files: share/vortan in the nearest folder at
// or above the executable's own that has one; "" when none has. Installed,
// that is <prefix>/share/vortan beside <prefix>/bin; in a build tree it is the
// link to data/ that CMake puts at the top of the build folder.
std::string shipped_data_directory();

int current_drive();               // 0 = A
bool set_current_drive(int drive); // false for an unmapped drive
// "C:\HOME\USER" style, upper case as DOS shows it; the drive's root is "C:\".
std::string current_directory();
// The host folder of the current directory, as the host spells it: no case-blind
// walk from the drive's root (which lists every folder on the way) is needed.
std::string current_host_directory();
bool change_directory(std::string_view dos_path);

// Resolves a DOS path (absolute, drive-relative or relative to the current
// directory; "\" or "/" between components) to a host path. Existing
// components are matched without regard to case; a missing last component
// keeps the spelling as typed. ".." stops at the drive root. Fails with a DOS
// error code: invalid_drive (no drive letter A-Z), not_ready (drive unmapped
// or its root missing), path_not_found (a directory on the way is missing, or
// the path is longer than DOS allows), file_not_found is left to the caller.
constexpr std::size_t max_dos_path = 127;
struct resolved_path {
    std::string host;
    int error = dos_error::none;
    bool exists = false; // the host object is there (file or directory)
    bool ok() const { return error == dos_error::none; }
};
resolved_path resolve_path(std::string_view dos_path);

// Maps the host's errno of a failed operation to the DOS error code and, for
// the cases DOS reported as critical errors, calls the critical-error handler:
// a read-only medium (EROFS, and EACCES/EPERM when writing) is write-protected,
// a vanished medium is not ready, EIO a general failure. Sets last_error.
int report_host_error(int host_errno, bool writing = false);

// Closes every open handle and forgets the drive map and current directories
// (tests).
void reset_dos();

// --- Files --------------------------------------------------------------------
enum class open_mode { read, write, read_write };
int dos_create(std::string_view path); // handle >= 0, or -1 (see last_error)
int dos_open(std::string_view path, open_mode mode);
long dos_read(int handle, void* buffer, std::size_t count);        // bytes read, -1 on error
long dos_write(int handle, const void* buffer, std::size_t count); // bytes written, -1 on error
long dos_seek(int handle, long offset, int whence);                // SEEK_SET/CUR/END
bool dos_commit(int handle);                                       // DOS 68h: flush to disk
bool dos_close(int handle);
bool dos_delete(std::string_view path); // a read-only file: access_denied
bool dos_rename(std::string_view from, std::string_view to);
bool dos_make_directory(std::string_view path);
bool directory_exists(std::string_view dos_path);
bool file_exists(std::string_view dos_path);
// DOS 43h, the read-only attribute: an existing file (a link followed) that
// this user may not write, or that has no write permission for anyone.
bool file_read_only(std::string_view dos_path);

// Writes a whole file safely: a hidden temporary file ".vortan-XXXXXX" beside
// the target, locked while it is written, flushed, then renamed over it, so a
// failure never destroys the previous file. A symbolic link is followed (the
// link stays, its target gets the bytes); a link that leads nowhere fails with
// file_not_found. A directory or a read-only file in a writable folder fails
// with access_denied. With a backup path, an existing file's current content
// is first put under that name (replacing it), so after the write the two
// names hold the new and the previous version.
bool dos_write_file_atomic(std::string_view path, const void* data, std::size_t size,
                           std::string_view backup_path = {});
// Removes the temporary files of writes that were killed: this user's
// ".vortan-XXXXXX" files in the directory that are older than a minute and
// locked by no running writer. Every other file stays. dos_write_file_atomic
// does the same in the folder it writes to.
void remove_stale_temporary_files(std::string_view dos_directory);

// --- Directory search (DOS 4Eh/4Fh) -------------------------------------------
namespace file_attribute {
constexpr std::uint8_t read_only = 0x01;
constexpr std::uint8_t hidden = 0x02;
constexpr std::uint8_t system = 0x04;
constexpr std::uint8_t volume = 0x08;
constexpr std::uint8_t directory = 0x10;
constexpr std::uint8_t archive = 0x20;
} // namespace file_attribute

struct find_data {
    std::string name; // 8.3, upper case
    std::uint8_t attributes = 0;
    std::uint32_t size = 0;
    std::uint16_t date = 0, time = 0; // DOS packed forms
    // The search in progress: host names still to report, in DOS name order.
    std::vector<std::string> pending;
    std::string pattern, host_directory;
    std::uint8_t wanted_attributes = 0;
};
// Wildcards * and ? against 8.3 names; host names that are not valid 8.3 names
// are skipped, names that differ only in case are listed once. Directories are
// listed only when wanted_attributes includes file_attribute::directory.
int find_first(std::string_view pattern, std::uint8_t attributes, find_data& data); // 0 or error
int find_next(find_data& data); // 0, or no_more_files

// --- Free space (DOS 36h) -----------------------------------------------------
struct disk_space {
    std::uint16_t sectors_per_cluster = 0;
    std::uint16_t available_clusters = 0;
    std::uint16_t bytes_per_sector = 0;
    std::uint16_t total_clusters = 0;
};
// drive: 0 = current, 1 = A, 2 = B ... Fails (false) for an unmapped drive,
// after calling the critical-error handler with drive_not_ready.
bool get_free_space(int drive, disk_space& space);

// --- Programs -----------------------------------------------------------------
// Replaces the program with another one (DOS 4Bh as overlay). The terminal is
// restored first and VORTAN_SHELL is set to the running program's own path, so
// the other program can start this one again. It runs in the DOS current
// directory, with the arguments after its own path. Returns only on failure,
// with the DOS error (file_not_found before anything was handed over), the
// terminal then taken back.
int exec_overlay(std::string_view dos_program_path, const std::vector<std::string>& arguments);
// The command processor: $SHELL when it is an absolute path, else /bin/sh.
std::string command_processor_path();
// Runs the command processor in the DOS current directory with the terminal
// handed over, the screen as the program drew it left above it; returns its
// exit status, or command_processor_not_started, once the terminal is ours again.
constexpr int command_processor_not_started = -1;
int run_command_processor();
// The path of this program on the host, for VORTAN_SHELL.
std::string own_executable_path();

// --- Equipment (interrupt 11h) --------------------------------------------------
// Bit 0 and bits 6-7: diskette drives (A: mapped; two when B: is mapped too),
// bits 4-5: video mode (11 = monochrome, 10 = colour 80x25), bits 9-11: serial
// ports, bits 14-15: one printer port. Settings in equipment.hpp.
std::uint16_t equipment_word();
void set_serial_port_count(int ports); // default 2 (setting VORTAN_SERIAL_PORTS)

} // namespace platform
