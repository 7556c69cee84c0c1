// A frame window showing one editor.
#pragma once

#include <string>

#include "ZORFrmWindow.h"
#include "ZORHostExport.h"

namespace hostsim {

class Editor;

class ZOR_HOST_API Window : public ZORFrmWindow {
public:
    explicit Window(std::string name);
    const std::string& Name() const;

private:
    std::string _name;
};

} // namespace hostsim
