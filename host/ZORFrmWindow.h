/// @file
/// Windows of the application frame.
#pragma once

#include "ZORHostExport.h"

/// A frame window. Window pointers carry no references.
class ZOR_HOST_API ZORFrmWindow {
public:
    virtual ~ZORFrmWindow() = default;

protected:
    ZORFrmWindow() = default;
};
