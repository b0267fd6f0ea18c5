#include "kit/guard.h"

#include "kit/failure.h"
#include "kit/field_binder.h"
#include "kit/prompts.h"

namespace kit {

bool runGuarded(const std::function<void()>& action)
{
    const std::optional<Failure> failure = Failure::of([&] {
        FieldBinder::commitFocusedEditor();
        action();
    });
    if (failure)
        Prompts::current().message(Prompts::attentionTitle(), failure->lines());
    return !failure;
}

} // namespace kit
