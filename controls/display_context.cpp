#include "controls/display_context.h"

namespace rq {

MarkupStyle MarkupStyleOf(const TDisplayContext* context) {
    return MarkupStyleOf(context ? context->Engine : nullptr);
}

} // namespace rq
