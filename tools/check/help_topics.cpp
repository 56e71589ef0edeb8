/*
 * Holds the two facts the checks need about topic numbers: which of them a screen can ask for, and
 * in which file and entry each one is found. The ranges are expanded into a flat list with one
 * element per topic, while the place is computed from fixed starting numbers for the six files.
 * The two are independent, so a listed topic may still lack its entry, and callers compare the
 * place with the real index.
 */
#include "help_topics.hpp"

namespace {

struct topic_range {
    // Both ends are included, so a single topic has first equal to last. The ranges must not
    // overlap, or a topic would be checked and reported twice.
    int first;
    int last;
    const char* reached_from;
};

// Ranges of topics and the screen that asks for them. Topic numbers not listed
// (26-49, 75-79, 92-99, 101, 118, 119, 160-179, 231, 296-299, 341 on) are
// never asked for; their entries may stay empty but keep their places.
constexpr topic_range reachable_ranges[] = {
    {0, 1, "Help menu"},
    {2, 9, "File menu and the F3, F4, F5 keys"},
    {10, 17, "mobile model list"},
    {18, 25, "portable model list"},
    {50, 74, "help list 120"},
    {80, 84, "help list 1200"},
    {85, 89, "help list 1201"},
    {90, 91, "help list 1202"},
    {100, 100, "key-assignment editor"},
    {102, 117, "key-assignment editor"},
    {120, 150, "key function list"},
    {151, 158, "help list 122"},
    {159, 159, "key-assignment editor"},
    {180, 190, "help list 123"},
    {191, 191, "help list 1230"},
    {192, 199, "help list 123"},
    {200, 206, "two-tone settings"},
    {207, 210, "two-tone code list"},
    {211, 218, "five-tone settings"},
    {219, 219, "five-tone frequency table"},
    {220, 230, "five-tone settings"},
    {232, 247, "five-tone code list"},
    {248, 263, "help list 126"},
    {264, 264, "frequency table"},
    {265, 265, "two-line text"},
    {266, 288, "channel fields of the main table and the channel form"},
    {289, 290, "group line"},
    {291, 294, "channel copy, transmit and group copy dialogs"},
    {295, 295, "signalling type choice"},
    {300, 307, "menu of the radio functions"},
    {308, 328, "help list 132"},
    {329, 329, "serial port setup"},
    {330, 330, "colour setup"},
    {331, 338, "colour editor"},
    {339, 339, "language directory setup"},
    {340, 340, "sibling program directory setup"},
};

std::vector<reachable_help_topic> list_reachable_topics() {
    std::vector<reachable_help_topic> topics;
    for (const topic_range& range : reachable_ranges) {
        for (int topic = range.first; topic <= range.last; ++topic) {
            topics.push_back({topic, range.reached_from});
        }
    }
    return topics;
}

} // namespace

// Tests run upwards, so each needs only its upper limit: topic 120 passes the first three and
// becomes entry 20 of file 4. The topic must not be negative, and large numbers are not limited
// here. The starting numbers are repeated in topic_label and must change together with it.
help_topic_place place_of_help_topic(int topic) {
    if (topic < 2) return {1, topic};
    if (topic < 50) return {2, topic - 2};
    if (topic < 100) return {3, topic - 50};
    if (topic < 180) return {4, topic - 100};
    if (topic < 300) return {5, topic - 180};
    return {6, topic - 300};
}

const std::vector<reachable_help_topic>& reachable_help_topics() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<reachable_help_topic> topics = list_reachable_topics();
    return topics;
}
