/*
 * Hands the context's engine state, or null without a context, to the state overload.
 */
#include "controls/display_context.h"

namespace rq {

MarkupSettings MarkupSettingsOf(const TDisplayContext* context) {
    return MarkupSettingsOf(context ? context->Engine : nullptr);
}

} // namespace rq
