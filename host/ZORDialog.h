// Dialog objects the frame passes to drop-target callbacks.
#pragma once

#include "ZORHostExport.h"

class ZOR_HOST_API ZORDialog {
public:
    virtual ~ZORDialog() = default;

protected:
    ZORDialog() = default;
};
