// The application's error message box for errors raised by commands and start-up steps.
#pragma once

#include <exception>
#include <utility>

// Shows the error's text in a critical message box that does not block: the event loop goes on.
void ShowAppError(const std::exception& error);

// Runs a command; an error it raises ends it and is shown in the error message box.
template <class Command> void RunGuarded(Command&& command) {
    try {
        std::forward<Command>(command)();
    } catch (const std::exception& error) {
        ShowAppError(error);
    }
}
