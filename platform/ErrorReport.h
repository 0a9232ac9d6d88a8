#pragma once
// The standard error report: an error that escapes a handler is shown in one
// place, as a modal box titled "Foldwise" with the error icon and the
// error's own text; the event loop then goes on.
#include <exception>
#include <utility>

class QWidget;

void ShowException(const std::exception& error);

// Runs a handler, sending any error that escapes it to the standard report.
template <typename Handler>
void RunHandler(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

// Wraps a member handler for connect(): the error report comes for free.
template <typename Object, typename... Args>
auto Guarded(Object* object, void (Object::*handler)(Args...))
{
    return [object, handler](Args... args) { RunHandler([&] { (object->*handler)(args...); }); };
}
