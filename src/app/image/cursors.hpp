#pragma once
#include <QCursor>

namespace tav::app {

// The program's own cursor pictures, by their resource ids: 137 scroll, 138 drafter, 139 paint,
// 140 magnifier, 141/142/143 pen in use (other kinds, eyedropper, eraser), 188 brush.
QCursor program_cursor(int resource_id);

}  // namespace tav::app
