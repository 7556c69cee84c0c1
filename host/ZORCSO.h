/// @file
/// The set of selected objects of an editor.
#pragma once

#include "ZORHostExport.h"

class ZORBaseUnknown;

/// Elements are borrowed: GetElement gives no reference.
class ZOR_HOST_API ZORCSO {
public:
    /// The number of selected elements.
    virtual int GetSize() = 0;
    /// The element at `index`, from 1 to GetSize(); may be null.
    virtual ZORBaseUnknown* GetElement(int index) = 0;

protected:
    ZORCSO() = default;
    virtual ~ZORCSO() = default;
};
