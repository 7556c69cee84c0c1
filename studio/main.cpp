// PROVISIONAL: replaced by the session of sim/ when it lands.
#include <QtCore/QCommandLineParser>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <iostream>

#include "Component.h"
#include "Layout.h"
#include "MainWindow.h"
#include "NavigationEditor.h"
#include "ProductModel.h"
#include "ProductTree.h"
#include "TestProbe.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"
#include "control/Panel.h"
#include "control/Registry.h"

class DocumentSource : public ZORPLMNavDropSource {
public:
    using ZORPLMNavDropSource::ZORPLMNavDropSource;
    HRESULT GetEditorCCPDragLatetype(ZORString& lateType) override
    {
        lateType = "PLMDocumentCCPApproval";
        return S_OK;
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption events("test-events", "test mode", "file");
    QCommandLineOption grab("grab", "picture", "file");
    parser.addOption(events);
    parser.addOption(grab);
    parser.process(app);

    int baseline = hostsim::control::LiveCount();
    int exitCode = 0;
    {
        hostsim::ProductModel model;
        hostsim::Layout layout;
        hostsim::control::SetCurrentLayout(&layout);
        using hostsim::Component;
        Component* bicycle = model.AddComponent("bicycle");
        Component* wheel = model.AddComponent("wheel");
        Component* frame = model.AddComponent("frame");
        Component* saddle = model.AddComponent("saddle");
        Component* rim = model.AddComponent("rim");
        Component* tyre = model.AddComponent("tyre");
        Component* garage = model.AddComponent("garage");
        Component* catalogue = model.AddComponent("catalogue");
        model.AddInstance(bicycle, "frame", frame);
        model.AddInstance(bicycle, "front-wheel", wheel);
        model.AddInstance(bicycle, "rear-wheel", wheel);
        model.AddInstance(bicycle, "saddle", saddle);
        model.AddInstance(wheel, "rim", rim);
        model.AddInstance(wheel, "tyre", tyre);
        model.AddInstance(garage, "bicycle", bicycle);
        model.AddInstance(garage, "catalogue", catalogue);
        catalogue->SetReadOnly(true);
        hostsim::NavigationEditor left("left", model, "bicycle", &layout);
        hostsim::NavigationEditor right("right", model, "garage", &layout);
        auto* ls = new DocumentSource(&left);
        auto* rs = new DocumentSource(&right);
        auto* lt = new ZORPLMNavDropTarget(&left);
        auto* rt = new ZORPLMNavDropTarget(&right);
        const hostsim::ProductTree bicycleBefore = hostsim::ProductTree::Of(bicycle);
        const hostsim::ProductTree garageBefore = hostsim::ProductTree::Of(garage);
        TestProbe probe(parser.value(events));
        {
            MainWindow window({{&left, ls, lt}, {&right, rs, rt}}, layout, probe);
            if (parser.isSet(grab))
                window.GrabTo(parser.value(grab));
            window.resize(900, 600);
            window.move(0, 0);
            window.show();
            if (probe.IsOn()) {
                QTimer::singleShot(0, &window, [&] { window.ReportNodes(); });
                QObject::connect(&window, &MainWindow::dragEnded, &app, &QApplication::quit,
                                 Qt::QueuedConnection);
            }
            exitCode = app.exec();
        }
        std::cout << hostsim::ProductTree::Of(bicycle).PrintChanges(bicycleBefore)
                  << hostsim::ProductTree::Of(garage).PrintChanges(garageBefore);
        ls->Release();
        rs->Release();
        lt->Release();
        rt->Release();
        hostsim::control::SetCurrentLayout(nullptr);
    }
    std::cout << "components alive beyond the model: " << hostsim::control::LiveCount() - baseline
              << "\n"
              << "references released twice: " << hostsim::control::ReferenceErrors().size()
              << "\n";
    return exitCode;
}
