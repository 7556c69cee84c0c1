// A small product for tests: a bicycle with a frame, two wheels and a saddle;
// a wheel with a rim, a tyre and 32 spokes.
#pragma once

#include <memory>

#include "ProductModel.h"

/// bicycle: frame, front-wheel (wheel), rear-wheel (wheel), saddle;
/// wheel: rim, tyre, spoke-1 to spoke-32 (or as many spokes as asked).
/// Also a lone "bell" used nowhere.
std::unique_ptr<hostsim::ProductModel> MakeBicycle(int spokes = 32);

/// Adds the garage to a model made by MakeBicycle: garage with a rack
/// (component rack) and a spare wheel (the bicycle's wheel).
void AddGarage(hostsim::ProductModel& model);
