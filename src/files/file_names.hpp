// DOS file names as the file dialogs handle them: the characters a name may
// hold, plain 8.3 names, and the extension of a data file.
#pragma once
#include <cstddef>

namespace files {

constexpr std::size_t base_name_length = 8;
constexpr std::size_t extension_length = 3;
constexpr std::size_t dos_name_size = 13; // 8.3 name and its NUL
constexpr const char* saved_extension = ".DAT";
constexpr const char* backup_extension = ".BAK"; // the previous version of a saved file
constexpr const char* listed_extensions[] = {".DAT", ".SDT"};
constexpr const char* default_data_file_name = "VORTAN.DAT";

// Letters, digits and ! # $ % & ' ( ) - ^ _ { } ~ @.
bool is_dos_name_char(char ch);
// One to eight name characters, optionally a dot and up to three more: a
// name that stays in the directory it is combined with.
bool is_plain_dos_name(const char* name);
// Cuts the name at its first dot.
void remove_extension(char* name);
// The base name of `name` (up to its dot, at most eight characters) into out
// (dos_name_size bytes); the default data file's base name when `name` is not
// a plain 8.3 name, so a name from a state file never reaches another folder.
void safe_base_name(const char* name, char* out);
// The name that keeps the previous version of the data file `name`: its safe
// base name and ".BAK", into out (dos_name_size bytes).
void backup_name_of(const char* name, char* out);

} // namespace files
