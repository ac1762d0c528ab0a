/*
 * Stores the listener all grids share.
 */
#include "controls/GridListener.h"

namespace gridlistener {

namespace detail {
// While null, notify drops every change.
GridListener* current = nullptr;
}

void set(GridListener* listener)
{
    detail::current = listener;
}

}  // namespace gridlistener
