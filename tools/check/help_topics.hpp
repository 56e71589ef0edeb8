// The help topics that some screen, menu item, field, row or help list of the
// program can ask for, and where each topic lives in the six help files.
#pragma once
#include <string>
#include <vector>

struct help_topic_place {
    int file;  // 1..6: VORTAN_<file>.HLP
    int entry; // 0-based entry in that file
};

// File and entry of a topic as the help viewer chooses them; topics reached
// from the Help menu are always in file 1.
help_topic_place place_of_help_topic(int topic);

struct reachable_help_topic {
    int topic;
    std::string reached_from; // the screen or help list that opens it
};

// Every topic a user can reach, in ascending order.
const std::vector<reachable_help_topic>& reachable_help_topics();
