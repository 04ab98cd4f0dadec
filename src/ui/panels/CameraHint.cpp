/*
 * Keeps one replaceable query in a function-local static, built on first use, and calls it on
 * request.
 */
#include "ui/panels/CameraHint.h"

namespace {
std::function<bool()> &Query() {
    static std::function<bool()> query;
    return query;
}
} // namespace

void CameraHint::SetIsClosest(std::function<bool()> query) { Query() = std::move(query); }

bool CameraHint::IsClosest() { return Query() ? Query()() : false; }
