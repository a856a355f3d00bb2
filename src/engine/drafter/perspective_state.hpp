#pragma once

namespace tav {

// The perspective box under construction and the options of the perspective dialog.
struct PerspectiveState {};

}  // namespace tav
