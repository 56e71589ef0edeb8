// Free disk space (DOS 36h) from statvfs, in the 16-bit cluster terms DOS used.
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/dos.hpp"
#include "platform/dos_support.hpp"

namespace platform {
namespace {

constexpr std::uint64_t max_clusters = 0xFFFF;
constexpr std::uint64_t max_cluster_bytes = 32768;
constexpr std::uint64_t sector_bytes = 512;

// VORTAN_FREE_BYTES caps the free space reported (a nearly full disk on demand).
std::optional<std::uint64_t> free_bytes_cap() {
    const char* setting = std::getenv("VORTAN_FREE_BYTES");
    if (setting == nullptr || *setting == '\0') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(setting, &end, 10);
    if (errno != 0 || *end != '\0' || setting[0] == '-') return std::nullopt;
    return value;
}

// The smallest power-of-two cluster that expresses the free bytes in 16 bits,
// so small amounts stay exact and large ones lose less than a cluster.
std::uint64_t cluster_bytes_for(std::uint64_t free_bytes) {
    std::uint64_t cluster = 1;
    while (cluster < max_cluster_bytes && free_bytes / cluster > max_clusters) cluster *= 2;
    return cluster;
}

} // namespace

bool get_free_space(int drive, disk_space& space) {
    space = disk_space{};
    if (drive < 0 || drive > 26) {
        fail_call(dos_error::invalid_drive);
        return false;
    }
    const char letter = static_cast<char>('A' + (drive == 0 ? current_drive() : drive - 1));
    const resolved_path root = resolve_path(std::string(1, letter) + ":\\");
    if (!root.ok()) {
        fail_call(root.error);
        return false;
    }
    struct statvfs info {};
    if (::statvfs(root.host.c_str(), &info) != 0) {
        report_host_error(errno);
        return false;
    }
    const std::uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    std::uint64_t free_bytes = static_cast<std::uint64_t>(info.f_bavail) * unit;
    std::uint64_t total_bytes = static_cast<std::uint64_t>(info.f_blocks) * unit;
    if (const auto cap = free_bytes_cap()) free_bytes = std::min(free_bytes, *cap);
    const std::uint64_t cluster = cluster_bytes_for(free_bytes);
    const std::uint64_t sector = std::min(cluster, sector_bytes);
    const std::uint64_t available = std::min(free_bytes / cluster, max_clusters);
    const std::uint64_t total = std::clamp(total_bytes / cluster, available, max_clusters);

    space.bytes_per_sector = static_cast<std::uint16_t>(sector);
    space.sectors_per_cluster = static_cast<std::uint16_t>(cluster / sector);
    space.available_clusters = static_cast<std::uint16_t>(available);
    space.total_clusters = static_cast<std::uint16_t>(total);
    clear_call_error();
    return true;
}

} // namespace platform
