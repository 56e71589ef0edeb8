// What every subcommand that works on a data file needs: the program's
// state as at a start, the shipped English texts (the screens' text forms
// of choice fields come from them), the boxes and beeps of the editors
// turned into a record, and the data file read from and saved to host paths
// through the program's own load and save.
#pragma once
#include <string>
#include <vector>

#include "cli/subcommand_table.hpp"

namespace cli {

// What the editors would have shown while the session's feedback hooks were
// installed: the message numbers of their boxes and the number of beeps.
struct feedback_record {
    std::vector<int> messages;
    int beeps = 0;

    void clear() { *this = feedback_record{}; }
};

inline feedback_record editor_feedback;

// Resets the program state, loads the texts and installs the recording
// feedback. false after reporting a missing or broken language file.
bool begin_session(const output_streams& streams);

// Loads a data file at a host path into memory as the program's Open does
// (a file of the sibling product's tag is converted, as when the user
// accepts the question). false after reporting why it cannot.
bool load_data_file(const std::string& path, const output_streams& streams);

// Saves the image in memory as a data file at a host path, atomically, with
// the identification field of a save. false after reporting the failure.
// A file saved over keeps its previous version beside it (backup_path_of).
bool save_data_file(const std::string& path, const output_streams& streams);

// Where a save over a data file keeps its previous version, as the program's
// own saves do: the name with .BAK for its extension, in the same folder.
std::string backup_path_of(const std::string& path);

// The host file's bytes; false when it cannot be read (errno_out set).
bool read_host_file(const std::string& path, std::vector<unsigned char>& bytes, int& errno_out,
                    std::size_t limit);

} // namespace cli
