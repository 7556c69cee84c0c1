// The data object of a drag that the OLE frame runs.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <string>

#include "ComObject.h"

namespace oleframe {

/// Offers one private clipboard format, "ZORPLMNavDrag", whose data names the
/// drag (the source editor and what it drags) as text. The dragged components
/// themselves stay on the host's drag clipboard: a drop target of this frame
/// only checks that a drag is one of its own.
class DragData : public ComObject<IDataObject> {
public:
    explicit DragData(std::string name);

    /// The registered private format.
    static CLIPFORMAT Format();
    /// Whether `data` offers the private format.
    static bool IsOwnDrag(IDataObject* data);
    /// The name the data carries, or empty when it carries none.
    static std::string NameIn(IDataObject* data);

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* format,
                                                    FORMATETC* canonical) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                      DWORD* connection) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** advises) override;

private:
    std::string _name;
};

} // namespace oleframe
