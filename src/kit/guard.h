#pragma once

#include <functional>

namespace kit {

// Runs one user action: first commits the value typed into the focused editor,
// then the action (not when the value is refused); whatever it throws (Failure::of) ends up in a message box
// instead of Qt's event loop. False when it failed.
bool runGuarded(const std::function<void()>& action);

// The action as a slot: connect(button, &QPushButton::clicked, kit::guarded([&] { ... })).
template <typename Action>
auto guarded(Action action)
{
    return [action = std::move(action)] { runGuarded(action); };
}

} // namespace kit
