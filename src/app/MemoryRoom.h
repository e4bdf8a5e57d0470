#pragma once

#include <cstddef>

// What the window needs left after any step (opening a map, a new document or window, start-up)
// to go on: its paints, menus, message boxes and file dialogs, and the threads they start. Qt does
// not survive running out of memory in most of those (a painting thread it cannot start leaves
// the window hung), so a step that would leave less is not taken, or is undone, and says so.
constexpr std::size_t kRoomToGoOn = 48u * 1024 * 1024;

// Whether the system would give the program that many more bytes now: within its address-space
// limit (ulimit -v) and, where the system counts it, its commit limit. Asked by mapping the bytes
// and giving them back at once, untouched.
bool HasMemoryRoom(std::size_t bytes = kRoomToGoOn);

// A limit on address space counts what is reserved, used or not; this makes the process reserve
// less from here on: one heap arena for all threads, and smaller stacks for the threads that Qt
// starts. Called as every run of the program starts.
void ReserveLessAddressSpace();

// For a command that runs once and ends: blocks of up to 64 MB that it frees are kept for its
// next allocations, not given back to the system. A block given back is unmapped from every
// processor its threads ran on, and a block taken fresh costs a page fault for each of its pages,
// which together cost a large export about a tenth of its time. Not for the window, whose
// memory must shrink again when a map closes.
void KeepFreedMemory();
