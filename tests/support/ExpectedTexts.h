// The module's own texts as the tests expect them: the trace lines of the
// drag source and of the drop target, and the host calls the journal names.
// Every suite compares against these, so that a changed text fails once, here
// by name, and not as a different literal in each suite.
#pragma once

#include <string>

namespace texts {

// The drag source's channel.
inline constexpr const char* SourceMade = "ZORPLMNavDropSource::ZORPLMNavDropSource";
inline constexpr const char* SourceDestroyed = "ZORPLMNavDropSource::~ZORPLMNavDropSource";
inline constexpr const char* StartDrag = "ZORPLMNavDropSource::StartDrag";
inline constexpr const char* GetSelectedObjects = "ZORPLMNavDropSource::GetSelectedObjects";
/// Followed by the number of gathered components (TraPutXLN).
inline constexpr const char* SelectionSize = "ZORPLMNavDropSource::GetSelectedObjects - CSO size =";
inline constexpr const char* NonComponent =
    "ZORPLMNavDropSource::GetSelectedObjects - ERROR Detected a non-ZORIPLMComponent in the "
    "selection";
inline constexpr const char* GatherFailed =
    "ZORPLMNavDropSource::StartDrag - !!! ERROR - getting selected object - ERROR !!!";
inline constexpr const char* Gathered = "ZORPLMNavDropSource::StartDrag - Got the Selected Objects";
inline constexpr const char* CannotDrag =
    "ZORPLMNavDropSource::StartDrag - Cannot be dragged or problem with editability";
inline constexpr const char* CanDragEnabled = "ZORPLMNavDropSource::StartDrag - Can Drag enabled";
inline constexpr const char* Placed =
    "ZORPLMNavDropSource::StartDrag - Objects placed into drag clipboard";
inline constexpr const char* Started =
    "ZORPLMNavDropSource::StartDrag - Drag started successfully!";
inline constexpr const char* StartFailed =
    "ZORPLMNavDropSource::StartDrag - !!! ERROR - starting drag - ERROR!!!";
inline constexpr const char* CanDrag = "PLMNavDropSource::CanDrag";
/// Written with TraPut: the next text follows on the same line.
inline constexpr const char* Asking =
    "PLMNavDropSource::CanDrag - calling PLMIEditorCCPDragInteraction.GetApprovedDragEffects";
/// Written with TraPut and followed by the effect names.
inline constexpr const char* Permitted =
    "PLMNavDropSource::CanDrag - Drag permitted with effects: ";
inline constexpr const char* CannotDragRefused = "PLMNavDropSource::CanDrag - CANNOT Drag";
inline constexpr const char* EndDrop = "ZORPLMNavDropSource::EndDrop";
/// Written with TraPut and followed by the effect names.
inline constexpr const char* DropEffects = "      DropEffects: ";
inline constexpr const char* UpdateAfterDrop = "ZORPLMNavDropSource::UpdateAfterDrop";
inline constexpr const char* Cut = "calling PLMIEditorCCPDragInteraction.DoCut";
inline constexpr const char* CutFailed =
    "ZORPLMNavDropSource::UpdateAfterDrop - !!!ERROR - cannot DoCut - ERROR!!!";
inline constexpr const char* CancelDrag = "ZORPLMNavDropSource::CancelDrag";
inline constexpr const char* IsDragged = "ZORPLMNavDropSource::IsDragged";
/// Followed by the window's address (TraPutXLN).
inline constexpr const char* PutBack =
    "ZORPLMNavDropSource::__PutBackToDropTargetWindow - window = ";

// The effect names, in the order they are written.
inline constexpr const char* CopyName = "DROPEFFECT_COPY ";
inline constexpr const char* MoveName = "DROPEFFECT_MOVE ";
inline constexpr const char* LinkName = "DROPEFFECT_LINK ";

// The drop target's channel: each followed by the target's address (TraPutXLN).
inline constexpr const char* TargetMade = "ZORPLMNavDropTarget::ZORPLMNavDropTarget";
inline constexpr const char* TargetDestroyed = "ZORPLMNavDropTarget::~ZORPLMNavDropTarget";
inline constexpr const char* DragEnter = "ZORPLMNavDropTarget::DragEnter";
inline constexpr const char* DragLeave = "ZORPLMNavDropTarget::DragLeave";
inline constexpr const char* Drop = "ZORPLMNavDropTarget::Drop";
inline constexpr const char* DropOverRep = "ZORPLMNavDropTarget::DropOverRep";

// The host calls, as the stand-in's journal names them.
inline constexpr const char* SetClipboardCall = "PLMCCPDragServices::SetPLMClipboardObjects";
inline constexpr const char* ClearClipboardCall = "PLMCCPDragServices::ClearClipboard";
inline constexpr const char* StartUIDragCall = "PLMCCPDragServices::StartUIDrag";
inline constexpr const char* WindowActiveCall = "PLMCCPDragServices::IsEditorWindowActive";
inline constexpr const char* ActivateCall = "PLMCCPDragServices::FindAndActivateDNDWindow";
inline constexpr const char* WindowListCall = "ZORFrmLayout::GetWindowList";
inline constexpr const char* SetWindowCall = "ZORFrmLayout::SetCurrentWindow";

/// The journal's entry for a trace line.
inline std::string Traced(const std::string& line)
{
    return "trace: " + line;
}

} // namespace texts
