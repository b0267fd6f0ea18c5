#pragma once

#include <tuple>

namespace kit {

// Puts variables back to the values they had when it was made, however the
// scope is left: the globals a form changes for the time it is open.
template <typename... T>
class KeepValues {
public:
    explicit KeepValues(T&... variables) : refs_(variables...), values_(variables...) {}
    ~KeepValues() { refs_ = values_; }
    KeepValues(const KeepValues&) = delete;
    KeepValues& operator=(const KeepValues&) = delete;

private:
    std::tuple<T&...> refs_;
    std::tuple<T...> values_;
};

} // namespace kit
