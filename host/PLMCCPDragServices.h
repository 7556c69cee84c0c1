/// @file
/// PLM copy-cut-paste drag services: the drag clipboard, the user-interface
/// drag and editor-window activation.
#pragma once

#include "ZORCom.h"
#include "ZORHostExport.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORRawCollPV.h"

class ZORFrmEditor;

/// 1 is the drag clipboard.
typedef int PLMClipboardType;

/// The host's drag services, static operations only. The drag clipboard holds
/// the components and path elements of the drag in progress, with references
/// of its own.
class ZOR_HOST_API PLMCCPDragServices {
public:
    /// Puts the components and path elements on the clipboard, which takes
    /// references of its own.
    static HRESULT SetPLMClipboardObjects(ZORListPtrZORIPLMComponent& components,
                                          ZORListValZORBaseUnknown_var& paths,
                                          PLMClipboardType type);
    /// Appends the clipboard's components to `components`, one reference each
    /// for the caller.
    static HRESULT GetPLMClipboardObjects(ZORListPtrZORIPLMComponent& components,
                                          PLMClipboardType type);
    /// Empties the clipboard, which gives back its references.
    static void ClearClipboard(PLMClipboardType type);
    /// Starts the user-interface drag with the allowed `effects`; a failure
    /// means no drag.
    static HRESULT StartUIDrag(unsigned long effects);
    /// Success when the editor's window is the active one.
    static HRESULT IsEditorWindowActive(ZORFrmEditor* editor);
    /// Activates the editor's window; a failure leaves the windows as they are.
    static HRESULT FindAndActivateDNDWindow(ZORFrmEditor* editor);

private:
    PLMCCPDragServices() = delete;
};
