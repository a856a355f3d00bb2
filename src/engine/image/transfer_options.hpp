#pragma once

namespace tav {

// The answers of the FIX / UNDO / CHANGE dialog and of the RGB <-> alpha transfer dialog.
struct TransferOptions {
    // 0 not set (all bytes), 1 RGB only, 2 alpha only, 3 RGB and alpha. Back to 0 after each command.
    int transfer_channels = 0;
    // Kept between uses while the program runs; at least one channel stays on.
    int transfer_red = 1;
    int transfer_green = 1;
    int transfer_blue = 1;
    int transfer_invert = 0;
};

}  // namespace tav
