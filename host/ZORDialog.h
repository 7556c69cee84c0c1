/// @file
/// Dialog objects the frame passes to drop-target callbacks.
#pragma once

#include "ZORHostExport.h"

/// The dialog object a drag passes over; the frame owns it and the callbacks
/// borrow it.
class ZOR_HOST_API ZORDialog {
public:
    virtual ~ZORDialog() = default;

protected:
    ZORDialog() = default;
};
