/*
 * Builds the product tree that tests share, first the components and then the instances that link
 * them into a hierarchy. The caller owns the returned model.
 */
#include "Bicycle.h"

#include "Component.h"

using hostsim::Component;
using hostsim::ProductModel;

std::unique_ptr<ProductModel> MakeBicycle()
{
    auto model = std::make_unique<ProductModel>();
    Component* bicycle = model->AddComponent("bicycle");
    Component* frame = model->AddComponent("frame");
    Component* wheel = model->AddComponent("wheel");
    Component* saddle = model->AddComponent("saddle");
    Component* rim = model->AddComponent("rim");
    Component* tyre = model->AddComponent("tyre");
    Component* spoke = model->AddComponent("spoke");
    model->AddComponent("bell");
    model->AddInstance(bicycle, "frame", frame);
    model->AddInstance(bicycle, "front-wheel", wheel);
    // Both wheels are instances of one component, so the rim, tyre and spokes added to it below
    // appear under each of them.
    model->AddInstance(bicycle, "rear-wheel", wheel);
    model->AddInstance(bicycle, "saddle", saddle);
    model->AddInstance(wheel, "rim", rim);
    model->AddInstance(wheel, "tyre", tyre);
    model->AddInstances(wheel, "spoke", spoke, 32);
    return model;
}
