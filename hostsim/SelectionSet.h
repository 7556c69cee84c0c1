// An editor's set of selected objects.
#pragma once

#include <unordered_set>
#include <vector>

#include "ZORBaseUnknown_var.h"
#include "ZORCSO.h"
#include "ZORHostExport.h"

namespace hostsim {

/// Holds a reference to each element it keeps; elements may be null.
class ZOR_HOST_API SelectionSet : public ZORCSO {
public:
    SelectionSet() = default;
    ~SelectionSet() override = default;

    void Add(ZORBaseUnknown* element);
    void Clear();
    /// Lets these elements go, keeping the others in order.
    void Remove(const std::unordered_set<const ZORBaseUnknown*>& elements);

    int GetSize() override;
    ZORBaseUnknown* GetElement(int index) override;

private:
    std::vector<ZORBaseUnknown_var> _elements;
};

} // namespace hostsim
