// What the undo history costs each key: the key reader compares the whole
// image with the copy of the last step boundary. Measured against copying the
// image once, in the same run: "boundary_ratio" is the time of one boundary
// over the time of one 32 KB copy (unchanged image, and an ordinary edit).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "model/image_history.hpp"
#include "model/radio.hpp"

namespace {

using clock_type = std::chrono::steady_clock;

template <typename F>
double nanoseconds_each(int rounds, F work) {
    const auto begin = clock_type::now();
    for (int i = 0; i < rounds; ++i) work(i);
    const auto end = clock_type::now();
    return std::chrono::duration<double, std::nano>(end - begin).count() / rounds;
}

} // namespace

int main() {
    constexpr int rounds = 20000;
    model::radio.reset();
    model::history_restart();
    std::vector<std::uint8_t> copy(model::image_size);
    volatile std::uint8_t sink = 0;

    // The same work a few times; the best of each is taken (least disturbed).
    double reference = 1e30, unchanged = 1e30, edited = 1e30;
    for (int pass = 0; pass < 5; ++pass) {
        reference =
            std::min(reference, nanoseconds_each(rounds, [&](int i) {
                         model::radio.image[static_cast<std::size_t>(i) % model::image_size] ^= 1;
                         std::memcpy(copy.data(), model::radio.image.data(), model::image_size);
                         sink = sink + copy[static_cast<std::size_t>(i) % model::image_size];
                     }));
        model::history_restart();
        unchanged =
            std::min(unchanged, nanoseconds_each(rounds, [](int) { model::history_boundary(); }));
        model::history_restart();
        edited = std::min(edited, nanoseconds_each(rounds, [](int i) {
                              // A channel record's frequency: four bytes, one step.
                              const std::size_t at =
                                  0x2000 + static_cast<std::size_t>(i % 128) * 48;
                              for (std::size_t b = 0; b < 4; ++b)
                                  model::radio.image[at + b] = static_cast<std::uint8_t>(i + b);
                              model::history_boundary();
                          }));
    }
    std::printf("copy_ns %.0f\n", reference);
    std::printf("boundary_unchanged_ns %.0f\n", unchanged);
    std::printf("boundary_edit_ns %.0f\n", edited);
    std::printf("unchanged_ratio %.2f\n", unchanged / reference);
    std::printf("edit_ratio %.2f\n", edited / reference);
    std::printf("history_kib_after_%d_edits %zu\n", rounds, model::history_memory_bytes() / 1024);
    return sink == 255 ? 0 : 0;
}
