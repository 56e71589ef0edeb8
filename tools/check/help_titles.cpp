/*
 * Compares two lists that are numbered independently: the messages of the language file, counted
 * by their zero bytes, and the help titles, ordered by topic number. The table labelled_runs ties
 * them together, and check_help_titles walks it and reports each pair whose texts differ.
 * help_titles_in and language_texts prepare the two lists and must run first; neither reports a
 * problem itself, so gaps come to light only in the comparison. Inserting a message or moving a
 * topic shifts the numbers, and the table has to follow.
 */
#include "help_titles.hpp"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "help_file_index.hpp"
#include "help_topics.hpp"

namespace {

// Runs of labels whose topics follow each other: message first_message + i
// names topic first_topic + i.
struct labelled_run {
    // Message numbers count from 0 in file order. For example, {179, 80, 5} pairs messages 179 to
    // 183 with topics 80 to 84.
    int first_message;
    int first_topic;
    // Both numbers advance together, so a run must be split wherever either side skips or changes
    // order, as for topics 104 to 106, whose messages are 202, 201 and 203. A topic may occur in
    // two runs, as 266 does with messages 346 and 791; its title must then equal both labels.
    int count;
    const char* screen;
};

// Where a screen names a topic with a label of its own. Topics shared by two
// differently labelled places (the codes of the two channel layouts, the send
// code, the group name) are named after the ID-layout form and not listed
// for the other place.
constexpr labelled_run labelled_runs[] = {
    {682, 0, 2, "Help menu"},
    {644, 2, 8, "File menu help list"},
    {141, 50, 25, "common settings"},
    {179, 80, 5, "alert tones"},
    {185, 85, 5, "outputs"},
    {348, 90, 2, "LV/MLV options"},
    {197, 100, 1, "key-assignment editor"},
    {199, 102, 2, "key-assignment editor"},
    {202, 104, 1, "key-assignment editor"},
    {201, 105, 1, "key-assignment editor"},
    {203, 106, 1, "key-assignment editor"},
    {208, 107, 2, "key-assignment editor"},
    {215, 109, 2, "key-assignment editor"},
    {210, 111, 2, "key-assignment editor"},
    {213, 113, 2, "key-assignment editor"},
    {212, 115, 1, "key-assignment editor"},
    {217, 116, 2, "key-assignment editor"},
    {207, 159, 1, "key-assignment editor"},
    {228, 120, 31, "key function list"},
    {261, 151, 8, "scan settings"},
    {271, 180, 11, "optional features"},
    {291, 191, 1, "power-on message"},
    {283, 192, 8, "optional features"},
    {329, 200, 7, "two-tone settings"},
    {338, 207, 4, "two-tone code list"},
    {739, 211, 8, "five-tone settings"},
    {773, 219, 1, "five-tone frequency table"},
    {748, 220, 11, "five-tone settings"},
    {775, 232, 16, "five-tone code list"},
    {294, 248, 16, "multi-group settings"},
    {662, 264, 2, "Edit menu help list"},
    {346, 266, 17, "channel form, ID layout"},
    {791, 266, 5, "channel form, option layout"},
    {796, 273, 9, "channel form, option layout"},
    {806, 283, 6, "channel form, option layout"},
    {375, 290, 1, "group line"},
    {370, 291, 4, "channel dialogs"},
    {826, 295, 1, "signalling type choice"},
    {667, 300, 2, "Radio menu help list"},
    {671, 302, 1, "Radio menu help list"},
    {670, 303, 1, "Radio menu help list"},
    {705, 304, 1, "group layout help list"},
    {673, 305, 3, "Radio menu help list"},
    {427, 308, 4, "alignment items"},
    {433, 312, 2, "alignment items"},
    {435, 314, 4, "alignment items"},
    {440, 318, 1, "alignment items"},
    {442, 319, 2, "alignment items"},
    {451, 321, 2, "alignment items"},
    {446, 323, 1, "alignment items"},
    {445, 324, 1, "alignment items"},
    {447, 325, 4, "alignment items"},
    {677, 329, 1, "serial port setup"},
    {708, 330, 1, "colour setup"},
    {710, 331, 8, "colour editor"},
    {679, 339, 2, "directory setups"},
};

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

std::vector<std::string> help_titles_in(const std::string& directory) {
    // Topic 449 is the 150th entry of file 6 (300 + 149), the last one the index can hold.
    constexpr int file_count = 6, last_topic = 449;
    // One slot more than there are files, so that the file number from place_of_help_topic serves
    // directly as the index; slot 0 stays unused.
    std::array<std::vector<help_index_entry>, file_count + 1> indexes;
    for (int file = 1; file <= file_count; ++file) {
        std::ifstream in(directory + "/VORTAN_" + std::to_string(file) + ".HLP", std::ios::binary);
        if (!in) continue;
        // The braces still select the iterator-range constructor, because a stream iterator cannot
        // convert to a byte.
        const std::vector<std::uint8_t> raw{std::istreambuf_iterator<char>(in),
                                            std::istreambuf_iterator<char>()};
        indexes[file] = build_help_index(read_as_dos_text(raw));
    }
    std::vector<std::string> titles(last_topic + 1);
    for (int topic = 0; topic <= last_topic; ++topic) {
        const help_topic_place place = place_of_help_topic(topic);
        const std::vector<help_index_entry>& index = indexes[static_cast<std::size_t>(place.file)];
        // A file that did not open has an empty index, so all its topics fail this test and keep
        // the empty titles they were created with.
        if (static_cast<std::size_t>(place.entry) < index.size())
            titles[static_cast<std::size_t>(topic)] =
                index[static_cast<std::size_t>(place.entry)].title;
    }
    return titles;
}

// A message is numbered by its zero byte alone, so an empty one still takes a number and keeps
// later messages in place. Unlike read_as_dos_text, this sets no limit on the size.
std::vector<std::string> language_texts(const std::string& raw) {
    std::vector<std::string> texts;
    bool inside = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char byte = raw[i];
        if (byte == '\x1a') break;
        if (byte == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        if (byte == '\0') {
            texts.emplace_back();
            inside = true;
        } else if (byte == '\n') {
            // Bytes between this line feed and the next zero byte belong to no message and are
            // dropped.
            inside = false;
        } else if (inside) {
            // There is a last element here, because inside becomes true only after one has been
            // added.
            texts.back() += byte;
        }
    }
    return texts;
}

int check_help_titles(const std::vector<std::string>& messages,
                      const std::vector<std::string>& titles_by_topic, std::ostream& out) {
    int differences = 0;
    for (const labelled_run& run : labelled_runs) {
        for (int i = 0; i < run.count; ++i) {
            const int message = run.first_message + i;
            const int topic = run.first_topic + i;
            // A language file that is too short gives one line for each missing label, and the
            // title of that topic is not looked at.
            if (message >= static_cast<int>(messages.size())) {
                out << "VORTAN.LNG: message " << message << " missing, the label of topic " << topic
                    << " (" << run.screen << ")\n";
                ++differences;
                continue;
            }
            // A shorter title list is accepted; topics past its end count as having an empty
            // title.
            const std::string title = topic < static_cast<int>(titles_by_topic.size())
                                          ? titles_by_topic[static_cast<std::size_t>(topic)]
                                          : std::string();
            // The texts must match exactly, spaces included, unlike the quote check, which evens
            // out spacing.
            if (title == messages[static_cast<std::size_t>(message)]) continue;
            out << "topic " << topic << " (" << run.screen << "): title " << quoted(title)
                << ", but the screen shows message " << message << ' '
                << quoted(messages[static_cast<std::size_t>(message)]) << '\n';
            ++differences;
        }
    }
    return differences;
}
