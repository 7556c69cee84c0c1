/*
 * Builds small product models in which components are made first and then placed under one another
 * as named instances. A component can be placed more than once, so what is added to the wheel
 * belongs to both wheels of the bicycle.
 */
#include "Bicycle.h"

#include "Component.h"

using hostsim::Component;
using hostsim::ProductModel;

std::unique_ptr<ProductModel> MakeBicycle(int spokes)
{
    auto model = std::make_unique<ProductModel>();
    Component* bicycle = model->AddComponent("bicycle");
    Component* frame = model->AddComponent("frame");
    Component* wheel = model->AddComponent("wheel");
    Component* saddle = model->AddComponent("saddle");
    Component* rim = model->AddComponent("rim");
    Component* tyre = model->AddComponent("tyre");
    Component* spoke = model->AddComponent("spoke");
    // No instance is made of it, so the pointer is not kept.
    model->AddComponent("bell");
    model->AddInstance(bicycle, "frame", frame);
    model->AddInstance(bicycle, "front-wheel", wheel);
    model->AddInstance(bicycle, "rear-wheel", wheel);
    model->AddInstance(bicycle, "saddle", saddle);
    model->AddInstance(wheel, "rim", rim);
    model->AddInstance(wheel, "tyre", tyre);
    model->AddInstances(wheel, "spoke", spoke, spokes);
    return model;
}

void AddGarage(ProductModel& model)
{
    Component* garage = model.AddComponent("garage");
    model.AddInstance(garage, "rack", model.AddComponent("rack"));
    // Looks up the existing wheel instead of making another, which is why the model must already
    // hold one.
    model.AddInstance(garage, "spare", model.Find("wheel"));
}
