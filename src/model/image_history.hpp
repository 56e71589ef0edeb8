// Undo and redo of the radio image, and whether it differs from the last
// save or load.
//
// The history keeps a copy of the image as it was at the last step boundary.
// At each boundary (the key reader calls history_boundary before it waits for
// the next key, so every command of every screen has finished) the image is
// compared with that copy; what changed becomes one step, held as the changed
// byte ranges with their old and new bytes. Each step also records the place
// it was made: the bytes of the registered position structs (channel, editor
// rows, menu) before and after it, so that undo and redo put the screens'
// positions back with the bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace model {

// Oldest steps are dropped beyond either limit.
constexpr std::size_t history_step_limit = 1000;
constexpr std::size_t history_byte_budget = 2u << 20; // 2 MiB

// A struct of positions that undo and redo restore (the edit positions, an
// editor's row, the menu). Registered once at start-up; the memory must live
// for the whole run.
void history_register_place(void* part, std::size_t size);
// Several at once, with one new beginning of the history after them all.
struct history_place {
    void* part;
    std::size_t size;
};
void history_register_places(std::initializer_list<history_place> places);
// Bytes recorded with each step but never restored: which screen made it.
void history_register_screen(const void* part, std::size_t size);

// History begins anew: New, Open, a sibling's return, the first start. The
// image counts as saved after New, Open and the first start; after a
// sibling's return it does not (see history_mark_unsaved).
void history_restart();
// Records the changes since the last boundary as one step; a new step clears
// what could be redone. True when there was a change.
bool history_boundary();
// The image was written to a file: it now counts as saved. Changes the save
// itself made (the file's date in the image) are taken in without a step.
void history_mark_saved();
// Bytes that undo or redo recomputed from the image just put back (the tone
// windows) are taken in without a step, so that redo stays possible.
void history_take_derived_bytes();
// The image came from somewhere that is not a file (a sibling program):
// nothing says it was saved.
void history_mark_unsaved();

// Undo and redo of one step, with the place of that step restored. False
// when nothing is left.
bool history_undo();
bool history_redo();

std::size_t history_undo_count();
std::size_t history_redo_count();
// Memory held by the steps (ranges, places and bookkeeping).
std::size_t history_memory_bytes();

// The screen bytes recorded with the step the last undo or redo applied.
// Copies at most size bytes.
void history_applied_screen(void* out, std::size_t size);

// How many times the image was saved so far: a caller tells whether a save
// took place.
std::size_t history_save_count();

// True while the image differs from the last save or load.
bool image_unsaved();

} // namespace model
