#include "kit/guard.h"

#include "kit/failure.h"
#include "kit/field_binder.h"
#include "kit/prompts.h"

namespace kit {

bool runGuarded(const std::function<void()>& action)
{
    // A refused value keeps its box and the focus: the command waits for it.
    if (!FieldBinder::commitFocusedEditor())
        return false;
    const std::optional<Failure> failure = Failure::of(action);
    if (failure)
        Prompts::current().message(Prompts::attentionTitle(), failure->lines());
    return !failure;
}

} // namespace kit
