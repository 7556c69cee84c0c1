/// @file
/// Editors of the application frame.
#pragma once

#include "ZORHostExport.h"

class ZORCSO;

/// A document editor. The frame owns editors; pointers to them are borrowed.
class ZOR_HOST_API ZORFrmEditor {
public:
    /// The editor that is current now, or null.
    static ZORFrmEditor* GetCurrentEditor();
    /// The editor's set of selected objects, or null; borrowed.
    virtual ZORCSO* GetCSO() = 0;

protected:
    ZORFrmEditor() = default;
    virtual ~ZORFrmEditor() = default;
};
