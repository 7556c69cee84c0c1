// A small product for tests: a bicycle with a frame, two wheels and a saddle;
// a wheel with a rim, a tyre and 32 spokes.
#pragma once

#include <memory>

#include "ProductModel.h"

/// bicycle: frame, front-wheel (wheel), rear-wheel (wheel), saddle;
/// wheel: rim, tyre, spoke-1 to spoke-32. Also a lone "bell" used nowhere.
std::unique_ptr<hostsim::ProductModel> MakeBicycle();
