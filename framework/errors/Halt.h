#pragma once

#include <cstdint>
#include <string_view>

// How the program ends at once: after a fatal error, a fatal runtime fault, or when start-up
// decides so. Every such end goes through haltProcess, so that what must happen before the
// process goes (restoring a desktop setting, a tool's last line) is done in one place.
//
// The process ends with std::_Exit after the handlers ran and standard output and error were
// flushed. No static destructors and no atexit functions run: other runtime threads may still
// be running and using what those would destroy. Whatever must survive (files, desktop
// settings) is written by a handler.

namespace tamberlo {

using HaltHandler = void (*)();

// Registers a handler; handlers run once each, newest first, on the halting thread. A
// handler must not halt itself (a nested halt ends the process at once).
void addHaltHandler(HaltHandler handler);

// The exit code of the halt in progress, for handlers that report it; 0 before any halt.
int haltExitCode();

// Runs the handlers, flushes stdio and ends the process with `exitCode`.
[[noreturn]] void haltProcess(int exitCode);

// The runtime's halt: when `message` is not empty, first a modal box captioned "Halt" shows it
// with the stop icon and an OK button; then haltProcess(exitCode).
[[noreturn]] void Halt(int exitCode, std::string_view message);

} // namespace tamberlo
