/*
 * Serves a drag's name as null-terminated text in global memory and reads it back from a data
 * object. GetData, QueryGetData and EnumFormatEtc must agree on the one format offered, which
 * OwnFormat spells out. Writing and change notifications are refused.
 */
#include "DragData.h"

#include <shlobj.h>

#include <cstring>

namespace oleframe {

static FORMATETC OwnFormat()
{
    return FORMATETC{DragData::Format(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

DragData::DragData(std::string name) : _name(std::move(name)) {}

CLIPFORMAT DragData::Format()
{
    static const CLIPFORMAT format =
        static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"ZORPLMNavDrag"));
    return format;
}

bool DragData::IsOwnDrag(IDataObject* data)
{
    FORMATETC format = OwnFormat();
    return data && data->QueryGetData(&format) == S_OK;
}

std::string DragData::NameIn(IDataObject* data)
{
    FORMATETC format = OwnFormat();
    STGMEDIUM medium{};
    if (!data || FAILED(data->GetData(&format, &medium)))
        return {};
    std::string name;
    if (const char* text = static_cast<const char*>(GlobalLock(medium.hGlobal))) {
        // The block may be larger than the text, and another source may leave out the null, so the
        // length stops at whichever end comes first.
        name.assign(text, strnlen(text, GlobalSize(medium.hGlobal)));
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return name;
}

HRESULT DragData::QueryGetData(FORMATETC* format)
{
    if (!format)
        return E_INVALIDARG;
    // `tymed` is a set of bits: a caller that accepts several media is served as long as global
    // memory is among them.
    if (format->cfFormat != Format() || !(format->tymed & TYMED_HGLOBAL) ||
        format->dwAspect != DVASPECT_CONTENT)
        return DV_E_FORMATETC;
    return S_OK;
}

HRESULT DragData::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!medium)
        return E_INVALIDARG;
    // Also turns away a null `format`, before anything is allocated.
    if (HRESULT offered = QueryGetData(format); offered != S_OK)
        return offered;
    // One byte more for the null: "abc" takes 4.
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, _name.size() + 1);
    if (!text)
        return E_OUTOFMEMORY;
    std::memcpy(GlobalLock(text), _name.c_str(), _name.size() + 1);
    GlobalUnlock(text);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = text;
    // With no release object the receiver owns the block and frees it through ReleaseStgMedium, as
    // NameIn does.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT DragData::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return E_NOTIMPL;
}

HRESULT DragData::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical)
{
    if (!canonical)
        return E_INVALIDARG;
    canonical->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT DragData::SetData(FORMATETC*, STGMEDIUM*, BOOL)
{
    return E_NOTIMPL;
}

HRESULT DragData::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats)
{
    if (!formats)
        return E_INVALIDARG;
    *formats = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    FORMATETC format = OwnFormat();
    return SHCreateStdEnumFmtEtc(1, &format, formats);
}

HRESULT DragData::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT DragData::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT DragData::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

} // namespace oleframe
