// The dialog object a drag passes over.
#pragma once

#include "ZORDialog.h"
#include "ZORHostExport.h"

namespace hostsim {

class ZOR_HOST_API Dialog : public ZORDialog {
public:
    Dialog();
    ~Dialog() override;
};

} // namespace hostsim
